#include "scripting/ui/code_editor_context_menu.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/frame_services.h"
#include "project/code_template.h"
#include "project/code_template_list.h"
#include "scripting/editor_macro.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/wx_command_id.h"

#include <wx/menu.h>

using namespace MainFrameCommand;

namespace {

// Shortcut texts come from the frame's table, so the menu shows the keys that work. Menu items
// carry the toolkit's form of the command id (wx takes none from 0x7FFF up).
wxString LabelWithShortcut(int id, const wxString& text)
{
    wxString label = text;
    const std::vector<std::string> keys = FrameServices().ShortcutKeysOf(id);
    if (!keys.empty())
        label += "\t" + wxString::FromUTF8(keys.front());
    return label;
}

void AppendCommand(wxMenu& menu, int id, const wxString& text)
{
    menu.Append(WxIdOfCommand(id), LabelWithShortcut(id, text));
}

void AppendCheckCommand(wxMenu& menu, int id, const wxString& text, bool checked)
{
    menu.AppendCheckItem(WxIdOfCommand(id), LabelWithShortcut(id, text))->Check(checked);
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
    return CommandOfWxId(menuId);
}

wxMenu* CCodeEditorContextMenu::CreateBookmarksMenu() const
{
    auto* bookmarks = new wxMenu;
    AppendCommand(*bookmarks, kBookmarkToggle, "&Toggle Bookmark");
    AppendCommand(*bookmarks, kBookmarkClearAll, "&Clear All");
    AppendCommand(*bookmarks, kBookmarkFirst, "&First");
    AppendCommand(*bookmarks, kBookmarkPrevious, "&Previous");
    AppendCommand(*bookmarks, kBookmarkNext, "&Next");
    AppendCommand(*bookmarks, kBookmarkLast, "&Last");
    return bookmarks;
}

wxMenu* CCodeEditorContextMenu::CreateMacrosMenu() const
{
    auto* macros = new wxMenu;
    AppendCommand(*macros, kMacroRecord, m_State.m_bRecording ? "Stop &Recording" : "&Record Macro");
    for (int i = 0; i < CEditorMacro::kCount; ++i)
        AppendCommand(*macros, kMacroPlayFirst + i, wxString::Format("Play Macro %d", i + 1));
    return macros;
}

wxMenu* CCodeEditorContextMenu::CreateAdvancedMenu() const
{
    auto* advanced = new wxMenu;
    AppendCommand(*advanced, kSyntaxCheck, "&Syntax Check");
    AppendCheckCommand(*advanced, kDoubleClickEdit, "&Double-click Edit", m_State.m_IsChecked(kDoubleClickEdit));
    AppendCheckCommand(*advanced, kShowWhitespace, "Show &Whitespace", m_State.m_IsChecked(kShowWhitespace));
    AppendCommand(*advanced, 32799, "Make &Uppercase");
    AppendCommand(*advanced, 32800, "Make &Lowercase");
    AppendCommand(*advanced, kImportRegistryValues, "Import &Registry Values...");
    AppendCommand(*advanced, kImportRegFile, "Import .RE&G File...");
    AppendCommand(*advanced, kEditorImport, "&Import...");
    AppendCommand(*advanced, kEditorExport, "&Export...");
    AppendCommand(*advanced, kFilePrint, "&Print...");
    advanced->Enable(WxIdOfCommand(kImportRegistryValues), m_State.m_IsEnabled(kImportRegistryValues));
    return advanced;
}

std::unique_ptr<wxMenu> CCodeEditorContextMenu::Create() const
{
    auto made = std::make_unique<wxMenu>();
    wxMenu& menu = *made;
    AppendCommand(menu, kActionWizard, "Action &Wizard...");
    AppendCommand(menu, kEditAction, "&Edit Action...");
    auto* insert = new wxMenu;
    AppendCommand(*insert, kInsertVariable, "&Variable...");
    AppendCommand(*insert, kInsertFilePath, "&File Path...");
    AppendCommand(*insert, kInsertFolderPath, "F&older Path...");
    menu.AppendSubMenu(insert, "&Insert");
    if (m_State.m_pTemplates && !m_State.m_pTemplates->GetTemplates().empty()) {
        auto* scripts = new wxMenu;
        for (const auto& codeTemplate : m_State.m_pTemplates->GetTemplates())
            scripts->Append(codeTemplate->m_nCommandID,
                            LabelWithShortcut(codeTemplate->m_nCommandID, AnsiToWx(codeTemplate->m_strName)));
        menu.AppendSubMenu(scripts, "&Quick Scripts");
    }
    menu.AppendSeparator();
    AppendCommand(menu, kEditCut, "Cu&t");
    AppendCommand(menu, kEditCopy, "&Copy");
    AppendCommand(menu, kEditPaste, "&Paste");
    AppendCommand(menu, kEditDelete, "&Delete");
    AppendCommand(menu, kEditSelectAll, "Select &All");
    menu.AppendSeparator();
    AppendCommand(menu, kEditUndo, "&Undo");
    AppendCommand(menu, kEditRedo, "&Redo");
    menu.AppendSeparator();
    AppendCommand(menu, kEditFind, "&Find...");
    AppendCommand(menu, kEditReplace, "R&eplace...");
    menu.AppendSubMenu(CreateBookmarksMenu(), "&Bookmarks");
    menu.AppendSubMenu(CreateMacrosMenu(), "&Macros");
    menu.AppendSubMenu(CreateAdvancedMenu(), "A&dvanced");
    menu.AppendSeparator();
    AppendCommand(menu, kEditorSettings, "Editor &Settings...");
    for (int id : {kEditUndo, kEditRedo, kEditCut, kEditCopy, kEditPaste, kEditAction}) {
        if (wxMenuItem* found = menu.FindItem(WxIdOfCommand(id)))
            found->Enable(m_State.m_IsEnabled(id));
    }
    return made;
}
