#pragma once
// The argument grid of one call on its own page, as Edit Action shows it: OK writes the values
// into the call, and is refused while a value is.
#include "scripting/ui/action_page_setup.h"
#include "foundation/ui/qm_sheet_page.h"

#include <wx/panel.h>

class CActionArgumentGrid;
class CActionTemplate;
class CVYXAction;

class CVYXActionSettingsPage : public wxPanel, public CQMSheetPage {
public:
    CVYXActionSettingsPage(wxWindow* parent, CVYXAction* action, const CActionTemplate* definition,
                           const SActionPageSetup& setup);

    bool TransferDataFromWindow() override;
    void OnHelp() override;

    CActionArgumentGrid* GetGrid() const { return m_pGrid; }

private:
    CVYXAction* m_pAction;
    SActionPageSetup m_Setup;
    CActionArgumentGrid* m_pGrid = nullptr;
};
