#include "screens/ui/web_browser2.h"

#include "screens/vyx_ctrl_scrolling_text.h"
#include "shell/ui/ansi_wx_text.h"

#include <wx/filename.h>
#include <wx/uri.h>

CWebBrowser2::CWebBrowser2(wxWindow* parent, CVYXCtrlScrollingText* control, const CRect& rect,
                           int32_t nID, const CCtrlWindowContext& context)
    : wxHtmlWindow(parent, WxIdOfCtrl(nID), WxRectOf(rect).GetPosition(),
                   WxRectOf(rect).GetSize(), wxHW_DEFAULT_STYLE | wxBORDER_SUNKEN | wxWANTS_CHARS),
      m_Link(control, nID, context, CtrlRelayKind::kBrowser)
{
    m_Link.Attach(*this);
}

bool CWebBrowser2::IsLocalAddress(const wxString& address)
{
    const wxString scheme = wxURI(address).GetScheme().Lower();
    // A drive letter reads as a one-letter scheme.
    return scheme.empty() || scheme == "file" || scheme.length() == 1;
}

void CWebBrowser2::Navigate(const wxString& address)
{
    if (address.empty() || !IsLocalAddress(address) || !wxFileName::FileExists(address)) {
        SetPage(wxString());
        return;
    }
    LoadFile(wxFileName(address));
}

// Only local resources are opened; a page cannot make the window reach the network.
wxHtmlOpeningStatus CWebBrowser2::OnOpeningURL(wxHtmlURLType, const wxString& url,
                                               wxString*) const
{
    return IsLocalAddress(url) ? wxHTML_OPEN : wxHTML_BLOCK;
}

void CWebBrowser2::OnLinkClicked(const wxHtmlLinkInfo&) {}

void CWebBrowserHandle::LoadHtml(std::string_view html)
{
    if (CWebBrowser2* window = Wnd())
        window->SetPage(AnsiToWx(std::string(html)));
}

void CWebBrowserHandle::Navigate(std::string_view address)
{
    if (CWebBrowser2* window = Wnd())
        window->Navigate(PathToWx(std::string(address)));
}
