#include "screens/ui/ctrl_masked_edit_wnd.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/colorref_wx.h"
#include "screens/vyx_ctrl_edit_field.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CCtrlMaskedEditWnd, wxWindow)
    EVT_PAINT(CCtrlMaskedEditWnd::OnPaint)
    EVT_SIZE(CCtrlMaskedEditWnd::OnSize)
wxEND_EVENT_TABLE()

namespace {

constexpr int kEditMargin = 3;

long EditStyle(uint32_t dwStyle)
{
    long style = wxTE_PROCESS_TAB | wxBORDER_NONE;
    if (dwStyle & ES_MULTILINE)
        style |= wxTE_MULTILINE;
    if (dwStyle & ES_PASSWORD)
        style |= wxTE_PASSWORD;
    if (dwStyle & ES_CENTER)
        style |= wxTE_CENTRE;
    else if (dwStyle & ES_RIGHT)
        style |= wxTE_RIGHT;
    return style;
}

} // namespace

CCtrlMaskedEditWnd::CCtrlMaskedEditWnd(wxWindow* parent, CVYXCtrlEditField* control,
                                       const CMaskedEditWindowSpec& desc,
                                       const CCtrlWindowContext& context)
    : m_Link(control, desc.nCtrlID, context, CtrlRelayKind::kButtons), m_dwStyle(desc.dwStyle),
      m_bReadOnly(desc.dwStyle & ES_READONLY)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect where = WxRectOf(desc.rect);
    const long border = desc.dwExStyle & WS_EX_CLIENTEDGE ? wxBORDER_SUNKEN : wxBORDER_NONE;
    Create(parent, WxIdOfCtrl(desc.nCtrlID), where.GetPosition(), where.GetSize(),
           wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | border);
    m_Link.Attach(*this);
    ApplyQMFont(*this, desc.font);
    if (desc.colors) {
        m_crText = ColourFromRef(desc.colors->crText);
        m_crBackground = ColourFromRef(desc.colors->crBackground);
    }
    if (desc.bMasked && !desc.strMask.empty())
        m_Mask.emplace(desc.strMask, desc.chPrompt);
    m_strText = AnsiToWx(m_Mask ? m_Mask->Format(desc.strText) : desc.strText);
    if (desc.dwStyle & WS_DISABLED)
        wxWindow::Enable(false);
    if (m_Link.IsDesignMode())
        return;
    m_pEdit = new wxTextCtrl(this, wxID_ANY, m_strText, wxPoint(0, 0), GetClientSize(),
                             EditStyle(desc.dwStyle));
    m_pEdit->SetFont(GetFont());
    m_pEdit->SetEditable(!m_bReadOnly);
    m_pEdit->SetForegroundColour(m_crText);
    m_pEdit->SetBackgroundColour(BackgroundColour());
    m_pEdit->Bind(wxEVT_TEXT, &CCtrlMaskedEditWnd::OnEditText, this);
    m_pEdit->Bind(wxEVT_CHAR, &CCtrlMaskedEditWnd::OnEditChar, this);
    m_pEdit->Bind(wxEVT_SET_FOCUS, &CCtrlMaskedEditWnd::OnEditFocus, this);
    m_pEdit->Bind(wxEVT_TEXT_PASTE, &CCtrlMaskedEditWnd::OnEditPaste, this);
    m_Link.Attach(*m_pEdit);
}

// A read-only field shows the button face whatever its colour.
wxColour CCtrlMaskedEditWnd::BackgroundColour() const
{
    return m_bReadOnly ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE) : m_crBackground;
}

wxString CCtrlMaskedEditWnd::GetText() const
{
    return m_pEdit ? m_pEdit->GetValue() : m_strText;
}

void CCtrlMaskedEditWnd::SetText(const wxString& text)
{
    if (m_Mask) {
        std::string ansi;
        WxToAnsi(text, &ansi);
        m_strText = AnsiToWx(m_Mask->Format(ansi));
    } else {
        m_strText = text;
    }
    if (m_pEdit)
        m_pEdit->ChangeValue(m_strText);
    Refresh();
}

void CCtrlMaskedEditWnd::SetReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    if (m_pEdit) {
        m_pEdit->SetEditable(!bReadOnly);
        m_pEdit->SetBackgroundColour(BackgroundColour());
    }
    Refresh();
}

void CCtrlMaskedEditWnd::SelectRange(long nStart, long nEnd, bool bScroll)
{
    if (!m_pEdit)
        return;
    m_pEdit->SetFocus();
    m_pEdit->SetSelection(nStart, nEnd);
    if (bScroll)
        m_pEdit->ShowPosition(m_pEdit->GetInsertionPoint());
}

bool CCtrlMaskedEditWnd::Enable(bool bEnable)
{
    const bool bChanged = wxWindow::Enable(bEnable);
    Refresh();
    return bChanged;
}

wxString CCtrlMaskedEditWnd::ShownText() const
{
    if (m_dwStyle & ES_PASSWORD)
        return wxString(wxUniChar(0x25CF), m_strText.length());
    return m_strText;
}

void CCtrlMaskedEditWnd::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void CCtrlMaskedEditWnd::Paint(wxDC& dc, const wxRect& rect)
{
    dc.SetBackground(wxBrush(BackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? m_crText
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    int align = wxALIGN_LEFT;
    if (m_dwStyle & ES_CENTER)
        align = wxALIGN_CENTER_HORIZONTAL;
    else if (m_dwStyle & ES_RIGHT)
        align = wxALIGN_RIGHT;
    if (!(m_dwStyle & ES_MULTILINE))
        align |= wxALIGN_CENTER_VERTICAL;
    wxRect text = rect;
    text.Deflate(kEditMargin, (m_dwStyle & ES_MULTILINE) ? kEditMargin : 0);
    dc.SetClippingRegion(rect);
    dc.DrawLabel(ShownText(), text, align);
    dc.DestroyClippingRegion();
}

void CCtrlMaskedEditWnd::OnSize(wxSizeEvent& event)
{
    if (m_pEdit)
        m_pEdit->SetSize(GetClientSize());
    Refresh();
    event.Skip();
}

// A pasted character the code page cannot hold is refused with a message and the text kept.
void CCtrlMaskedEditWnd::OnEditText(wxCommandEvent&)
{
    std::string ansi;
    if (!WxToAnsiOrRefuse(m_pEdit->GetValue(), &ansi, this)) {
        m_pEdit->ChangeValue(m_strText);
        return;
    }
    m_strText = m_pEdit->GetValue();
    m_Link.Post<CVYXCtrlEditField>(
        [ansi](CVYXCtrlEditField& control) { control.ReportTextChange(ansi); });
}

void CCtrlMaskedEditWnd::OnEditFocus(wxFocusEvent& event)
{
    event.Skip();
    CallAfter([this] {
        if (m_pEdit)
            m_pEdit->SelectAll();
    });
}

// A character the code page cannot hold is refused with a message; in a masked field only the
// input places take characters.
void CCtrlMaskedEditWnd::OnEditChar(wxKeyEvent& event)
{
    const int nKey = event.GetKeyCode();
    const wxChar ch = event.GetUnicodeKey();
    if (!m_Mask || m_bReadOnly) {
        if (ch >= 0x20 && ch != WXK_NONE) {
            std::string ansi;
            if (!WxToAnsiOrRefuse(wxString(ch), &ansi, this))
                return;
        }
        event.Skip();
        return;
    }
    if (nKey == WXK_BACK || nKey == WXK_DELETE) {
        EraseMasked(nKey == WXK_BACK);
        return;
    }
    if (ch == WXK_NONE || ch < 0x20) {
        event.Skip();
        return;
    }
    std::string ansi;
    if (WxToAnsiOrRefuse(wxString(ch), &ansi, this) && ansi.size() == 1)
        TypeMasked(ansi[0]);
}

void CCtrlMaskedEditWnd::TypeMasked(char ch)
{
    long nFrom = 0, nTo = 0;
    m_pEdit->GetSelection(&nFrom, &nTo);
    const size_t nPlace = m_Mask->NextInputPlace(static_cast<size_t>(nFrom));
    if (nPlace >= m_Mask->Length() || !m_Mask->Accepts(nPlace, ch)) {
        wxBell();
        return;
    }
    const long nPos = static_cast<long>(nPlace);
    m_pEdit->Replace(nPos, nPos + 1, AnsiToWx(std::string(1, ch)));
    m_pEdit->SetInsertionPoint(static_cast<long>(m_Mask->NextInputPlace(nPlace + 1)));
}

void CCtrlMaskedEditWnd::EraseMasked(bool bBackwards)
{
    long nFrom = 0, nTo = 0;
    m_pEdit->GetSelection(&nFrom, &nTo);
    size_t nPlace = bBackwards ? m_Mask->PreviousInputPlace(static_cast<size_t>(nFrom))
                               : m_Mask->NextInputPlace(static_cast<size_t>(nFrom));
    if (nPlace == std::string::npos || nPlace >= m_Mask->Length())
        return;
    const long nPos = static_cast<long>(nPlace);
    m_pEdit->Replace(nPos, nPos + 1, AnsiToWx(std::string(1, m_Mask->Prompt())));
    m_pEdit->SetInsertionPoint(bBackwards ? nPos : static_cast<long>(nPlace + 1));
}

// Pasting would bypass the mask: a masked field takes typed characters only.
void CCtrlMaskedEditWnd::OnEditPaste(wxClipboardTextEvent& event)
{
    if (!m_Mask)
        event.Skip();
}

std::string CMaskedEditWindowHandle::GetWindowText() const
{
    std::string text;
    if (CCtrlMaskedEditWnd* window = Wnd())
        WxToAnsi(window->GetText(), &text);
    return text;
}

void CMaskedEditWindowHandle::SetWindowText(std::string_view text)
{
    if (CCtrlMaskedEditWnd* window = Wnd())
        window->SetText(AnsiToWx(std::string(text)));
}

void CMaskedEditWindowHandle::SetReadOnly(bool bReadOnly)
{
    if (CCtrlMaskedEditWnd* window = Wnd())
        window->SetReadOnly(bReadOnly);
}

void CMaskedEditWindowHandle::SetSel(int32_t nStart, int32_t nEnd, bool bScroll)
{
    if (CCtrlMaskedEditWnd* window = Wnd())
        window->SelectRange(nStart, nEnd, bScroll);
}

void CCtrlMaskedEditWnd::SetFocus()
{
    if (m_pEdit)
        m_pEdit->SetFocus();
    else
        wxWindow::SetFocus();
}
