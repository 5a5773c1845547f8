/*
 * Holds the main frame's commands as one ordered list, which the constructor fills menu by menu
 * and indexes by id. Handlers, enable and check queries and help queries are installed afterwards,
 * each kind in a map of its own under the same ids. Run asks IsEnabled, which needs a listed
 * command, a handler, no running build if the command touches the document, a rule that holds for
 * the given state and, where a query is installed, its consent. The index stores positions in the
 * list, so entries must not be moved once it is built.
 */
#include "foundation/main_frame_command_table.h"

#include "foundation/main_frame_command_ids.h"

#include <string>

using namespace MainFrameCommand;

namespace {

// The last argument of Item. IsEnabled turns down a kDoc command while a build runs, whatever its
// rule and query say.
constexpr bool kDoc = true;  // touches the document
constexpr bool kFree = false; // leaves it alone
using R = ECommandRule;

// The menu argument is a menu's title without its ampersand. For a submenu, '>' and the submenu's
// own title follow, this time with the ampersand: "Edit>&Bookmarks". An empty menu puts the
// command on no menu, and an empty shortcut gives it no key.
CMainFrameCommand Item(int id, const char* menu, const char* text, const char* shortcut,
                       const char* help, ECommandRule rule, bool touchesDocument)
{
    CMainFrameCommand command;
    command.m_nID = id;
    command.m_strMenu = menu;
    command.m_strText = text;
    command.m_strShortcut = shortcut;
    command.m_strHelp = help;
    command.m_eRule = rule;
    command.m_bTouchesDocument = touchesDocument;
    return command;
}

// Takes and returns a copy, so it can wrap an Item call. The flag only marks the entry as one that
// can be ticked; whether it is ticked comes from the check query given to Install.
CMainFrameCommand CheckItem(CMainFrameCommand command)
{
    command.m_bCheck = true;
    return command;
}

// Sets the menu alone. The separator's place in the list is its place in that menu, so it has to
// be added between the entries it divides, with exactly their menu string.
CMainFrameCommand Separator(const char* menu)
{
    CMainFrameCommand command;
    command.m_strMenu = menu;
    return command;
}

// The View items that show or hide a part of the frame. They share the kAlways rule and leave the
// document alone, so neither a missing document nor a running build disables them.
CMainFrameCommand Toggle(int id, const char* text, const char* help)
{
    CMainFrameCommand command = Item(id, "View", text, "", help, R::kAlways, kFree);
    command.m_bCheck = true;
    return command;
}

void AddFileMenu(std::vector<CMainFrameCommand>& c)
{
    c.push_back(Item(kFileNew, "File", "&New Project", "Ctrl+N", "Create a new project", R::kAlways, kDoc));
    c.push_back(Item(kFileOpen, "File", "&Open...", "Ctrl+O", "Open an existing project", R::kAlways, kDoc));
    // The rule is tested before any installed query, so an unmodified document keeps Save disabled
    // even if its query would say yes.
    c.push_back(Item(kFileSave, "File", "&Save", "Ctrl+S", "Save the project", R::kDocumentModified, kDoc));
    c.push_back(Item(kFileSaveAs, "File", "Save &As...", "", "Save the project under a new name", R::kAlways, kDoc));
    c.push_back(Separator("File"));
    c.push_back(Item(kFilePrint, "File", "&Print...", "Ctrl+P", "Print the active script", R::kAlways, kDoc));
    c.push_back(Separator("File"));
    c.push_back(Item(kFileProperties, "File", "Propert&ies...", "", "Show the project file's properties", R::kDocumentExists, kDoc));
    c.push_back(Separator("File"));
    // The one entry of this menu that leaves the document alone, so a running build does not
    // disable it.
    c.push_back(Item(kAppExit, "File", "E&xit", "", "Quit the application", R::kAlways, kFree));
}

void AddEditMenu(std::vector<CMainFrameCommand>& c)
{
    c.push_back(Item(kEditUndo, "Edit", "&Undo", "Ctrl+Z", "Undo the last action", R::kAlways, kDoc));
    c.push_back(Item(kEditRedo, "Edit", "&Redo", "Ctrl+Y", "Redo the last undone action", R::kAlways, kDoc));
    c.push_back(Separator("Edit"));
    c.push_back(Item(kEditCut, "Edit", "Cu&t", "Ctrl+X", "Cut the selection", R::kAlways, kDoc));
    c.push_back(Item(kEditCopy, "Edit", "&Copy", "Ctrl+C", "Copy the selection", R::kAlways, kDoc));
    c.push_back(Item(kEditPaste, "Edit", "&Paste", "Ctrl+V", "Paste from the clipboard", R::kAlways, kDoc));
    c.push_back(Item(kEditDelete, "Edit", "&Delete", "Delete", "Delete the selection", R::kAlways, kDoc));
    c.push_back(Item(kEditSelectAll, "Edit", "Select &All", "Ctrl+A", "Select everything", R::kAlways, kDoc));
    c.push_back(Separator("Edit"));
    c.push_back(Item(kEditFind, "Edit", "&Find...", "Ctrl+F", "Find text", R::kAlways, kDoc));
    c.push_back(Item(kEditReplace, "Edit", "R&eplace...", "Ctrl+H", "Replace text", R::kAlways, kDoc));
    c.push_back(Separator("Edit"));
    // The submenu's entries and its separators share this one string; a separator added with plain
    // "Edit" would land in the parent menu instead.
    const char* bookmarks = "Edit>&Bookmarks";
    c.push_back(Item(kBookmarkToggle, bookmarks, "&Toggle Bookmark", "Ctrl+F3", "Toggle a bookmark", R::kAlways, kDoc));
    c.push_back(Item(kBookmarkClearAll, bookmarks, "&Clear All", "", "Clear every bookmark", R::kAlways, kDoc));
    c.push_back(Separator(bookmarks));
    c.push_back(Item(kBookmarkFirst, bookmarks, "&First", "", "Go to the first bookmark", R::kAlways, kDoc));
    c.push_back(Item(kBookmarkPrevious, bookmarks, "&Previous", "Shift+F3", "Go to the previous bookmark", R::kAlways, kDoc));
    c.push_back(Item(kBookmarkNext, bookmarks, "&Next", "F3", "Go to the next bookmark", R::kAlways, kDoc));
    c.push_back(Item(kBookmarkLast, bookmarks, "&Last", "", "Go to the last bookmark", R::kAlways, kDoc));
    const char* macros = "Edit>&Macros";
    c.push_back(Item(kMacroRecord, macros, "&Record", "Ctrl+Shift+R", "Record a macro", R::kAlways, kDoc));
    c.push_back(Separator(macros));
    static const char* const kPlay[] = {"Play Macro &1", "Play Macro &2", "Play Macro &3",
                                        "Play Macro &4", "Play Macro &5", "Play Macro &6",
                                        "Play Macro &7", "Play Macro &8", "Play Macro &9",
                                        "Play Macro 1&0"};
    // The ids run from 32788 to 32797, with i = 9 giving Play Macro 10. The next number, 32798, is
    // kShowWhitespace, so an eleventh macro would clash with it and, being added first, take its
    // place in the index.
    for (int i = 0; i < 10; ++i)
        c.push_back(Item(kMacroPlayFirst + i, macros, kPlay[i], "", "Play a recorded macro", R::kAlways, kDoc));
    const char* advanced = "Edit>Ad&vanced";
    c.push_back(Item(kSyntaxCheck, advanced, "&Syntax Check", "F12", "Check the script's syntax", R::kAlways, kDoc));
    c.push_back(Separator(advanced));
    c.push_back(CheckItem(Item(kDoubleClickEdit, advanced, "&Double-click Edit", "", "Edit actions by double-clicking", R::kAlways, kDoc)));
    c.push_back(CheckItem(Item(kShowWhitespace, advanced, "Show &Whitespace", "", "Show blanks and tabs", R::kAlways, kDoc)));
    c.push_back(Separator(advanced));
    c.push_back(Item(kImportRegistryValues, advanced, "Import &Registry Values...", "", "Import registry values into the script", R::kAlways, kDoc));
    c.push_back(Item(kImportRegFile, advanced, "Import .RE&G File...", "", "Import a .reg file into the script", R::kAlways, kDoc));
    c.push_back(Item(kEditorImport, advanced, "&Import...", "", "Import a text file into the script", R::kAlways, kDoc));
    c.push_back(Item(kEditorExport, advanced, "&Export...", "", "Export the script to a text file", R::kAlways, kDoc));
    c.push_back(Separator(advanced));
    c.push_back(Item(kEditorSettings, advanced, "Editor Se&ttings...", "Alt+Enter", "Change the editor's settings", R::kAlways, kFree));
    c.push_back(Separator("Edit"));
    c.push_back(Item(kEditPreferences, "Edit", "Pre&ferences...", "", "Change the environment's preferences", R::kAlways, kDoc));
}

// The kAlways rule lets all of these through without a document. A command that needs one has to
// say so through the enable query passed to Install.
void AddProjectMenu(std::vector<CMainFrameCommand>& c)
{
    c.push_back(Item(kProjectServers, "Project", "Ravolin &Servers...", "", "Edit the update servers", R::kAlways, kDoc));
    c.push_back(Item(kProjectSessionVariables, "Project", "Session &Variables...", "", "Edit the session variables", R::kAlways, kDoc));
    c.push_back(Item(kProjectTheme, "Project", "&Theme...", "", "Choose the project's theme", R::kAlways, kDoc));
    c.push_back(Item(kProjectOptions, "Project", "&Options...", "", "Edit the project's options", R::kAlways, kDoc));
    c.push_back(Item(kProjectAdvanced, "Project", "&Advanced", "", "Edit the advanced settings", R::kAlways, kDoc));
    c.push_back(Separator("Project"));
    c.push_back(Item(kProjectPlugins, "Project", "&Plugins...", "", "Edit the action plug-ins", R::kAlways, kDoc));
    c.push_back(Item(kProjectIncludes, "Project", "&Includes...", "", "Edit the global include scripts", R::kAlways, kDoc));
    c.push_back(Separator("Project"));
    c.push_back(Item(kProjectLanguages, "Project", "&Languages...", "", "Edit the project's languages", R::kAlways, kDoc));
}

void AddScriptMenu(std::vector<CMainFrameCommand>& c)
{
    c.push_back(Item(kActionWizard, "Script", "Action &Wizard...", "Ctrl+W", "Insert an action", R::kAlways, kDoc));
    c.push_back(Item(kEditAction, "Script", "&Edit Action...", "Ctrl+E", "Edit the action at the caret", R::kAlways, kDoc));
    // This entry also stands for the templates numbered kQuickScriptFirst to kQuickScriptLast:
    // IsEnabled judges each of them by the rule and document flag given here, so a change to
    // either reaches them all.
    c.push_back(Item(kQuickScripts, "Script>&Quick Scripts", "Quick scripts", "", "Insert a script template", R::kAlways, kDoc));
    const char* insert = "Script>&Insert";
    c.push_back(Item(kInsertVariable, insert, "&Variable...", "Ctrl+B", "Insert a variable", R::kAlways, kDoc));
    c.push_back(Item(kInsertFilePath, insert, "&File Path...", "Ctrl+I", "Insert a file path", R::kAlways, kDoc));
    c.push_back(Item(kInsertFolderPath, insert, "F&older Path...", "Ctrl+D", "Insert a folder path", R::kAlways, kDoc));
    c.push_back(Separator("Script"));
    c.push_back(Item(kScriptNew, "Script", "&New", "", "Add a new script", R::kDocumentExists, kDoc));
    // Remove and Rename need a user script to be the active one; the other entries of this group
    // need only a document.
    c.push_back(Item(kScriptRemove, "Script", "&Remove", "", "Remove the active script", R::kUserScriptActive, kDoc));
    c.push_back(Item(kScriptRename, "Script", "Re&name...", "", "Rename the active script", R::kUserScriptActive, kDoc));
    c.push_back(Item(kScriptDuplicate, "Script", "&Duplicate", "", "Duplicate the active script", R::kDocumentExists, kDoc));
    c.push_back(Item(kScriptOrganize, "Script", "&Organize...", "", "Reorder the scripts", R::kDocumentExists, kDoc));
}

// The screens panes' commands besides Rename, on no menu: the pane that has the focus runs them.
void AddScreensPaneCommands(std::vector<CMainFrameCommand>& c)
{
    // These are listed although no menu shows them, because IsEnabled refuses an id that has no
    // entry, even when a handler is installed for it.
    c.push_back(Item(kScreensAdd, "", "Add...", "", "Add a screen from the Screen Gallery", R::kAlways, kDoc));
    c.push_back(Item(kScreensRemove, "", "Remove", "", "Remove the selected screens and screen lists", R::kAlways, kDoc));
    c.push_back(Item(kScreensProperties, "", "Properties", "", "Edit the selected screen", R::kAlways, kDoc));
    c.push_back(Item(kScreensAddToGallery, "", "Add to Gallery...", "", "Add the selected screen to the Screen Gallery", R::kAlways, kDoc));
    c.push_back(Item(kScreensDeselectAll, "", "Deselect All", "", "Deselect every screen and screen list", R::kAlways, kDoc));
    c.push_back(Item(kScreensImportLanguage, "", "Import Language...", "", "Import one language of the selected screen", R::kAlways, kDoc));
}

void AddPublishViewToolsHelp(std::vector<CMainFrameCommand>& c)
{
    c.push_back(Item(kPublishBuild, "Publish", "&Build...", "F7", "Build the project", R::kAlways, kDoc));
    c.push_back(Item(kPublishSettings, "Publish", "&Settings...", "", "Edit the build settings", R::kAlways, kDoc));

    c.push_back(Item(kViewCustomize, "View>&Toolbars", "&Customize...", "", "Customize the toolbars and shortcuts", R::kAlways, kFree));
    c.push_back(Toggle(kViewStatusBar, "&Status Bar", "Show or hide the status bar"));
    c.push_back(Separator("View"));
    c.push_back(Toggle(kViewClientScreens, "&Client Screens", "Show or hide the client screens"));
    c.push_back(Toggle(kViewServerScreens, "Se&rver Screens", "Show or hide the server screens"));
    c.push_back(Toggle(kViewScreenPreview, "Screen &Preview", "Show or hide the screen preview"));
    c.push_back(Toggle(kViewHelp, "&Help", "Show or hide the help pane"));
    c.push_back(Toggle(kViewMessages, "&Messages", "Show or hide the output messages"));
    c.push_back(Separator("View"));
    c.push_back(Item(kViewPreviousScript, "View", "Pre&vious Script", "Shift+F6", "Go to the script tab on the left", R::kHasPreviousScript, kDoc));
    c.push_back(Item(kViewNextScript, "View", "&Next Script", "F6", "Go to the script tab on the right", R::kHasNextScript, kDoc));

    c.push_back(Item(kCalculateCrc, "Tools", "Calculate &CRC...", "", "Calculate a file's CRC value", R::kDocumentExists, kDoc));
    c.push_back(Item(kCalculateMd5, "Tools", "Calculate &MD5...", "", "Calculate a file's MD5 value", R::kDocumentExists, kDoc));
    c.push_back(Item(kGetFileVersion, "Tools", "Get File &Version...", "", "Read a file's version", R::kDocumentExists, kDoc));
    c.push_back(Separator("Tools"));
    c.push_back(Item(kRunScriptEditor, "Tools", "&QMScriptEditor...", "", "Start the script editor", R::kAlways, kFree));
    // The same command as under Edit>Advanced, with another mnemonic. Find returns the Edit entry,
    // which was added first, so this one's rule and document flag are never consulted; keep the
    // two alike.
    c.push_back(Item(kEditorSettings, "Tools", "&Editor Settings...", "Alt+Enter", "Change the editor's settings", R::kAlways, kFree));
    c.push_back(Separator("Tools"));
    // Customize under View>Toolbars has the same text and help but an id of its own, so each of
    // the two needs its own Install call.
    c.push_back(Item(kToolsCustomize, "Tools", "C&ustomize...", "", "Customize the toolbars and shortcuts", R::kAlways, kFree));

    c.push_back(Item(kHelpContents, "Help", "Ravolin &Help", "F1", "Show the help contents", R::kAlways, kFree));
    c.push_back(Item(kUsersGuide, "Help", "Ravolin &User's Guide", "", "Open the user's guide", R::kAlways, kFree));
    c.push_back(Item(kWhatsNew, "Help", "&What's New?", "", "What is new in this version", R::kAlways, kFree));
    c.push_back(Separator("Help"));
    c.push_back(Item(kCheckForUpdate, "Help", "&Check for Update", "", "Check for a newer version of Ravolin", R::kAlways, kFree));
    c.push_back(Separator("Help"));
    c.push_back(Item(kAbout, "Help", "&About Ravolin...", "", "Show the program's version", R::kDocumentExists, kFree));

    // On no menu: the toolbars' Quick Scripts button, the "Script Help" bar, the screens pane's
    // Rename.
    c.push_back(Item(kQuickScriptsButton, "", "Quick Scripts", "", "Insert a script template", R::kAlways, kDoc));
    c.push_back(Item(kViewHelpFile, "", "View Help File", "", "Show the help of the action at the caret", R::kAlways, kFree));
    c.push_back(Item(kScreensRename, "", "Rename", "F2", "Rename the selected screen", R::kAlways, kDoc));
    AddScreensPaneCommands(c);
}

// On no menu: the commands that the list pages answer, from their buttons, context menus and the
// keys pressed in their lists (Move Up and Move Down also move a focused screens pane's item).
// Properties has no key: Ctrl+P is Print.
void AddListCommands(std::vector<CMainFrameCommand>& c)
{
    // The list menus take Undo, Redo, Cut, Copy, Paste, Delete and Select All from the Edit menu's
    // ids, so just the commands that the Edit menu lacks are added here.
    c.push_back(Item(kListAdd, "", "&Add...", "Insert", "Add an item to the list", R::kAlways, kDoc));
    c.push_back(Item(kListMoveUp, "", "&Move Up", "Alt+Up", "Move the selected item up", R::kAlways, kDoc));
    c.push_back(Item(kListMoveDown, "", "Move Dow&n", "Alt+Down", "Move the selected item down", R::kAlways, kDoc));
    c.push_back(Item(kListProperties, "", "Pr&operties", "", "Edit the selected item", R::kAlways, kDoc));
}

// Every rule except kAlways also asks for a document, so a modified or script flag left set after
// the document is gone cannot enable anything.
bool RuleHolds(ECommandRule rule, const CCommandState& state)
{
    switch (rule) {
    case ECommandRule::kAlways: return true;
    case ECommandRule::kDocumentExists: return state.m_bHasDocument;
    case ECommandRule::kDocumentModified: return state.m_bHasDocument && state.m_bModified;
    case ECommandRule::kUserScriptActive: return state.m_bHasDocument && state.m_bUserScriptActive;
    case ECommandRule::kHasPreviousScript: return state.m_bHasDocument && state.m_bHasPreviousScript;
    case ECommandRule::kHasNextScript: return state.m_bHasDocument && state.m_bHasNextScript;
    }
    // Reached by a value without a case, which is refused rather than allowed. As the switch has
    // no default label, compilers can warn about an enumerator that was forgotten.
    return false;
}

} // namespace

CMainFrameCommandTable::CMainFrameCommandTable()
{
    // The order of these calls matters for an id that is listed twice, as the index keeps its
    // first entry.
    AddFileMenu(m_aCommands);
    AddEditMenu(m_aCommands);
    AddProjectMenu(m_aCommands);
    AddScriptMenu(m_aCommands);
    AddPublishViewToolsHelp(m_aCommands);
    AddListCommands(m_aCommands);
    // Looked up for every menu item and tool at every update of the frame.
    for (size_t i = 0; i < m_aCommands.size(); ++i) {
        // Entries with id 0 stay out, so Find(0) gives null. emplace leaves an existing key alone:
        // kEditorSettings keeps the position of its Edit entry when the Tools one comes by.
        // Positions, unlike pointers, also stay right when the list is copied together with the
        // index.
        if (m_aCommands[i].m_nID != 0)
            m_Index.emplace(m_aCommands[i].m_nID, i);
    }
}

// The entries name their menus without the ampersand, so it has to be removed before comparing:
// "P&ublish" here is "Publish" there.
const std::vector<std::string>& CMainFrameCommandTable::GetMenuTitles()
{
    static const std::vector<std::string> titles = {"&File",    "&Edit", "&Project", "&Script",
                                                    "P&ublish", "&View", "&Tools",   "&Help"};
    return titles;
}

const std::vector<CMainFrameToolbar>& CMainFrameCommandTable::GetToolbars()
{
    // A 0 parts two groups and is no command. The Standard bar uses kQuickScriptsButton, not the
    // menu's kQuickScripts, so the button has its own entry and needs its own handler.
    static const std::vector<CMainFrameToolbar> toolbars = {
        {"Standard",
         {kFileNew, kFileOpen, kFileSave, kFilePrint, 0, kEditCut, kEditCopy, kEditPaste, 0,
          kEditUndo, kEditRedo, 0, kProjectServers, kProjectSessionVariables, kProjectTheme,
          kProjectOptions, kProjectAdvanced, 0, kProjectPlugins, kProjectIncludes, 0,
          kActionWizard, kEditAction, kQuickScriptsButton, 0, kPublishBuild, 0, kHelpContents,
          kUsersGuide, kAbout}},
        {"File", {kFileNew, kFileOpen, kFileSave, kFilePrint}},
        {"Edit", {kEditUndo, kEditRedo, 0, kEditCut, kEditCopy, kEditPaste, kEditDelete, 0, kEditFind, kEditReplace}},
        {"Bookmarks", {kBookmarkToggle, kBookmarkClearAll, 0, kBookmarkFirst, kBookmarkPrevious, kBookmarkNext, kBookmarkLast}},
        {"Macros", {kMacroRecord, kMacroPlayFirst, kMacroPlayFirst + 1, kMacroPlayFirst + 2,
                    kMacroPlayFirst + 3, kMacroPlayFirst + 4, kMacroPlayFirst + 5, kMacroPlayFirst + 6,
                    kMacroPlayFirst + 7, kMacroPlayFirst + 8, kMacroPlayFirst + 9}},
        {"Project", {kProjectServers, kProjectSessionVariables, kProjectTheme, kProjectOptions,
                     kProjectAdvanced, 0, kProjectPlugins, kProjectIncludes, 0, kProjectLanguages}},
        {"Script", {kActionWizard, kEditAction, 0, kScriptNew, kScriptRemove}},
        {"Publish", {kPublishBuild}},
        {"View", {kViewPreviousScript, kViewNextScript}},
        {"Tools", {kCalculateCrc, kCalculateMd5, kGetFileVersion, kRunScriptEditor, kEditorSettings}},
        {"Help", {kHelpContents, kUsersGuide, kCheckForUpdate, kAbout}},
        {"Script Help", {kQuickHelpEdit, kViewHelpFile}},
    };
    return toolbars;
}

// Gives null for an id that is not listed, which includes the single template ids such as 20003.
// The pointer leads into the table's own list, so it must not outlive the table.
const CMainFrameCommand* CMainFrameCommandTable::Find(int id) const
{
    const auto found = m_Index.find(id);
    return found == m_Index.end() ? nullptr : &m_aCommands[found->second];
}

// Replaces whatever the id had before. An empty handler withdraws the command, and queries passed
// along with it are dropped. The id is not checked against the list, so a handler for an unlisted
// id is stored, but IsEnabled will refuse it unless it lies in the template range. Help queries
// are left as they are.
void CMainFrameCommandTable::Install(int id, std::function<void()> handler, Query enabled, Query checked)
{
    // Cleared first, so that a new handler installed without queries does not inherit those of the
    // old one.
    m_EnableQueries.erase(id);
    m_CheckQueries.erase(id);
    if (!handler) {
        m_Handlers.erase(id);
        return;
    }
    m_Handlers[id] = std::move(handler);
    if (enabled)
        m_EnableQueries[id] = std::move(enabled);
    if (checked)
        m_CheckQueries[id] = std::move(checked);
}

// No value means that no check query is installed, which is not the same as unchecked. The answer
// does not depend on IsEnabled, so a disabled item can still be ticked.
std::optional<bool> CMainFrameCommandTable::IsChecked(int id) const
{
    auto found = m_CheckQueries.find(id);
    if (found == m_CheckQueries.end())
        return std::nullopt;
    return found->second();
}

// Kept apart from Install, so help can be given for a command without a handler and stays when the
// handler is withdrawn. An empty function removes it.
void CMainFrameCommandTable::InstallHelp(int id, HelpQuery help)
{
    if (help)
        m_HelpQueries[id] = std::move(help);
    else
        m_HelpQueries.erase(id);
}

// The list's help text is only a fallback for a query that returns nothing. If the query of
// kFileSave returns "", the result is "Save the project"; with no query installed there is no
// value at all, and the caller has to turn to the entry itself.
std::optional<std::string> CMainFrameCommandTable::GetHelp(int id) const
{
    const auto query = m_HelpQueries.find(id);
    if (query == m_HelpQueries.end())
        return std::nullopt;
    const std::string help = query->second();
    if (!help.empty())
        return help;
    const CMainFrameCommand* command = Find(id);
    // A help query may be installed for an id that is not listed; with no text from either side
    // the result is an empty string, not a missing value.
    return command ? command->m_strHelp : std::string();
}

bool CMainFrameCommandTable::HasHandler(int id) const
{
    return m_Handlers.count(id) != 0;
}

// The tests run from the fixed facts to the installed query, and the first that fails decides.
bool CMainFrameCommandTable::IsEnabled(int id, const CCommandState& state) const
{
    // Template ids have no entries of their own: 20003 borrows the entry of kQuickScripts.
    const bool quickScript = id >= kQuickScriptFirst && id <= kQuickScriptLast;
    const CMainFrameCommand* command = Find(quickScript ? kQuickScripts : id);
    // The handler is looked up under the id itself, not the borrowed one, so a handler for
    // kQuickScripts alone does not enable 20003.
    if (!command || !HasHandler(id))
        return false;
    if (command->m_bTouchesDocument && state.m_bBuildRunning)
        return false;
    if (!RuleHolds(command->m_eRule, state))
        return false;
    // Asked last, so a query can count on its command's rule holding for the given state; under
    // kAlways that promises nothing about a document. Without a query the rule's answer stands.
    auto query = m_EnableQueries.find(id);
    return query == m_EnableQueries.end() || query->second();
}

// Returns true when the handler was called, which says nothing about whether its work succeeded.
bool CMainFrameCommandTable::Run(int id, const CCommandState& state) const
{
    // Called before the enabled test, so it also sees the commands that are then refused.
    if (m_RunCheck)
        m_RunCheck(id, state);
    // Tested again at the moment of running, so a key or a call that bypasses a greyed menu item
    // is refused as well.
    if (!IsEnabled(id, state))
        return false;
    // at() would throw for a missing handler, but IsEnabled has just required one under this same
    // id. A handler must not install or withdraw its own id, as that would destroy the function
    // while it runs.
    m_Handlers.at(id)();
    return true;
}
