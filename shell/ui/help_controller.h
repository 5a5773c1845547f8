#pragma once
// The controller of the help window. The window is modeless wherever help is asked for: shown
// from a modal dialog it takes no modal loop or grab of its own (which would leave the dialog
// taking no input), stays usable beside the dialog and keeps whole on the screen.
#include <wx/html/helpctrl.h>

class CHelpController : public wxHtmlHelpController {
public:
    explicit CHelpController(wxWindow* parent);

    // Shows a page of the book in the help window, made and shown as needed; returns at once. A
    // new window's contents open on the books' chapters.
    bool DisplayPage(const wxString& page);

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;

private:
    void ExpandBooks();
};
