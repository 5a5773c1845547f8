/*
 * Carries requests from the frame's windows to the controller that does the work: panes, bars,
 * builds or document life. Each method tests m_pFrame first, because a window may still call after
 * the frame has begun to go. Without a frame, some methods hand over to CNoFrameServices, while
 * the others do nothing or return null, false, zero or an empty value. The constructor installs
 * the object as the frame help, and FrameGoing withdraws it and clears the pointer.
 */
#include "shell/ui/main_frame_services.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"
#include "shell/ui/main_frame.h"

#include <algorithm>

// Runs inside the frame's own constructor, so the address is only stored and nothing is asked of
// the frame yet.
CMainFrameServices::CMainFrameServices(CMainFrame& frame) : m_pFrame(&frame) { SetFrameHelp(this); }

// Usually the frame's destructor has called FrameGoing already; a second call changes nothing.
CMainFrameServices::~CMainFrameServices() { FrameGoing(); }

void CMainFrameServices::FrameGoing()
{
    // If frame B was made after frame A, B's services are the installed ones when A goes, and the
    // test leaves them in place.
    if (&FrameHelp() == static_cast<IFrameHelp*>(this))
        SetFrameHelp(nullptr);
    m_pFrame = nullptr;
}

wxWindow* CMainFrameServices::GetFrameWindow() { return m_pFrame; }

bool CMainFrameServices::ShowTopic(const std::string& key)
{
    return m_pFrame ? m_pFrame->ShowTopic(key) : CNoFrameServices::ShowTopic(key);
}

bool CMainFrameServices::ShowActionHelp(const std::string& action)
{
    return m_pFrame ? m_pFrame->ShowActionHelp(action) : CNoFrameServices::ShowActionHelp(action);
}

void CMainFrameServices::ShowActionHelpInPane(const std::string& action)
{
    if (m_pFrame)
        m_pFrame->Panes().ShowActionHelpInPane(action);
}

wxTextCtrl* CMainFrameServices::GetQuickHelp() { return m_pFrame ? m_pFrame->Bars().GetQuickHelp() : nullptr; }

void CMainFrameServices::SetStatusText(const wxString& text)
{
    if (m_pFrame)
        m_pFrame->SetStatusText(text);
}

wxWindow* CMainFrameServices::GetPaneWindow(int paneId)
{
    return m_pFrame ? m_pFrame->Panes().GetPaneWindow(paneId) : nullptr;
}

void CMainFrameServices::ShowOutputPane()
{
    if (m_pFrame)
        m_pFrame->Panes().ShowPane(MainFramePane::kOutput, true);
}

void CMainFrameServices::AppendOutputLine(const wxString& line)
{
    if (m_pFrame)
        m_pFrame->Panes().AppendOutputLine(line);
}

std::string CMainFrameServices::GetCommandText(int command)
{
    // An unknown command and a missing frame both end as a null pointer here, and so as an empty
    // text.
    const CMainFrameCommand* found = m_pFrame ? m_pFrame->GetCommands().Find(command) : nullptr;
    return found ? found->m_strText : std::string();
}

void CMainFrameServices::RunCommand(int command)
{
    if (m_pFrame)
        m_pFrame->GetCommands().Run(command, m_pFrame->GetCommandState());
}

void CMainFrameServices::InstallCommand(int command, std::function<void()> handler, std::function<bool()> enabled)
{
    if (m_pFrame)
        m_pFrame->GetCommands().Install(command, std::move(handler), std::move(enabled));
}

std::vector<IFrameServices::ShortcutKey> CMainFrameServices::GetShortcutKeys()
{
    std::vector<ShortcutKey> keys;
    if (!m_pFrame)
        return keys;
    // Gives one entry per shortcut, so a command with two keys appears twice.
    for (const CShortcut& shortcut : m_pFrame->Bars().GetShortcuts().GetShortcuts())
        keys.emplace_back(shortcut.m_nCommand, shortcut.m_strKey);
    return keys;
}

std::vector<std::string> CMainFrameServices::ShortcutKeysOf(int command)
{
    return m_pFrame ? m_pFrame->Bars().GetShortcuts().KeysOf(command) : std::vector<std::string>{};
}

int CMainFrameServices::CommandOfShortcut(const std::string& key)
{
    return m_pFrame ? m_pFrame->Bars().GetShortcuts().CommandOf(key) : 0;
}

void CMainFrameServices::ReplaceShortcuts(const std::vector<int>& commands, const std::vector<ShortcutKey>& keys)
{
    if (!m_pFrame)
        return;
    CShortcutTable& shortcuts = m_pFrame->Bars().GetShortcuts();
    // All listed commands lose their keys before any key is assigned, so a key can move between
    // them. If command 10 holds Ctrl+K and the new list gives it to 11, it is free by the time 11
    // takes it.
    for (int command : commands) {
        for (const std::string& key : shortcuts.KeysOf(command))
            shortcuts.Remove(command, key);
    }
    for (const auto& [command, key] : keys) {
        // A pair for a command outside the list is passed over, since that command's old keys were
        // not cleared. A listed command without a pair ends up with no key.
        if (std::find(commands.begin(), commands.end(), command) != commands.end())
            shortcuts.Assign(command, key);
    }
    // Told once, after the whole table has changed, so the bars never see it half replaced.
    m_pFrame->Bars().OnShortcutsChanged();
}

bool CMainFrameServices::SaveModified()
{
    return m_pFrame ? m_pFrame->DocumentLife().SaveModified() : CNoFrameServices::SaveModified();
}

bool CMainFrameServices::OpenProject(const std::string& path)
{
    return m_pFrame ? m_pFrame->DocumentLife().OpenProject(path) : CNoFrameServices::OpenProject(path);
}

int CMainFrameServices::RunDocumentJob(const std::function<int()>& work)
{
    return m_pFrame ? m_pFrame->Builds().RunDocumentJob(work) : CNoFrameServices::RunDocumentJob(work);
}

bool CMainFrameServices::IsDocumentJobRunning() { return m_pFrame && m_pFrame->Builds().IsDocumentJobRunning(); }

bool CMainFrameServices::IsBuildRunning() { return m_pFrame && m_pFrame->Builds().IsBuildRunning(); }

void CMainFrameServices::CallAfterDocumentJob(std::function<void()> call)
{
    // Without a frame the call is still handed on, unlike an output line, which is dropped.
    if (m_pFrame)
        m_pFrame->Builds().CallAfterDocumentJob(std::move(call));
    else
        CNoFrameServices::CallAfterDocumentJob(std::move(call));
}

void CMainFrameServices::CallAfterFirstPaint(std::function<void()> call)
{
    if (m_pFrame)
        m_pFrame->CallAfterFirstPaint(std::move(call));
    else
        CNoFrameServices::CallAfterFirstPaint(std::move(call));
}

void CMainFrameServices::BeginWizardBuild(std::function<void()> stop)
{
    // Without a frame, stop is dropped and never called from here.
    if (m_pFrame)
        m_pFrame->Builds().BeginWizardBuild(std::move(stop));
}

void CMainFrameServices::EndWizardBuild()
{
    if (m_pFrame)
        m_pFrame->Builds().EndWizardBuild();
}
