#include "foundation/ui/path_auto_complete.h"

#include "foundation/ui/auto_complete_popup.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

wxDEFINE_EVENT(EVT_AUTO_COMPLETE_CHOSEN, wxCommandEvent);

namespace {

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.ToUTF8();
    return std::string(bytes.data(), bytes.length());
}

} // namespace

CPathAutoComplete::~CPathAutoComplete()
{
    Detach();
}

bool CPathAutoComplete::Attach(wxWindow* box)
{
    if (m_pBox)
        return true;
    if (auto* text = dynamic_cast<wxTextCtrl*>(box))
        m_pEntry = text;
    else if (auto* combo = dynamic_cast<wxComboBox*>(box))
        m_pEntry = combo;
    else
        return false;
    m_pBox = box;
    box->Bind(wxEVT_TEXT, &CPathAutoComplete::OnText, this);
    box->Bind(wxEVT_KEY_DOWN, &CPathAutoComplete::OnKeyDown, this);
    // Handlers of this object (not lambdas), so that they leave the box with it: a box may
    // outlive this object (a member of the dialog that owns the box goes first).
    box->Bind(wxEVT_KILL_FOCUS, &CPathAutoComplete::OnKillFocus, this);
    box->Bind(wxEVT_DESTROY, &CPathAutoComplete::OnBoxDestroyed, this);
    return true;
}

void CPathAutoComplete::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Later, so that a click on a row still lands; focus gone nowhere keeps the list.
    CallAfter([this] {
        wxWindow* focus = wxWindow::FindFocus();
        if (m_pPopup && m_pBox && focus && focus != m_pBox && wxGetTopLevelParent(focus) != m_pPopup)
            m_pPopup->Hide();
    });
}

void CPathAutoComplete::OnBoxDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // The box goes with its dialog; this object may outlive it.
    if (event.GetEventObject() == m_pBox) {
        m_pBox = nullptr;
        m_pEntry = nullptr;
        m_pPopup = nullptr;
    }
}

void CPathAutoComplete::Detach()
{
    if (!m_pBox)
        return;
    m_pBox->Unbind(wxEVT_TEXT, &CPathAutoComplete::OnText, this);
    m_pBox->Unbind(wxEVT_KEY_DOWN, &CPathAutoComplete::OnKeyDown, this);
    m_pBox->Unbind(wxEVT_KILL_FOCUS, &CPathAutoComplete::OnKillFocus, this);
    m_pBox->Unbind(wxEVT_DESTROY, &CPathAutoComplete::OnBoxDestroyed, this);
    m_pBox = nullptr;
    m_pEntry = nullptr;
}

void CPathAutoComplete::SetMode(uint32_t mode)
{
    m_Completion.SetMode(mode);
}

void CPathAutoComplete::AddString(const std::string& text)
{
    m_Completion.AddString(text);
}

void CPathAutoComplete::AddStrings(const std::vector<std::string>& texts)
{
    m_Completion.SetStrings(texts);
}

void CPathAutoComplete::RemoveAll()
{
    m_Completion.RemoveAll();
}

void CPathAutoComplete::SetStartFolder(const std::string& folder)
{
    m_Completion.SetStartFolder(folder);
}

void CPathAutoComplete::OnText(wxCommandEvent& event)
{
    event.Skip();
    if (m_bBusy || !m_pBox)
        return;
    // GTK moves the caret after it reports the change: read both once the change is complete.
    CallAfter([this] { UpdateList(); });
}

CAutoCompletePopup* CPathAutoComplete::GetPopup()
{
    // Made at its first showing: a sheet holds many boxes, and most never show their list.
    if (!m_pPopup && m_pBox)
        m_pPopup = new CAutoCompletePopup(m_pBox, [this](const wxString& row) { Choose(row); });
    return m_pPopup;
}

void CPathAutoComplete::UpdateList()
{
    if (!m_pBox)
        return;
    // Focus that went nowhere in this program (GTK drops it while the list window appears)
    // does not count as leaving the box.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && focus != m_pBox) {
        if (m_pPopup)
            m_pPopup->Hide();
        return;
    }
    const wxString value = m_pEntry->GetValue();
    const std::string text = Utf8(value);
    const std::string beforeCaret = Utf8(value.Left(static_cast<size_t>(m_pEntry->GetInsertionPoint())));
    std::vector<wxString> rows;
    for (const std::string& row : m_Completion.Update(text, beforeCaret.size()))
        rows.push_back(wxString::FromUTF8(row));
    GetPopup()->ShowRows(rows);
}

void CPathAutoComplete::OnKeyDown(wxKeyEvent& event)
{
    if (!m_pBox) {
        event.Skip();
        return;
    }
    const int key = event.GetKeyCode();
    const bool navigation = key == WXK_UP || key == WXK_DOWN || key == WXK_PAGEUP ||
                            key == WXK_PAGEDOWN || key == WXK_HOME || key == WXK_END;
    if (!m_pPopup || !m_pPopup->IsListShown()) {
        if (navigation && (m_Completion.GetMode() & CPathCompletion::kNavigationOpens) &&
            m_pEntry->IsEmpty()) {
            std::vector<wxString> rows;
            for (const std::string& row : m_Completion.GetAll())
                rows.push_back(wxString::FromUTF8(row));
            GetPopup()->ShowRows(rows);
            return;
        }
        event.Skip();
        return;
    }
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        m_pPopup->Hide();
        return;
    }
    if (!navigation) {
        event.Skip();
        return;
    }
    const int page = CAutoCompletePopup::kMaxRows;
    wxString row;
    switch (key) {
    case WXK_UP: row = m_pPopup->MoveSelection(-1, true); break;
    case WXK_DOWN: row = m_pPopup->MoveSelection(1, true); break;
    case WXK_PAGEUP: row = m_pPopup->MoveSelection(-page, false); break;
    case WXK_PAGEDOWN: row = m_pPopup->MoveSelection(page, false); break;
    case WXK_HOME: row = m_pPopup->MoveToEnd(false); break;
    default: row = m_pPopup->MoveToEnd(true); break;
    }
    Choose(row);
}

void CPathAutoComplete::Choose(const wxString& row)
{
    if (!m_pEntry || row.empty())
        return;
    m_bBusy = true;
    m_pEntry->ChangeValue(wxString::FromUTF8(m_Completion.CompletionText(Utf8(row))));
    m_pEntry->SetInsertionPointEnd();
    m_bBusy = false;
    if (auto* text = dynamic_cast<wxTextCtrl*>(m_pBox))
        text->MarkDirty();
    wxCommandEvent chosen(EVT_AUTO_COMPLETE_CHOSEN, m_pBox->GetId());
    chosen.SetEventObject(m_pBox);
    m_pBox->GetEventHandler()->ProcessEvent(chosen);
}
