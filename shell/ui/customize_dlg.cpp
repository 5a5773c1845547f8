#include "shell/ui/customize_dlg.h"

#include "foundation/ui/book_page_keys.h"
#include "shell/ui/customize_commands_page.h"
#include "shell/ui/customize_keyboard_page.h"
#include "shell/ui/customize_theme_page.h"
#include "shell/ui/customize_toolbars_page.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>

CCustomizeDlg::CCustomizeDlg(wxWindow* parent, wxAuiManager& manager, const CMainFrameCommandTable& commands,
                             CShortcutTable& shortcuts, CToolbarLayout& layout, CPreferences& preferences,
                             SHooks hooks)
{
    Create(parent, wxID_ANY, "Customize", wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreateButtons(wxCLOSE);
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    // Close is the dialog's one button: Enter closes it as Escape does.
    if (auto* close = wxDynamicCast(FindWindow(wxID_CLOSE), wxButton))
        close->SetDefault();
    wxBookCtrlBase* book = GetBookCtrl();
    m_pToolbars = new CCustomizeToolbarsPage(book, manager, layout, hooks.m_ToolbarChanged,
                                             std::move(hooks.m_ToolbarShowing));
    m_pCommands = new CCustomizeCommandsPage(book, commands, layout, hooks.m_ToolbarChanged);
    m_pKeyboard = new CCustomizeKeyboardPage(book, commands, shortcuts, std::move(hooks.m_ShortcutsChanged));
    m_pThemes = new CCustomizeThemePage(book, preferences, std::move(hooks.m_ApplyThemes));
    book->AddPage(m_pToolbars, "Toolbars", true);
    book->AddPage(m_pCommands, "Commands");
    book->AddPage(m_pKeyboard, "Keyboard");
    book->AddPage(m_pThemes, "Themes");
    LayoutDialog();
    SetMinSize(GetSize());
    CBookPageKeys::Bind(this);
}
