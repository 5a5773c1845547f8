/*
 * Shows HTML from text or from a local file. Both ways end in SetPage, which keeps the source as
 * well as loading it, because Paint lays the page out anew from that copy and not from the window.
 * OnOpeningURL and OnLinkClicked limit what a shown page can load.
 */
#include "screens/ui/web_browser2.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/vyx_ctrl_scrolling_text.h"

#include <wx/dc.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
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

bool CWebBrowser2::SetPage(const wxString& source)
{
    m_strSource = source;
    return wxHtmlWindow::SetPage(source);
}

void CWebBrowser2::Navigate(const wxString& address)
{
    wxFFile file;
    wxString source;
    // The tests run in this order so that a file is opened only once the address has passed as
    // local and existing. wxConvAuto goes by a byte order mark, else tries UTF-8, and falls back
    // to code page 1252.
    if (address.empty() || !IsLocalAddress(address) || !wxFileName::FileExists(address) ||
        !file.Open(address, "rb") || !file.ReadAll(&source, wxConvAuto(wxFONTENCODING_CP1252))) {
        // The old page is cleared on failure, so it is not taken for the one asked for.
        SetPage(wxString());
        return;
    }
    SetPage(source);
}

// The toolkit's file system has no network handler, so the renderer reads local files only.
void CWebBrowser2::Paint(wxDC& dc, const wxRect& rect)
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxHtmlDCRenderer renderer;
    // The renderer needs its DC and size before the text, since the layout depends on both.
    renderer.SetDC(&dc);
    renderer.SetSize(rect.width, rect.height);
    renderer.SetHtmlText(m_strSource);
    // Keeps a page wider or taller than rect from drawing over what lies beside or below it.
    dc.SetClippingRegion(rect);
    renderer.Render(rect.x, rect.y);
    dc.DestroyClippingRegion();
}

// Only local resources are opened; a page cannot make the window reach the network.
wxHtmlOpeningStatus CWebBrowser2::OnOpeningURL(wxHtmlURLType, const wxString& url,
                                               wxString*) const
{
    return IsLocalAddress(url) ? wxHTML_OPEN : wxHTML_BLOCK;
}

// The base class would load the link's target; the empty override keeps the present page.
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
