#pragma once
// The New Action wizard: a sheet in wizard mode with the action page and the settings page over
// one new call. After Finish (the sheet ends as OK) GetInsertText is the line to insert; Cancel
// inserts nothing.
#include "project/vyx_action.h"
#include "scripting/ui/action_page_setup.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <string>

class CActWizSelectActionPage;
class CActWizSettingsPage;

class CActionWizardSheet : public CQMResizePropSheet {
public:
    CActionWizardSheet(wxWindow* parent, const SActionPageSetup& setup);

    // The call followed by ";".
    std::string GetInsertText() const;

    const CVYXAction& GetAction() const { return m_Action; }
    CActWizSelectActionPage* GetSelectPage() const { return m_pSelect; }
    CActWizSettingsPage* GetSettingsPage() const { return m_pSettings; }

private:
    CVYXAction m_Action;
    CActWizSelectActionPage* m_pSelect = nullptr;
    CActWizSettingsPage* m_pSettings = nullptr;
};
