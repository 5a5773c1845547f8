/*
 * Gives a test a new, unmodified project document whose requests to the user and the main window
 * end in fakes. A test sets the answer members of a fake, calls the document, then reads the
 * counters and lists that the fake filled. The fakes are installed by scope members that live as
 * long as the fixture, while the environment, the application context and the document are made in
 * SetUp, in that order, and taken down in reverse. The script view is not installed by default: a
 * test that wants one hands it to the host.
 */
#pragma once
// A project document in a sandbox for tests: HOME and the XDG folders below a fresh temporary
// folder, the program's data files from the source tree, a fixed clock, and recording fakes of
// the notifier, the host, the script view, the script dialogs and the screen designer.
#include "tests/support/test_paths.h"
#include "../foundation/temp_tree.h"
#include "platform/ansi_text.h"
#include "foundation/app_context.h"
#include "foundation/clock.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/design_doc_host.h"
#include "project/script_view.h"
#include "project/screen_designer_hooks.h"
#include "project/screen_list_data.h"
#include "project/script_dialogs.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Tabs are (caption, script, text); the first tab selected after opening, as a view does.
class CFakeDesignView final : public IScriptView {
public:
    // The script is borrowed from its owner and must outlive the tab. The caption is a copy made
    // on opening that changes only through RenameScriptTab, so a rename that was not passed on to
    // the view can be seen.
    struct Tab {
        std::string caption;
        CQMEvent* script = nullptr;
        std::vector<uint32_t> bookmarks;
    };

    int GetScriptTabCount() const override { return static_cast<int>(m_aTabs.size()); }
    int GetSelectedScriptTab() const override { return m_nSelected; }
    // Takes any index unchecked; the getters answer an index outside the tabs with an empty value
    // or null.
    void SelectScriptTab(int index) override { m_nSelected = index; }
    std::string GetScriptTabCaption(int index) const override
    {
        return InRange(index) ? m_aTabs[static_cast<size_t>(index)].caption : std::string();
    }
    CQMEvent* GetScriptTabScript(int index) const override
    {
        return InRange(index) ? m_aTabs[static_cast<size_t>(index)].script : nullptr;
    }
    void OpenScriptTab(CQMEvent* script, int index) override
    {
        // Any index is accepted: with 3 tabs, 9 appends at 3 and -1 inserts at 0. The selected
        // index is left alone, even when the new tab goes in before it.
        index = std::clamp(index, 0, GetScriptTabCount());
        m_aTabs.insert(m_aTabs.begin() + index, Tab{script->m_strName, script, {}});
    }
    void CloseScriptTab(const CQMEvent* script) override
    {
        // Tabs are matched by the address of the script and not by name, so this also works after
        // the script was renamed. A script without a tab is ignored.
        int index = FindScript(script);
        if (index < 0)
            return;
        m_aTabs.erase(m_aTabs.begin() + index);
        // Moves the selection only when it would lie past the end. With 3 tabs and the last
        // selected, closing one selects index 1; closing the only tab gives -1, which means none.
        if (m_nSelected >= GetScriptTabCount())
            m_nSelected = GetScriptTabCount() - 1;
    }
    void RenameScriptTab(const CQMEvent* script) override
    {
        int index = FindScript(script);
        if (index >= 0)
            m_aTabs[static_cast<size_t>(index)].caption = script->m_strName;
    }
    int FindScript(const CQMEvent* script) const
    {
        for (size_t i = 0; i < m_aTabs.size(); ++i) {
            if (m_aTabs[i].script == script)
                return static_cast<int>(i);
        }
        return -1;
    }
    std::string GetScriptTabText(const std::string& name) const override
    {
        // Searches the captions without regard to case and takes the first match. The text comes
        // from the script itself, so changes made after opening are included.
        int index = Find(name);
        return index >= 0 && m_aTabs[static_cast<size_t>(index)].script
                   ? m_aTabs[static_cast<size_t>(index)].script->m_strScript.Get()
                   : std::string();
    }
    void CloseAllScriptTabs() override
    {
        m_aTabs.clear();
        m_nSelected = -1;
    }
    std::vector<uint32_t> GetEditorBookmarks(int index) const override
    {
        return InRange(index) ? m_aTabs[static_cast<size_t>(index)].bookmarks
                              : std::vector<uint32_t>();
    }
    void FocusActiveEditor() override { ++m_nFocusCalls; }
    void OnDocumentUpdated() override { ++m_nUpdates; }
    // Nothing is checked; the document is told that all scripts are in order, so that it carries
    // on.
    bool SyntaxCheckAllScripts() override { return true; }
    void SetUndoLimitAll(int levels) override { m_nUndoLimit = levels; }
    void ApplyDialogActionsPreference() override { ++m_nPreferenceApplies; }
    void ReloadActionTemplates() override { ++m_nActionReloads; }
    void OnShortcutsChanged() override {}

    // Opens a tab for every script of the list.
    void OpenAll(const std::vector<std::unique_ptr<CQMEvent>>& scripts)
    {
        for (const auto& script : scripts)
            OpenScriptTab(script.get(), GetScriptTabCount());
        // OpenScriptTab does not select anything, so the selection is set here, with -1 for an
        // empty list.
        m_nSelected = m_aTabs.empty() ? -1 : 0;
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const Tab& tab : m_aTabs)
            captions.push_back(tab.caption);
        return captions;
    }

    std::vector<Tab> m_aTabs;
    int m_nSelected = -1;
    int m_nFocusCalls = 0;
    int m_nUpdates = 0;
    // The value -1 shows that no limit was passed to the view.
    int m_nUndoLimit = -1;
    int m_nPreferenceApplies = 0;
    int m_nActionReloads = 0;

private:
    bool InRange(int index) const { return index >= 0 && index < GetScriptTabCount(); }
    int Find(const std::string& name) const
    {
        for (int i = 0; i < GetScriptTabCount(); ++i) {
            if (AnsiEqualNoCase(m_aTabs[static_cast<size_t>(i)].caption, name))
                return i;
        }
        return -1;
    }
};

// Stands in for the application around the document. The public members are either answers that a
// test sets beforehand or records of what the document asked for.
class CFakeDocHost final : public IDesignDocHost {
public:
    bool IsBuildMode() const override { return m_bBuildMode; }
    bool HasMainWindow() const override { return m_bMainWindow; }
    void SetStatusText(const std::string& text) override { m_aStatus.push_back(text); }
    void SetAutosaveTimer(int minutes) override { m_nAutosaveMinutes = minutes; }
    void AddToRecentFileList(const std::string& path) override { m_aRecent.push_back(path); }
    bool AskSaveAsPath(const std::string& initialFolder, std::string& path) override
    {
        // Recorded before the answer is looked at, so a test can check the proposed folder for a
        // cancelled dialog too.
        m_strAskedFolder = initialFolder;
        if (!m_saveAsAnswer)
            return false;
        path = *m_saveAsAnswer;
        return true;
    }
    IScriptView* GetDesignView() override { return m_pView; }

    bool m_bBuildMode = false;
    bool m_bMainWindow = false;
    // Not owned, and null until a test sets it, which stands for having no design view open.
    IScriptView* m_pView = nullptr;
    // Unset means that the user cancels: the call returns false and leaves the caller's path as it
    // was.
    std::optional<std::string> m_saveAsAnswer;
    std::string m_strAskedFolder;
    std::vector<std::string> m_aStatus;
    std::vector<std::string> m_aRecent;
    int m_nAutosaveMinutes = 0;
};

class CFakeScriptDialogs final : public IScriptDialogs {
public:
    bool AskNewScriptName(const std::string& proposal, std::string& name) override
    {
        m_strProposal = proposal;
        if (!m_answer)
            return false;
        // An empty answer accepts the proposal, as pressing OK without typing would.
        name = m_answer->empty() ? proposal : *m_answer;
        return true;
    }
    bool AskRenameScript(const std::string& current, std::string& name) override
    {
        m_strProposal = current;
        if (!m_answer)
            return false;
        // Unlike for a new script, an empty answer is passed on as an empty name, so a test can
        // see how the document takes it.
        name = *m_answer;
        return true;
    }
    bool OrganizeScripts(std::vector<std::unique_ptr<CQMEvent>>& scripts) override
    {
        if (!m_bOrganizeChanges)
            return false;
        // Reversing is a change of order that is easy to recognize. A list of fewer than two
        // scripts stays the same but is still reported as changed.
        std::reverse(scripts.begin(), scripts.end());
        return true;
    }

    // Unset: Cancel. Empty: OK with the proposal.
    std::optional<std::string> m_answer;
    // The name last offered by either dialog, recorded for cancelled ones too.
    std::string m_strProposal;
    bool m_bOrganizeChanges = false;
};

class CFakeScreenDesigner final : public IScreenDesignerHooks {
public:
    void ReloadScreenPanes(bool) override { ++m_nReloads; }
    void RunScreenPreview(std::vector<std::unique_ptr<CVYXScreenBase>>& screens, void*,
                          const std::string&) override
    {
        // Copies what the tests compare, since the screens belong to the caller and may be gone
        // afterwards. The two lists run in parallel: a screen without events adds an empty script,
        // and only the first event of a screen is recorded.
        ++m_nPreviews;
        for (const auto& screen : screens) {
            m_aPreviewedNames.push_back(screen->m_strName);
            m_aPreviewedScripts.push_back(screen->m_aEvents.empty() ? std::string()
                                                                    : screen->m_aEvents[0]->m_strScript.Get());
        }
    }
    void OnProjectThemeChanged() override { ++m_nThemeChanges; }
    int m_nReloads = 0;
    int m_nPreviews = 0;
    int m_nThemeChanges = 0;
    std::vector<std::string> m_aPreviewedNames;
    std::vector<std::string> m_aPreviewedScripts;
};

// 5 March 2007, 09:04:07 local time.
inline std::chrono::system_clock::time_point TestTime(int second = 7)
{
    // Years count from 1900 and months from 0, so 107 and 2 give March 2007. With -1 mktime works
    // out daylight saving itself, so the local time reads the same in any time zone. Seconds past
    // 59 carry over: 67 gives 09:05:07.
    std::tm local{};
    local.tm_year = 107;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 4;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Base for tests of the project document. Tests change the answers in the fakes as needed and may
// call MakeDocument again to start over.
class DesignDocTest : public TempTree {
protected:
    void SetUp() override
    {
        // Has to run first, because the folders below are made under m_root.
        TempTree::SetUp();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
            std::filesystem::create_directories(m_root / name);
            m_env.push_back(std::make_unique<CScopedEnv>(name, P(name)));
        }
        // Made after the variables are redirected, so that any folder looked up through them lies
        // in the sandbox.
        m_context = std::make_unique<CAppContext>();
        m_context->SetInstallFolder(TestSourceDir() + "/data");
        m_contextScope.emplace(m_context.get());
        MakeDocument();
    }
    void TearDown() override
    {
        // The document goes first, while the context is still in place. The scope ends before the
        // context it refers to is destroyed, and the temporary folders are removed last.
        m_doc.reset();
        m_contextScope.reset();
        m_context.reset();
        m_env.clear();
        TempTree::TearDown();
    }

    // A fresh document whose new projects get English as their only language.
    void MakeDocument()
    {
        // Destroys the old document before the new one is made, so that two never exist at once.
        m_doc.reset();
        m_doc = std::make_unique<CTestDesignDoc>();
        m_doc->Environment().Preferences().m_defaultLanguages = {"English"};
        m_doc->Environment().Preferences().m_strDefaultLang = "English";
        // The preferences have to be set before OnNewDocument, which takes the languages of the
        // new project from them.
        m_doc->Environment().Preferences().Save();
        // When this fails it leaves only this function; the caller goes on without the clean-up
        // below.
        ASSERT_TRUE(m_doc->OnNewDocument());
        // The tests lay out their own screens; a new project's default ones would be in the way.
        for (auto* lists :
             {&m_doc->ClientData().m_aScreenLists, &m_doc->ServerData().m_aScreenLists})
            for (auto& list : *lists)
                list->m_aScreens.clear();
        // Clearing the screens and the start of the project are not the test's doing, so the
        // modified flag and the messages recorded so far are reset.
        m_doc->SetModifiedFlag(false);
        m_notifier.m_shownMessages.clear();
    }

    // A screen of the custom kind with one event script, appended to a screen list.
    CVYXScreenBase& AddScreen(CScreenListData& list, const std::string& name,
                              const std::string& script = {})
    {
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(kScreenCustom);
        EXPECT_NE(screen, nullptr);
        screen->SetDocument(m_doc.get());
        screen->m_strName = name;
        if (!script.empty())
            screen->AddEvent("On Preload", "", script);
        // Also runs for an empty script, so an "On Preload" event that the new screen already has
        // is emptied and does not keep a default text.
        if (CQMEvent* event = screen->FindEvent("On Preload"))
            event->m_strScript = script;
        list.m_aScreens.push_back(std::move(screen));
        // Taken from the list because the local pointer was moved from. It stays valid when more
        // screens are added, since the list holds pointers, and ends when the screen is removed.
        return *list.m_aScreens.back();
    }
    // The first screen list of the client side; the document must have at least one.
    CScreenListData& ClientList() { return *m_doc->ClientData().m_aScreenLists.front(); }
    CScreenListData& ServerList() { return *m_doc->ServerData().m_aScreenLists.front(); }

    bool ShownWithCaption(const std::string& caption) const
    {
        return std::any_of(m_notifier.m_shownMessages.begin(), m_notifier.m_shownMessages.end(),
                           [&](const CRecordingNotifier::Message& m) { return m.caption == caption; });
    }

    std::vector<std::unique_ptr<CScopedEnv>> m_env;
    std::unique_ptr<CAppContext> m_context;
    // Optional, so that it can begin in SetUp once the context exists and end in TearDown before
    // the context does.
    std::optional<ScopedService<CAppContext>> m_contextScope;
    // Every question is answered Yes unless a test says otherwise.
    CRecordingNotifier m_notifier = [] {
        CRecordingNotifier notifier;
        notifier.m_standingAnswer = NotifyAnswer::Yes;
        return notifier;
    }();
    // Each scope is declared after the object it installs. Members are destroyed in reverse order,
    // so a service is withdrawn before its object goes; keep the pairs in this order.
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CFixedClock m_clock{TestTime()};
    ScopedService<const IClock> m_clockScope{m_clock};
    CFakeDocHost m_host;
    ScopedService<IDesignDocHost> m_hostScope{m_host};
    CFakeScriptDialogs m_dialogs;
    ScopedService<IScriptDialogs> m_dialogsScope{m_dialogs};
    CFakeScreenDesigner m_designer;
    ScopedService<IScreenDesignerHooks> m_designerScope{m_designer};
    std::unique_ptr<CDesignDoc> m_doc;
};
