#pragma once
// The main frame's commands: the menu they sit in, their text and shortcut, the rule that enables
// them, and the handler that runs them. The windows build their menus, toolbars and shortcuts
// from this table and ask it, at idle time, which items are enabled.
//
// A command runs only through a handler installed for it. The subsystems that own a command
// (the script view, the settings sheets, ...) install theirs when they exist; until then the
// command stays disabled rather than doing nothing when chosen.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// When a command may run.
enum class ECommandRule {
    kAlways,
    kDocumentExists,     // a project is open
    kDocumentModified,   // the open project has unsaved changes
    kUserScriptActive,   // the active script tab is neither "Client Script" nor "Server Script"
    kHasPreviousScript,  // a script tab left of the active one
    kHasNextScript,      // a script tab right of the active one
};

// What the enabling rules look at; the frame fills it from the document at idle time.
struct CCommandState {
    bool m_bHasDocument = false;
    bool m_bBuildRunning = false; // a build or a document job holds the document
    bool m_bModified = false;
    bool m_bUserScriptActive = false;
    bool m_bHasPreviousScript = false;
    bool m_bHasNextScript = false;
};

struct CMainFrameCommand {
    int m_nID = 0;
    // The menu path, such as "Edit" or "Edit>Bookmarks"; empty for a command on no menu.
    std::string m_strMenu;
    // The menu text with its mnemonic ("&Open..."); empty for a separator (id 0).
    std::string m_strText;
    // The default shortcut in wx form ("Ctrl+O"), or empty.
    std::string m_strShortcut;
    // The status-line prompt and tooltip.
    std::string m_strHelp;
    ECommandRule m_eRule = ECommandRule::kAlways;
    // Reads or changes the project: off while a build runs, so that no window touches the
    // document the build thread works on.
    bool m_bTouchesDocument = false;
    // A check item (a pane toggle); the frame says whether it is checked.
    bool m_bCheck = false;
};

// One toolbar of the frame: its name and its commands in order, 0 for a separator.
struct CMainFrameToolbar {
    std::string m_strName;
    std::vector<int> m_aCommands;
};

class CMainFrameCommandTable {
public:
    CMainFrameCommandTable();

    // Every command and separator in menu order, then the commands on no menu.
    const std::vector<CMainFrameCommand>& GetCommands() const { return m_aCommands; }
    // The twelve toolbars in the order the frame docks them; only "Standard" starts shown.
    static const std::vector<CMainFrameToolbar>& GetToolbars();
    // The top-level menus in order, with their mnemonics ("&File").
    static const std::vector<std::string>& GetMenuTitles();

    // The command with this id, or null.
    const CMainFrameCommand* Find(int id) const;

    using Query = std::function<bool()>;
    // Installs (or with an empty function removes) the handler of a command, with the owner's
    // own answer to whether it may run now and, for a check item, whether it is checked.
    void Install(int id, std::function<void()> handler, Query enabled = {}, Query checked = {});
    using HelpQuery = std::function<std::string()>;
    // Installs (or with an empty function removes) the owner's prompt for a command, given while
    // the command's own would mislead (why it is off); an empty answer keeps the command's own.
    void InstallHelp(int id, HelpQuery help);
    // The command's prompt now, for a command with a help query installed; nothing otherwise.
    std::optional<std::string> GetHelp(int id) const;
    // The check query's answer; nothing when the command has none.
    std::optional<bool> IsChecked(int id) const;
    bool HasHandler(int id) const;
    // Runs the handler when the command is enabled in state; false when nothing ran.
    bool Run(int id, const CCommandState& state) const;
    using RunCheck = std::function<void(int id, const CCommandState& state)>;
    // Each Run first hands its command and state to this check (the frame's build controller
    // checks that the state came from it); an empty one removes it.
    void SetRunCheck(RunCheck check) { m_RunCheck = std::move(check); }
    // A command is enabled when it has a handler, its rule holds, it leaves the document alone or
    // no build runs, and its enable query (when installed) agrees. The Quick Scripts list's items
    // (kQuickScriptFirst to kQuickScriptLast) have no entry of their own: they follow the rule of
    // the Quick Scripts command.
    bool IsEnabled(int id, const CCommandState& state) const;

private:
    std::vector<CMainFrameCommand> m_aCommands;
    // Each command's place in m_aCommands, by id (the first, should an id repeat).
    std::unordered_map<int, size_t> m_Index;
    std::map<int, std::function<void()>> m_Handlers;
    std::map<int, Query> m_EnableQueries;
    std::map<int, Query> m_CheckQueries;
    std::map<int, HelpQuery> m_HelpQueries;
    RunCheck m_RunCheck;
};
