#pragma once
// An integer box with up and down arrows, as the item properties dialogs use it: the arrows step
// within their range and write the box; a value typed by hand stays the box's text, for the
// dialog to check (or not) when it is read.
#include <cstdint>

class wxSizer;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;
class wxWindow;

class CItemSpinBuddy {
public:
    void Create(wxWindow* parent, int32_t nMin, int32_t nMax);
    wxSizer* GetSizer() const { return m_pSizer; }
    wxTextCtrl* GetBox() const { return m_pBox; }
    wxSpinButton* GetArrows() const { return m_pArrows; }
    void SetValue(int32_t value);

private:
    void OnArrows(wxSpinEvent& event);
    // The arrows start from the typed value when it lies in their range.
    void FollowText();

    wxTextCtrl* m_pBox = nullptr;
    wxSpinButton* m_pArrows = nullptr;
    wxSizer* m_pSizer = nullptr;
};
