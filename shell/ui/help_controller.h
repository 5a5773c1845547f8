#pragma once
// The controller of the help window. The window is modeless wherever help is asked from: over a
// modal dialog it opens beside the dialog and stays in front of it, and both take their own clicks
// and keys (the toolkit's Display() would hold all input in the help window until it closes).
#include <wx/html/helpctrl.h>
#include <wx/weakref.h>

class wxDialog;

class CHelpController : public wxHtmlHelpController {
public:
    explicit CHelpController(wxWindow* parent);

    // Shows a page in the help window, made (opening on the books' chapters) or raised; returns
    // at once.
    bool DisplayPage(const wxString& page);

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;

private:
    void ExpandBooks();
    // Brings the help window beside the modal dialog it was asked from, and the keyboard back to
    // that dialog.
    void FollowDialog(wxHtmlHelpFrame& frame, wxWindow* opener, bool newlyOpened);

    // The modal dialog the help window was last asked from.
    wxWeakRef<wxDialog> m_pDialog;
};
