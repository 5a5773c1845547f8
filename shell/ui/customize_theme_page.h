#pragma once
// The "Themes" page of the Customize dialog: the GUI theme (toolbars) and the docking-pane theme.
// A choice goes into the preferences, is saved and applied at once; the dialog's closing does
// not undo it.
#include <functional>
#include <wx/panel.h>

class CPreferences;
class wxChoice;

class CCustomizeThemePage : public wxPanel {
public:
    static constexpr int kGuiThemeId = 1046;
    static constexpr int kPaneThemeId = 1047;

    // apply re-applies the themes to the main frame.
    CCustomizeThemePage(wxWindow* parent, CPreferences& preferences, std::function<void()> apply);

    // The page's fields: -1 until the page has read the preferences.
    int GetGuiTheme() const { return m_nGuiTheme; }
    int GetPaneTheme() const { return m_nPaneTheme; }
    // Chooses an entry as a person would (the same path as a click).
    void ChooseGuiTheme(int index);
    void ChoosePaneTheme(int index);

private:
    void OnChoice(wxCommandEvent& event);
    void TakeSelections();

    CPreferences& m_Preferences;
    std::function<void()> m_Apply;
    wxChoice* m_pGuiTheme = nullptr;
    wxChoice* m_pPaneTheme = nullptr;
    int m_nPaneTheme = -1;
    int m_nGuiTheme = -1;
};
