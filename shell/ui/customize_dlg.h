#pragma once
// The main frame's Customize dialog (View > Toolbars > Customize..., Tools > Customize...): the
// "Toolbars", "Commands", "Keyboard", "Options" and "Themes" pages. Every change takes effect at
// once; Close ends it.
//
// While it is open the frame's toolbars stay within reach: commands are dragged onto them and
// their buttons dragged about or off them. ShowModal therefore runs the dialog's own loop without
// the toolkit's hold on every other window; the frame shuts its other windows itself meanwhile.
#include "shell/ui/customize_commands_page.h"

#include <cstddef>
#include <functional>
#include <wx/propdlg.h>

class CCustomizeKeyboardPage;
class CCustomizeOptionsPage;
class CCustomizeThemePage;
class CCustomizeToolbarsPage;
class CMainFrameCommandTable;
class CPreferences;
class CShortcutTable;
class CToolbarLayout;
struct CCommandBarOptions;
class wxAuiManager;
class wxEventLoopBase;

class CCustomizeDlg : public wxPropertySheetDialog {
public:
    static constexpr const char* kHelpTopic = "CUSTOMIZE";

    struct SHooks {
        std::function<void()> m_ShortcutsChanged; // apply and keep the shortcut table
        std::function<void()> m_ApplyThemes;
        std::function<void(size_t)> m_ToolbarChanged; // show the toolbar's buttons again
        std::function<void(size_t)> m_ToolbarShowing; // make the toolbar before it first shows
        std::function<void()> m_OptionsChanged;       // apply and keep the command-bar options
        CCustomizeCommandsPage::PlaceAt m_PlaceAt;    // the toolbar place under a screen point
        std::function<void()> m_Ended;                // the dialog is destroyed
    };

    CCustomizeDlg(wxWindow* parent, wxAuiManager& manager, const CMainFrameCommandTable& commands,
                  CShortcutTable& shortcuts, CToolbarLayout& layout, CCommandBarOptions& options,
                  CPreferences& preferences, SHooks hooks);

    ~CCustomizeDlg() override;

    int ShowModal() override;
    bool IsModal() const override { return m_bModal; }
    void EndModal(int code) override;
    bool Destroy() override;

    CCustomizeToolbarsPage* GetToolbarsPage() const { return m_pToolbars; }
    CCustomizeCommandsPage* GetCommandsPage() const { return m_pCommands; }
    CCustomizeKeyboardPage* GetKeyboardPage() const { return m_pKeyboard; }
    CCustomizeOptionsPage* GetOptionsPage() const { return m_pOptions; }
    CCustomizeThemePage* GetThemePage() const { return m_pThemes; }

private:
    void End();

    std::function<void()> m_Ended;
    wxEventLoopBase* m_pModalLoop = nullptr;
    bool m_bModal = false; // from ShowModal to EndModal
    CCustomizeToolbarsPage* m_pToolbars = nullptr;
    CCustomizeCommandsPage* m_pCommands = nullptr;
    CCustomizeKeyboardPage* m_pKeyboard = nullptr;
    CCustomizeOptionsPage* m_pOptions = nullptr;
    CCustomizeThemePage* m_pThemes = nullptr;
};
