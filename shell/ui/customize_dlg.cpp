/*
 * Builds the dialog's pages, hands each the data and callbacks it works with, and runs the dialog
 * in an event loop of its own. ShowModal stays in that loop until EndModal makes it exit. The
 * ended callback goes out once, whether the dialog is destroyed through Destroy or directly.
 */
#include "shell/ui/customize_dlg.h"

#include "foundation/ui/book_page_keys.h"
#include "foundation/ui/help_topic_binding.h"
#include "shell/ui/customize_keyboard_page.h"
#include "shell/ui/customize_options_page.h"
#include "shell/ui/customize_theme_page.h"
#include "shell/ui/customize_toolbars_page.h"

#include <utility>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>

CCustomizeDlg::CCustomizeDlg(wxWindow* parent, wxAuiManager& manager, const CMainFrameCommandTable& commands,
                             CShortcutTable& shortcuts, CToolbarLayout& layout, CCommandBarOptions& options,
                             CPreferences& preferences, SHooks hooks)
    : m_Ended(std::move(hooks.m_Ended))
{
    // The book and the buttons exist only after this call, so it comes before all that uses them.
    Create(parent, wxID_ANY, "Customize", wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreateButtons(wxCLOSE | wxHELP);
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    // Close is the dialog's default button: Enter closes it as Escape does.
    if (auto* close = wxDynamicCast(FindWindow(wxID_CLOSE), wxButton))
        close->SetDefault();
    wxBookCtrlBase* book = GetBookCtrl();
    // Two pages need the toolbar callback, so it is copied; the hooks with a single user are
    // moved.
    m_pToolbars = new CCustomizeToolbarsPage(book, manager, layout, hooks.m_ToolbarChanged,
                                             std::move(hooks.m_ToolbarShowing));
    m_pCommands = new CCustomizeCommandsPage(book, commands, layout, hooks.m_ToolbarChanged, std::move(hooks.m_PlaceAt));
    m_pKeyboard = new CCustomizeKeyboardPage(book, commands, shortcuts, std::move(hooks.m_ShortcutsChanged));
    m_pOptions = new CCustomizeOptionsPage(book, options, std::move(hooks.m_OptionsChanged));
    m_pThemes = new CCustomizeThemePage(book, preferences, std::move(hooks.m_ApplyThemes));
    book->AddPage(m_pToolbars, "Toolbars", true);
    book->AddPage(m_pCommands, "Commands");
    book->AddPage(m_pKeyboard, "Keyboard");
    book->AddPage(m_pOptions, "Options");
    book->AddPage(m_pThemes, "Themes");
    LayoutDialog();
    // The size fitted to the pages becomes the smallest one, so resizing can't cut them off.
    SetMinSize(GetSize());
    CBookPageKeys::Bind(this);
    CHelpTopicBinding::Bind(this, kHelpTopic);
}

int CCustomizeDlg::ShowModal()
{
    // Watchers of modal dialogs (the end of the session's) see this one as any other.
    WX_HOOK_MODAL_DIALOG();
    // The toolkit's modal loop would hold the frame's toolbars too.
    wxGUIEventLoop loop;
    m_pModalLoop = &loop;
    m_bModal = true;
    Show();
    loop.Run();
    // The loop is a local of this call, so the pointer to it must not outlast it.
    m_pModalLoop = nullptr;
    m_bModal = false;
    Hide();
    return GetReturnCode();
}

// Outside ShowModal there is no loop to leave and only the return code is kept.
void CCustomizeDlg::EndModal(int code)
{
    SetReturnCode(code);
    m_bModal = false;
    if (m_pModalLoop)
        m_pModalLoop->Exit(code);
}

bool CCustomizeDlg::Destroy()
{
    End();
    return wxPropertySheetDialog::Destroy();
}

CCustomizeDlg::~CCustomizeDlg()
{
    End();
}

// The callback is emptied before it is called, so the destructor after Destroy, or a call back
// into here, finds nothing left to run.
void CCustomizeDlg::End()
{
    if (auto ended = std::exchange(m_Ended, nullptr))
        ended();
}
