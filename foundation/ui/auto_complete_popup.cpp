/*
 * Keeps a list of rows under a text box while the keyboard focus stays in that box. The owner
 * passes fresh rows to ShowRows and moves the selection through MoveSelection and MoveToEnd, which
 * both end in SelectRow and hand back the row's text. The selected row lives in m_nSelected, and
 * the list control is set from it, not the other way round. A click takes the other path, through
 * the callback, and hides the list.
 */
#include "foundation/ui/auto_complete_popup.h"

#include "foundation/ui/popups_before_modal.h"

#include <algorithm>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/utils.h>

CAutoCompletePopup::CAutoCompletePopup(wxWindow* box, std::function<void(const wxString&)> onChosen)
    : wxFrame(wxGetTopLevelParent(box), wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_SIMPLE),
      m_pBox(box), m_OnChosen(std::move(onChosen))
{
    m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxLB_SINGLE | wxLB_NEEDED_SB);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pList, 1, wxEXPAND);
    SetSizer(sizer);
    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        // Only a click chooses: GTK also selects a row when the list merely gets the focus.
        if (!wxGetMouseState().LeftIsDown()) {
            // Puts back the row held in m_nSelected, undoing a selection the toolkit made by
            // itself.
            m_pList->SetSelection(m_nSelected);
            return;
        }
        if (m_OnChosen)
            m_OnChosen(event.GetString());
        Hide();
    });
    CPopupsBeforeModal::CloseOnModal(this, [this] { Hide(); });
    // A window manager may give the list the focus when it appears; typing belongs in the box.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (!event.GetActive())
            return;
        // Put off until the activation has been handled, so that the focus change is not made in
        // the middle of it.
        CallAfter([this] {
            wxGetTopLevelParent(m_pBox)->Raise();
            m_pBox->SetFocus();
        });
    });
}

void CAutoCompletePopup::ShowRows(const std::vector<wxString>& rows)
{
    if (rows.empty()) {
        Hide();
        return;
    }
    const bool sameCount = rows.size() == m_pList->GetCount();
    wxArrayString items;
    for (const wxString& row : rows)
        items.Add(row);
    m_pList->Set(items);
    // GTK's list keeps a cursor row of its own: the selected row is ours.
    if (!sameCount)
        m_nSelected = -1;
    // With -1 this clears the selection; with an unchanged count the same row number stays
    // selected, even if its text is new.
    m_pList->SetSelection(m_nSelected);
    const int rowHeight = m_pBox->GetCharHeight() + 8;
    const int shown = std::min<int>(kMaxRows, static_cast<int>(rows.size()));
    // With a character height of 17, three rows give 25 * 3 + 4 = 79 pixels; from eight rows on
    // the height stays at 204.
    const wxSize size(m_pBox->GetSize().x, rowHeight * shown + 4);
    SetSize(wxRect(m_pBox->ClientToScreen(wxPoint(0, m_pBox->GetSize().y)), size));
    Layout();
    if (!IsShown())
        ShowWithoutActivating();

}

int CAutoCompletePopup::GetSelection() const
{
    return m_nSelected;
}

unsigned CAutoCompletePopup::GetRowCount() const
{
    return m_pList->GetCount();
}

wxString CAutoCompletePopup::GetRow(unsigned row) const
{
    return m_pList->GetString(row);
}

wxString CAutoCompletePopup::MoveSelection(int step, bool wrap)
{
    const int count = static_cast<int>(m_pList->GetCount());
    if (count == 0)
        return {};
    // With nothing selected, a step down enters at the first row and a step up at the last,
    // whatever the size of the step.
    int row = m_nSelected < 0 ? (step > 0 ? 0 : count - 1) : m_nSelected + step;
    if (wrap)
        row = (row % count + count) % count;
    else
        row = std::clamp(row, 0, count - 1);
    return SelectRow(row);
}

wxString CAutoCompletePopup::MoveToEnd(bool last)
{
    const int count = static_cast<int>(m_pList->GetCount());
    return count == 0 ? wxString() : SelectRow(last ? count - 1 : 0);
}

wxString CAutoCompletePopup::SelectRow(int row)
{
    m_nSelected = row;
    m_pList->SetSelection(row);
    m_pList->EnsureVisible(row);
    return m_pList->GetString(row);
}
