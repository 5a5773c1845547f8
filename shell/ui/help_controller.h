#pragma once
// The controller of the help window. Shown over a modal dialog, the help frame runs a modal loop
// of its own, which goes on using the frame after the loop ends; a frame closed inside that loop
// is therefore only hidden there, and closed for good once the loop is left.
#include <wx/html/helpctrl.h>

class CHelpController : public wxHtmlHelpController {
public:
    explicit CHelpController(wxWindow* parent);

    // Display() of a page, which returns once the frame's modal loop (if any) has ended; a
    // frame closed inside that loop is closed here. A new frame's contents open on the books'
    // chapters.
    bool DisplayPage(const wxString& page);

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;

private:
    void ExpandBooks();
    void OnFrameClose(wxCloseEvent& event);

    bool m_bClosedInLoop = false;
};
