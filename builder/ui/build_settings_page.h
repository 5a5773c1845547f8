#pragma once
// A page of the build settings sheets and of the upload-location editors: a panel with a help
// topic and a check that runs when the page is left (another page chosen, or OK pressed), which
// can keep the page on top. AttachToSheet makes a sheet run those checks and show the topics.
#include <string>
#include <wx/panel.h>

class CQMResizePropSheet;

class CBuildSettingsPage : public wxPanel {
public:
    CBuildSettingsPage(wxWindow* parent, std::string helpTopic);

    const std::string& GetHelpTopic() const { return m_strHelpTopic; }
    // Reads the controls and checks them; false keeps the page (it has said why).
    virtual bool OnKillActive() { return true; }

    // Adds the page to the sheet under the title, with its help topic.
    void AddTo(CQMResizePropSheet& sheet, const wxString& title);
    // The sheet's start fills every page from its values (TransferDataToWindow); OK and a change
    // of page run the check of the page on top first.
    static void AttachToSheet(CQMResizePropSheet& sheet);

    // A "Notice" that keeps the page: the box gets the focus with its text selected.
    static void RefuseBox(wxWindow* box, const std::string& caption, const std::string& text);

private:
    std::string m_strHelpTopic;
};
