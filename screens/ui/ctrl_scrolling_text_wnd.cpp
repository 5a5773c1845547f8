#include "screens/ui/ctrl_scrolling_text_wnd.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ctrl_event_report.h"
#include "screens/ui/colorref_wx.h"
#include "screens/ui/drawn_scroll_bar.h"
#include "screens/vyx_ctrl_scrolling_text.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

wxBEGIN_EVENT_TABLE(CCtrlScrollingTextWnd, wxWindow)
    EVT_PAINT(CCtrlScrollingTextWnd::OnPaint)
    EVT_SIZE(CCtrlScrollingTextWnd::OnSize)
    EVT_LEFT_DOWN(CCtrlScrollingTextWnd::OnLeftDown)
    EVT_LEFT_DCLICK(CCtrlScrollingTextWnd::OnLeftDown)
    EVT_MOUSEWHEEL(CCtrlScrollingTextWnd::OnWheel)
    EVT_KEY_DOWN(CCtrlScrollingTextWnd::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {

constexpr int kTextMargin = 3;

long EditStyle(const CScrollingTextEditOptions& options)
{
    long style = wxTE_PROCESS_TAB | wxBORDER_NONE;
    if (options.bMultiLine)
        style |= wxTE_MULTILINE | wxTE_WORDWRAP;
    if (options.nAlign == kTextAlignCenter)
        style |= wxTE_CENTRE;
    else if (options.nAlign == kTextAlignRight)
        style |= wxTE_RIGHT;
    return style;
}

} // namespace

CCtrlScrollingTextWnd::CCtrlScrollingTextWnd(wxWindow* parent, CVYXCtrlScrollingText* control,
                                             const CScrollingTextEditOptions& options,
                                             const CRect& rect, int32_t nID,
                                             const CCtrlWindowContext& context)
    : m_Link(control, nID, context, CtrlRelayKind::kButtons), m_Options(options)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect where = WxRectOf(rect);
    Create(parent, WxIdOfCtrl(nID), where.GetPosition(), where.GetSize(),
           wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_SUNKEN);
    m_Link.Attach(*this);
    if (options.bDisabled)
        wxWindow::Enable(false);
    if (!m_Link.IsDesignMode() && !options.bReadOnly && !options.bDisabled) {
        m_pEdit = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize(),
                                 EditStyle(options));
        m_pEdit->Bind(wxEVT_TEXT, &CCtrlScrollingTextWnd::OnEditText, this);
        m_Link.Attach(*m_pEdit);
    }
}

wxColour CCtrlScrollingTextWnd::BackgroundColour() const
{
    return IsEnabled() ? m_crBackground : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

wxString CCtrlScrollingTextWnd::GetText() const
{
    return m_pEdit ? m_pEdit->GetValue() : m_strText;
}

void CCtrlScrollingTextWnd::SetText(const wxString& text)
{
    m_strText = text;
    m_nWrappedWidth = -1;
    m_nTop = 0;
    if (m_pEdit)
        m_pEdit->ChangeValue(text);
    Refresh();
    ReportText();
}

void CCtrlScrollingTextWnd::AppendText(const wxString& text, bool bScroll)
{
    m_strText += text;
    m_nWrappedWidth = -1;
    if (m_pEdit) {
        m_pEdit->SetInsertionPointEnd();
        m_pEdit->WriteText(text);
        if (bScroll)
            m_pEdit->ShowPosition(m_pEdit->GetLastPosition());
    } else if (bScroll) {
        m_nTop = std::max(0, GetLineCount() - GetPageLines());
    }
    Refresh();
    if (GetParent()->IsShown())
        Update();
    ReportText();
}

void CCtrlScrollingTextWnd::SetReadOnly(bool bReadOnly)
{
    m_Options.bReadOnly = bReadOnly;
    if (m_pEdit)
        m_pEdit->SetEditable(!bReadOnly);
}

void CCtrlScrollingTextWnd::SetColors(const wxColour& text, const wxColour& background)
{
    m_crText = text;
    m_crBackground = background;
    if (m_pEdit) {
        m_pEdit->SetForegroundColour(text);
        m_pEdit->SetBackgroundColour(background);
    }
    Refresh();
}

bool CCtrlScrollingTextWnd::Enable(bool bEnable)
{
    const bool bChanged = wxWindow::Enable(bEnable);
    Refresh();
    return bChanged;
}

void CCtrlScrollingTextWnd::ReportText()
{
    if (!m_bInitialised)
        return;
    const wxString text = GetText();
    std::string ansi;
    WxToAnsi(text, &ansi);
    m_Link.Post<CVYXCtrlBase>([ansi](CVYXCtrlBase& control) {
        CCtrlEventReport(control, kCtrlMsgTextChanged).Text("Text", ansi).Send();
    });
}

// A character the code page cannot hold is refused with a message and the text kept.
void CCtrlScrollingTextWnd::OnEditText(wxCommandEvent&)
{
    std::string ansi;
    if (!WxToAnsiOrRefuse(m_pEdit->GetValue(), &ansi, this)) {
        m_pEdit->ChangeValue(m_strText);
        return;
    }
    m_strText = m_pEdit->GetValue();
    ReportText();
}

// Greedy word wrap within the width; CR LF and LF break lines.
void CCtrlScrollingTextWnd::WrapLines(int nWidth)
{
    if (nWidth == m_nWrappedWidth)
        return;
    m_nWrappedWidth = nWidth;
    m_aLines.clear();
    wxString text = m_strText;
    text.Replace("\r\n", "\n");
    wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens()) {
        const wxString paragraph = paragraphs.GetNextToken();
        wxString line;
        wxStringTokenizer words(paragraph, " ", wxTOKEN_RET_EMPTY_ALL);
        while (words.HasMoreTokens()) {
            const wxString word = words.GetNextToken();
            const wxString candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && GetTextExtent(candidate).GetWidth() > nWidth) {
                m_aLines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        m_aLines.push_back(line);
    }
}

int CCtrlScrollingTextWnd::GetPageLines() const
{
    const int nLineHeight = std::max(1, GetCharHeight());
    return std::max(1, (GetClientSize().GetHeight() - 2 * kTextMargin) / nLineHeight);
}

int CCtrlScrollingTextWnd::GetLineCount()
{
    WrapLines(GetClientSize().GetWidth() - 2 * kTextMargin - CDrawnScrollBar::kWidth);
    return static_cast<int>(m_aLines.size());
}

void CCtrlScrollingTextWnd::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void CCtrlScrollingTextWnd::Paint(wxDC& dc, const wxRect& rect)
{
    dc.SetBackground(wxBrush(BackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? m_crText
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const int nLines = GetLineCount();
    const int nPage = GetPageLines();
    const wxRect bar = CDrawnScrollBar::BarRect(rect, nLines, nPage);
    const int nLineHeight = std::max(1, GetCharHeight());
    const int nTextWidth = rect.width - 2 * kTextMargin - bar.width;
    int y = rect.y + kTextMargin;
    for (int i = m_nTop; i < nLines && y < rect.GetBottom(); ++i, y += nLineHeight) {
        int x = rect.x + kTextMargin;
        const int nWidth = dc.GetTextExtent(m_aLines[i]).GetWidth();
        if (m_Options.nAlign == kTextAlignCenter)
            x += (nTextWidth - nWidth) / 2;
        else if (m_Options.nAlign == kTextAlignRight)
            x += nTextWidth - nWidth;
        dc.DrawText(m_aLines[i], x, y);
    }
    CDrawnScrollBar::Draw(dc, bar, m_nTop, nLines, nPage);
}

void CCtrlScrollingTextWnd::OnSize(wxSizeEvent& event)
{
    m_nWrappedWidth = -1;
    if (m_pEdit)
        m_pEdit->SetSize(GetClientSize());
    Refresh();
    event.Skip();
}

// Each scroll reports the text: 160 once the last page shows, else 155.
void CCtrlScrollingTextWnd::ScrollToLine(int nTop)
{
    const int nLines = GetLineCount();
    const int nPage = GetPageLines();
    m_nTop = std::clamp(nTop, 0, std::max(0, nLines - nPage));
    Refresh();
    const int nMsgID = m_nTop + nPage > nLines - 1 ? kCtrlMsgScrolledToEnd : kCtrlMsgScrolled;
    std::string ansi;
    WxToAnsi(GetText(), &ansi);
    m_Link.Post<CVYXCtrlBase>([nMsgID, ansi](CVYXCtrlBase& control) {
        CCtrlEventReport(control, nMsgID).Text("Text", ansi).Send();
    });
}

void CCtrlScrollingTextWnd::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    const int nLines = GetLineCount();
    const int nPage = GetPageLines();
    const wxRect bar = CDrawnScrollBar::BarRect(GetClientRect(), nLines, nPage);
    const int nDirection =
        CDrawnScrollBar::PageDirection(bar, event.GetPosition(), m_nTop, nLines, nPage);
    if (nDirection)
        ScrollToLine(m_nTop + nDirection * nPage);
}

void CCtrlScrollingTextWnd::OnWheel(wxMouseEvent& event)
{
    if (m_Link.IsDesignMode())
        return;
    ScrollToLine(m_nTop - event.GetWheelRotation() / std::max(1, event.GetWheelDelta()) * 3);
}

// In design mode a key never scrolls the text.
void CCtrlScrollingTextWnd::OnKeyDown(wxKeyEvent& event)
{
    if (m_Link.IsDesignMode()) {
        event.Skip();
        return;
    }
    const int nPage = GetPageLines();
    switch (event.GetKeyCode()) {
    case WXK_UP:
        ScrollToLine(m_nTop - 1);
        return;
    case WXK_DOWN:
        ScrollToLine(m_nTop + 1);
        return;
    case WXK_PAGEUP:
        ScrollToLine(m_nTop - nPage);
        return;
    case WXK_PAGEDOWN:
        ScrollToLine(m_nTop + nPage);
        return;
    case WXK_HOME:
        ScrollToLine(0);
        return;
    case WXK_END:
        ScrollToLine(GetLineCount());
        return;
    default:
        event.Skip();
    }
}

void CScrollingTextWindowHandle::SetWindowText(std::string_view text)
{
    if (CCtrlScrollingTextWnd* window = Wnd())
        window->SetText(AnsiToWx(std::string(text)));
}

std::string CScrollingTextWindowHandle::GetWindowText() const
{
    std::string text;
    if (CCtrlScrollingTextWnd* window = Wnd())
        WxToAnsi(window->GetText(), &text);
    return text;
}

void CScrollingTextWindowHandle::SetReadOnly(bool bReadOnly)
{
    if (CCtrlScrollingTextWnd* window = Wnd())
        window->SetReadOnly(bReadOnly);
}

void CScrollingTextWindowHandle::SetColors(uint32_t crText, uint32_t crBackground)
{
    if (CCtrlScrollingTextWnd* window = Wnd())
        window->SetColors(ColourFromRef(crText), ColourFromRef(crBackground));
}

void CScrollingTextWindowHandle::SetFont(const CQMFont& font)
{
    if (CCtrlScrollingTextWnd* window = Wnd()) {
        ApplyQMFont(*window, font);
        window->Refresh();
    }
}

void CScrollingTextWindowHandle::MarkInitialised()
{
    if (CCtrlScrollingTextWnd* window = Wnd())
        window->MarkInitialised();
}

void CScrollingTextWindowHandle::AppendText(std::string_view text, bool bScroll)
{
    if (CCtrlScrollingTextWnd* window = Wnd())
        window->AppendText(AnsiToWx(std::string(text)), bScroll);
}

void CCtrlScrollingTextWnd::SetFocus()
{
    if (m_pEdit)
        m_pEdit->SetFocus();
    else
        wxWindow::SetFocus();
}

bool CCtrlScrollingTextWnd::SetFont(const wxFont& font)
{
    m_nWrappedWidth = -1;
    if (m_pEdit)
        m_pEdit->SetFont(font);
    Refresh();
    return wxWindow::SetFont(font);
}
