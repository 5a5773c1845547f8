/*
 * Builds the menus from the answers in SState. Labels, check marks and availability are read once
 * while a menu is made, so a menu shows the state of that moment and has to be made again to show
 * a later one. Create puts the three sub-menu makers' results into the full menu, while a caller
 * may also show each alone. Command ids are translated on the way into an item and back by
 * CommandOfMenuId.
 */
#include "scripting/ui/code_editor_context_menu.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/code_template.h"
#include "project/code_template_list.h"
#include "scripting/editor_macro.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/wx_command_id.h"

#include <wx/menu.h>

using namespace MainFrameCommand;

namespace {

using SState = CCodeEditorContextMenu::SState;

// Shortcut texts come from the frame's table, so the menu shows the keys that work. Menu items
// carry the toolkit's form of the command id (wx takes none from 0x7FFF up).
wxString LabelWithShortcut(const SState& state, int id, const wxString& text)
{
    wxString label = text;
    // m_KeysOf may be left unset, and the label then stays plain. Of several keys the first is
    // shown: "&Undo" with the keys "Ctrl+Z" and "Alt+Back" becomes "&Undo", a tab and "Ctrl+Z". wx
    // takes the text after the tab as the item's shortcut.
    const std::vector<std::string> keys = state.m_KeysOf ? state.m_KeysOf(id) : std::vector<std::string>{};
    if (!keys.empty())
        label += "\t" + wxString::FromUTF8(keys.front());
    return label;
}

void AppendCommand(const SState& state, wxMenu& menu, int id, const wxString& text)
{
    menu.Append(WxIdOfCommand(id), LabelWithShortcut(state, id, text));
}

void AppendCheckCommand(const SState& state, wxMenu& menu, int id, const wxString& text, bool checked)
{
    // The item has to be a check item in the menu before its mark can be set, so Check comes after
    // the append.
    menu.AppendCheckItem(WxIdOfCommand(id), LabelWithShortcut(state, id, text))->Check(checked);
}

} // namespace

CCodeEditorContextMenu::CCodeEditorContextMenu(SState state) : m_State(std::move(state))
{
}

int CCodeEditorContextMenu::CommandOfMenuId(int menuId)
{
    // The code templates' commands lie below 0x7FFF and keep their numbers.
    if (menuId >= CQMCodeEditorWnd::kFirstTemplateCommand && menuId <= CQMCodeEditorWnd::kLastTemplateCommand)
        return menuId;
    // The other items were appended with WxIdOfCommand, and this turns the id back.
    return CommandOfWxId(menuId);
}

wxMenu* CCodeEditorContextMenu::CreateBookmarksMenu() const
{
    // Returned as a bare pointer: Create hands it on to the parent menu through AppendSubMenu, and
    // a caller that shows it alone must delete it.
    auto* bookmarks = new wxMenu;
    AppendCommand(m_State, *bookmarks, kBookmarkToggle, "&Toggle Bookmark");
    AppendCommand(m_State, *bookmarks, kBookmarkClearAll, "&Clear All");
    AppendCommand(m_State, *bookmarks, kBookmarkFirst, "&First");
    AppendCommand(m_State, *bookmarks, kBookmarkPrevious, "&Previous");
    AppendCommand(m_State, *bookmarks, kBookmarkNext, "&Next");
    AppendCommand(m_State, *bookmarks, kBookmarkLast, "&Last");
    return bookmarks;
}

wxMenu* CCodeEditorContextMenu::CreateMacrosMenu() const
{
    auto* macros = new wxMenu;
    // One command both starts and stops recording; only the label follows the state.
    AppendCommand(m_State, *macros, kMacroRecord, m_State.m_bRecording ? "Stop &Recording" : "&Record Macro");
    for (int i = 0; i < CEditorMacro::kCount; ++i)
        AppendCommand(m_State, *macros, kMacroPlayFirst + i, wxString::Format("Play Macro %d", i + 1));
    return macros;
}

wxMenu* CCodeEditorContextMenu::CreateAdvancedMenu() const
{
    auto* advanced = new wxMenu;
    AppendCommand(m_State, *advanced, kSyntaxCheck, "&Syntax Check");
    // m_IsChecked is called without a test, and so is m_IsEnabled below. Unlike m_KeysOf they must
    // be set, as calling an empty std::function throws.
    AppendCheckCommand(m_State, *advanced, kDoubleClickEdit, "&Double-click Edit", m_State.m_IsChecked(kDoubleClickEdit));
    AppendCheckCommand(m_State, *advanced, kShowWhitespace, "Show &Whitespace", m_State.m_IsChecked(kShowWhitespace));
    AppendCommand(m_State, *advanced, 32799, "Make &Uppercase");
    AppendCommand(m_State, *advanced, 32800, "Make &Lowercase");
    AppendCommand(m_State, *advanced, kImportRegistryValues, "Import &Registry Values...");
    AppendCommand(m_State, *advanced, kImportRegFile, "Import .RE&G File...");
    AppendCommand(m_State, *advanced, kEditorImport, "&Import...");
    AppendCommand(m_State, *advanced, kEditorExport, "&Export...");
    AppendCommand(m_State, *advanced, kFilePrint, "&Print...");
    // Set here and not in Create's loop, so that it also holds when the sub-menu is shown by
    // itself.
    advanced->Enable(WxIdOfCommand(kImportRegistryValues), m_State.m_IsEnabled(kImportRegistryValues));
    return advanced;
}

std::unique_ptr<wxMenu> CCodeEditorContextMenu::Create() const
{
    auto made = std::make_unique<wxMenu>();
    wxMenu& menu = *made;
    AppendCommand(m_State, menu, kActionWizard, "Action &Wizard...");
    AppendCommand(m_State, menu, kEditAction, "&Edit Action...");
    auto* insert = new wxMenu;
    AppendCommand(m_State, *insert, kInsertVariable, "&Variable...");
    AppendCommand(m_State, *insert, kInsertFilePath, "&File Path...");
    AppendCommand(m_State, *insert, kInsertFolderPath, "F&older Path...");
    menu.AppendSubMenu(insert, "&Insert");
    // Without templates the sub-menu is left out, not shown empty.
    if (m_State.m_pTemplates && !m_State.m_pTemplates->GetTemplates().empty()) {
        auto* scripts = new wxMenu;
        for (const auto& codeTemplate : m_State.m_pTemplates->GetTemplates())
            scripts->Append(codeTemplate->m_nCommandID,
                            LabelWithShortcut(m_State, codeTemplate->m_nCommandID, AnsiToWx(codeTemplate->m_strName)));
        menu.AppendSubMenu(scripts, "&Quick Scripts");
    }
    menu.AppendSeparator();
    AppendCommand(m_State, menu, kEditCut, "Cu&t");
    AppendCommand(m_State, menu, kEditCopy, "&Copy");
    AppendCommand(m_State, menu, kEditPaste, "&Paste");
    AppendCommand(m_State, menu, kEditDelete, "&Delete");
    AppendCommand(m_State, menu, kEditSelectAll, "Select &All");
    menu.AppendSeparator();
    AppendCommand(m_State, menu, kEditUndo, "&Undo");
    AppendCommand(m_State, menu, kEditRedo, "&Redo");
    menu.AppendSeparator();
    AppendCommand(m_State, menu, kEditFind, "&Find...");
    AppendCommand(m_State, menu, kEditReplace, "R&eplace...");
    menu.AppendSubMenu(CreateBookmarksMenu(), "&Bookmarks");
    menu.AppendSubMenu(CreateMacrosMenu(), "&Macros");
    menu.AppendSubMenu(CreateAdvancedMenu(), "A&dvanced");
    menu.AppendSeparator();
    AppendCommand(m_State, menu, kEditorSettings, "Editor &Settings...");
    // Runs after all items are in, since FindItem searches the finished menu. The commands not
    // listed here stay enabled, apart from the one that CreateAdvancedMenu sets.
    for (int id : {kEditUndo, kEditRedo, kEditCut, kEditCopy, kEditPaste, kEditAction}) {
        if (wxMenuItem* found = menu.FindItem(WxIdOfCommand(id)))
            found->Enable(m_State.m_IsEnabled(id));
    }
    return made;
}
