#pragma once
// Radio buttons over a number, the index of the chosen button, as the item properties dialogs
// use them. A value that names none of the buttons (a pasted record may hold one) is kept until
// a button is clicked.
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>

class wxRadioButton;
class wxWindow;

class CItemRadioGroup {
public:
    // The next button; the first one starts the group.
    wxRadioButton* Add(wxWindow* parent, const wxString& label);
    void SetValue(int32_t value);
    int32_t GetValue() const;
    wxRadioButton* GetButton(size_t index) const { return m_aButtons.at(index); }
    size_t GetCount() const { return m_aButtons.size(); }

    // Runs after a click on any of the buttons.
    std::function<void()> m_OnClick;

private:
    std::vector<wxRadioButton*> m_aButtons;
    int32_t m_nKept = 0;
    bool m_bKeep = false;
};
