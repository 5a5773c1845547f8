#include "shell/ui/main_frame_services.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"
#include "shell/ui/main_frame.h"

#include <algorithm>

CMainFrameServices::CMainFrameServices(CMainFrame& frame) : m_Frame(frame) { SetFrameServices(this); }

CMainFrameServices::~CMainFrameServices()
{
    if (&FrameServices() == this)
        SetFrameServices(nullptr);
}

wxWindow* CMainFrameServices::GetFrameWindow() { return &m_Frame; }

bool CMainFrameServices::ShowTopic(const std::string& key) { return m_Frame.ShowTopic(key); }

bool CMainFrameServices::ShowActionHelp(const std::string& action) { return m_Frame.ShowActionHelp(action); }

void CMainFrameServices::ShowActionHelpInPane(const std::string& action) { m_Frame.Panes().ShowActionHelpInPane(action); }

wxTextCtrl* CMainFrameServices::GetQuickHelp() { return m_Frame.Bars().GetQuickHelp(); }

void CMainFrameServices::SetStatusText(const wxString& text) { m_Frame.SetStatusText(text); }

wxWindow* CMainFrameServices::GetPaneWindow(int paneId) { return m_Frame.Panes().GetPaneWindow(paneId); }

void CMainFrameServices::ShowOutputPane() { m_Frame.Panes().ShowPane(MainFramePane::kOutput, true); }

void CMainFrameServices::AppendOutputLine(const wxString& line) { m_Frame.Panes().AppendOutputLine(line); }

std::string CMainFrameServices::GetCommandText(int command)
{
    const CMainFrameCommand* found = m_Frame.GetCommands().Find(command);
    return found ? found->m_strText : std::string();
}

void CMainFrameServices::RunCommand(int command) { m_Frame.GetCommands().Run(command, m_Frame.GetCommandState()); }

void CMainFrameServices::InstallCommand(int command, std::function<void()> handler, std::function<bool()> enabled)
{
    m_Frame.GetCommands().Install(command, std::move(handler), std::move(enabled));
}

std::vector<IFrameServices::ShortcutKey> CMainFrameServices::GetShortcutKeys()
{
    std::vector<ShortcutKey> keys;
    for (const CShortcut& shortcut : m_Frame.Bars().GetShortcuts().GetShortcuts())
        keys.emplace_back(shortcut.m_nCommand, shortcut.m_strKey);
    return keys;
}

std::vector<std::string> CMainFrameServices::ShortcutKeysOf(int command) { return m_Frame.Bars().GetShortcuts().KeysOf(command); }

int CMainFrameServices::CommandOfShortcut(const std::string& key) { return m_Frame.Bars().GetShortcuts().CommandOf(key); }

void CMainFrameServices::ReplaceShortcuts(const std::vector<int>& commands, const std::vector<ShortcutKey>& keys)
{
    CShortcutTable& shortcuts = m_Frame.Bars().GetShortcuts();
    for (int command : commands) {
        for (const std::string& key : shortcuts.KeysOf(command))
            shortcuts.Remove(command, key);
    }
    for (const auto& [command, key] : keys) {
        if (std::find(commands.begin(), commands.end(), command) != commands.end())
            shortcuts.Assign(command, key);
    }
    m_Frame.Bars().OnShortcutsChanged();
}

bool CMainFrameServices::SaveModified() { return m_Frame.DocumentLife().SaveModified(); }

bool CMainFrameServices::OpenProject(const std::string& path) { return m_Frame.DocumentLife().OpenProject(path); }

int CMainFrameServices::RunDocumentJob(const std::function<int()>& work) { return m_Frame.Builds().RunDocumentJob(work); }

bool CMainFrameServices::IsDocumentJobRunning() { return m_Frame.Builds().IsDocumentJobRunning(); }

bool CMainFrameServices::IsBuildRunning() { return m_Frame.Builds().IsBuildRunning(); }

void CMainFrameServices::CallAfterDocumentJob(std::function<void()> call)
{
    m_Frame.Builds().CallAfterDocumentJob(std::move(call));
}

void CMainFrameServices::CallAfterFirstPaint(std::function<void()> call) { m_Frame.CallAfterFirstPaint(std::move(call)); }

void CMainFrameServices::BeginWizardBuild(std::function<void()> stop) { m_Frame.Builds().BeginWizardBuild(std::move(stop)); }

void CMainFrameServices::EndWizardBuild() { m_Frame.Builds().EndWizardBuild(); }

void CMainFrameServices::OpenWithDesktop(const std::filesystem::path& path, const std::string& kind)
{
    m_DesktopOpener.Open(path, kind);
}
