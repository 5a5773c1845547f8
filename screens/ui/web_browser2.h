#pragma once
// The window that shows a scrolling-text control of the HTML kind. It shows pages from the
// control's HTML text or from local files only: nothing is fetched from the network, links are
// not followed, and there is no script to run. In design mode mouse and keys go to the host
// window, so a key never scrolls the page.
#include "screens/ui/paintable_window.h"
#include "screens/text_ctrl_windows.h"
#include "screens/ui/ctrl_window_handle.h"
#include "screens/ui/ctrl_window_link.h"

#include <wx/html/htmlwin.h>

class CVYXCtrlScrollingText;

class CWebBrowser2 : public wxHtmlWindow, public IPaintableWindow {
public:
    CWebBrowser2(wxWindow* parent, CVYXCtrlScrollingText* control, const CRect& rect, int32_t nID,
                 const CCtrlWindowContext& context);

    CCtrlWindowLink& Link() { return m_Link; }
    // The page as it lies at the top, rendered from its source.
    void Paint(wxDC& dc, const wxRect& rect) override;
    bool SetPage(const wxString& source) override;
    // A local file's page; any other address shows an empty page.
    void Navigate(const wxString& address);
    // Whether an address names a local file (no scheme, or "file:").
    static bool IsLocalAddress(const wxString& address);

    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url,
                                     wxString* redirect) const override;
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

private:
    CCtrlWindowLink m_Link;
    wxString m_strSource; // the page shown
};

class CWebBrowserHandle final : public CCtrlWindowHandle<IWebBrowserWnd, CWebBrowser2> {
public:
    using CCtrlWindowHandle::CCtrlWindowHandle;

    bool HasDocument() const override { return IsWindow(); }
    void LoadHtml(std::string_view html) override;
    void Navigate(std::string_view address) override;
};
