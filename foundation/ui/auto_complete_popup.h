#pragma once
// The completion list below a text box: at most eight rows high (a scroll bar for more), as wide
// as the box, floating over its window and shown without taking the focus from the box (a tool
// frame: GTK would not show a popup window here without a grab). The box drives it with
// its keys; a click on a row chooses it.
#include <functional>
#include <string>
#include <vector>
#include <wx/frame.h>

class wxListBox;

class CAutoCompletePopup : public wxFrame {
public:
    static constexpr int kMaxRows = 8;

    CAutoCompletePopup(wxWindow* box, std::function<void(const wxString&)> onChosen);

    // Shows the rows under the box; an empty list hides it. A changed count clears the selection.
    void ShowRows(const std::vector<wxString>& rows);
    bool IsListShown() const { return IsShown(); }
    // The text box the list completes.
    wxWindow* GetBox() const { return m_pBox; }
    // Up/Down wrap around the ends, page steps stop there; the new row's text.
    wxString MoveSelection(int step, bool wrap);
    wxString MoveToEnd(bool last);
    int GetSelection() const;
    unsigned GetRowCount() const;
    wxString GetRow(unsigned row) const;

private:
    wxString SelectRow(int row);

    wxWindow* m_pBox;
    wxListBox* m_pList;
    int m_nSelected = -1;
    std::function<void(const wxString&)> m_OnChosen;
};
