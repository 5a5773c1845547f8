#pragma once
// The main frame's Customize dialog (View > Toolbars > Customize..., Tools > Customize...): the
// "Toolbars", "Keyboard" and "Themes" pages. Every change takes effect at once; Close ends it.
#include <functional>
#include <wx/propdlg.h>

class CCustomizeKeyboardPage;
class CCustomizeThemePage;
class CCustomizeToolbarsPage;
class CMainFrameCommandTable;
class CPreferences;
class CShortcutTable;
class wxAuiManager;

class CCustomizeDlg : public wxPropertySheetDialog {
public:
    struct SHooks {
        std::function<void()> m_ShortcutsChanged; // apply and keep the shortcut table
        std::function<void()> m_ApplyThemes;
    };

    CCustomizeDlg(wxWindow* parent, wxAuiManager& manager, const CMainFrameCommandTable& commands,
                  CShortcutTable& shortcuts, CPreferences& preferences, SHooks hooks);

    CCustomizeToolbarsPage* GetToolbarsPage() const { return m_pToolbars; }
    CCustomizeKeyboardPage* GetKeyboardPage() const { return m_pKeyboard; }
    CCustomizeThemePage* GetThemePage() const { return m_pThemes; }

private:
    CCustomizeToolbarsPage* m_pToolbars = nullptr;
    CCustomizeKeyboardPage* m_pKeyboard = nullptr;
    CCustomizeThemePage* m_pThemes = nullptr;
};
