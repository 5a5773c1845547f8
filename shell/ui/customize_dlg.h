#pragma once
// The main frame's Customize dialog (View > Toolbars > Customize..., Tools > Customize...): the
// "Toolbars", "Commands", "Keyboard" and "Themes" pages. Every change takes effect at once; Close
// ends it.
#include <cstddef>
#include <functional>
#include <wx/propdlg.h>

class CCustomizeCommandsPage;
class CCustomizeKeyboardPage;
class CCustomizeThemePage;
class CCustomizeToolbarsPage;
class CMainFrameCommandTable;
class CPreferences;
class CShortcutTable;
class CToolbarLayout;
class wxAuiManager;

class CCustomizeDlg : public wxPropertySheetDialog {
public:
    struct SHooks {
        std::function<void()> m_ShortcutsChanged; // apply and keep the shortcut table
        std::function<void()> m_ApplyThemes;
        std::function<void(size_t)> m_ToolbarChanged; // show the toolbar's buttons again
        std::function<void(size_t)> m_ToolbarShowing; // make the toolbar before it first shows
    };

    CCustomizeDlg(wxWindow* parent, wxAuiManager& manager, const CMainFrameCommandTable& commands,
                  CShortcutTable& shortcuts, CToolbarLayout& layout, CPreferences& preferences, SHooks hooks);

    CCustomizeToolbarsPage* GetToolbarsPage() const { return m_pToolbars; }
    CCustomizeCommandsPage* GetCommandsPage() const { return m_pCommands; }
    CCustomizeKeyboardPage* GetKeyboardPage() const { return m_pKeyboard; }
    CCustomizeThemePage* GetThemePage() const { return m_pThemes; }

private:
    CCustomizeToolbarsPage* m_pToolbars = nullptr;
    CCustomizeCommandsPage* m_pCommands = nullptr;
    CCustomizeKeyboardPage* m_pKeyboard = nullptr;
    CCustomizeThemePage* m_pThemes = nullptr;
};
