#pragma once
// The "Options" page of the Customize dialog: how the menus and toolbars look and behave. Each
// change goes into the options at once and onChanged has the frame apply and keep them.
//
// Menus here always show every command, so the two full-menu boxes are kept with the options and
// change nothing else; GTK draws its menus without the animations the list names, so that choice
// is kept too and changes nothing.
#include "shell/command_bar_options.h"

#include <functional>
#include <wx/panel.h>

class wxCheckBox;
class wxChoice;

class CCustomizeOptionsPage : public wxPanel {
public:
    CCustomizeOptionsPage(wxWindow* parent, CCommandBarOptions& options, std::function<void()> onChanged);

    wxCheckBox* GetFullMenusBox() const { return m_pFullMenus; }
    wxCheckBox* GetAfterDelayBox() const { return m_pAfterDelay; }
    wxCheckBox* GetLargeIconsBox() const { return m_pLargeIcons; }
    wxCheckBox* GetScreenTipsBox() const { return m_pScreenTips; }
    wxCheckBox* GetShortcutsBox() const { return m_pShortcuts; }
    wxChoice* GetAnimationChoice() const { return m_pAnimation; }

private:
    void ShowOptions();
    void TakeControls();

    CCommandBarOptions& m_Options;
    std::function<void()> m_OnChanged;
    wxCheckBox* m_pFullMenus = nullptr;
    wxCheckBox* m_pAfterDelay = nullptr;
    wxCheckBox* m_pLargeIcons = nullptr;
    wxCheckBox* m_pScreenTips = nullptr;
    wxCheckBox* m_pShortcuts = nullptr;
    wxChoice* m_pAnimation = nullptr;
};
