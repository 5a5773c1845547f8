#pragma once
// A page of the build settings sheets and of the upload-location editors: a panel with a help
// topic and a check that runs when the page is left (another page chosen, or OK pressed), which
// can keep the page on top; the sheet runs that check (CQMSheetPage).
#include "foundation/ui/qm_sheet_page.h"

#include <string>
#include <wx/panel.h>

class CQMResizePropSheet;

class CBuildSettingsPage : public wxPanel, public CQMSheetPage {
public:
    CBuildSettingsPage(wxWindow* parent, std::string helpTopic);

    const std::string& GetHelpTopic() const { return m_strHelpTopic; }
    // Reads the controls and checks them; false keeps the page (it has said why).
    bool OnKillActive() override { return true; }

    // Adds the page to the sheet under the title, with its help topic.
    void AddTo(CQMResizePropSheet& sheet, const wxString& title);
    // The sheet's start fills every page from its values (TransferDataToWindow).
    static void AttachToSheet(CQMResizePropSheet& sheet);

    // A "Notice" that keeps the page: the box gets the focus with its text selected.
    static void RefuseBox(wxWindow* box, const std::string& caption, const std::string& text);

private:
    std::string m_strHelpTopic;
};
