// The Script menu's dialogs: New Script and Rename Script refuse names with the rules' messages
// and stay open; Organize Scripts moves the scripts themselves and keeps its place; the
// document reaches them through the installed script dialogs.
#include "foundation/app_context.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/server_file_data.h"
#include "screens/qm_event.h"
#include "scripting/ui/new_script_dlg.h"
#include "scripting/ui/organize_scripts_dlg.h"
#include "scripting/ui/rename_script_dlg.h"
#include "scripting/ui/wx_script_dialogs.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

// Mixes the built-in script names with an ordinary one, so a test can tell a reserved name from
// one that is merely taken.
const std::vector<std::string> kTaken = {"Client Script", "Setup", "Server Script", "Script 01"};

std::unique_ptr<CQMEvent> Script(const std::string& name)
{
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = name;
    return script;
}

// The open dialog of that kind, once it is on the screen.
template <class T>
T* OpenDialog()
{
    // The list of top-level windows also holds hidden ones, hence the check for being shown. On a
    // timeout this stays null and the caller has to test it. With several matches the last one
    // wins.
    T* found = nullptr;
    EXPECT_TRUE(UiTest::WaitFor([&] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsShown())
                found = dialog;
        }
        return found != nullptr;
    })) << "a shown dialog of the kind";
    return found;
}

// Gives each dialog a visible parent frame and records the messages it shows.
class ScriptDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Ravolin", wxPoint(40, 40), wxSize(700, 500));
        m_pFrame->Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame placed";
    }
    void TearDown() override
    {
        // Destroy puts off the deletion of a top-level window, so the queued events are run here
        // to remove it before the next test.
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    wxFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(ScriptDialogsTest, NewScriptRefusesANameAndStaysOpenUntilAFreeOne)
{
    // The dialog is not shown: PressOk runs the check directly and tells whether the name was
    // accepted.
    CNewScriptDlg dialog(m_pFrame, kTaken, "Script 02");
    EXPECT_EQ(dialog.GetTitle(), "New Script");
    EXPECT_EQ(dialog.GetNameBox()->GetValue(), "Script 02");
    // The second and third names differ from taken ones in case alone, so the comparison has to
    // ignore case.
    const struct {
        const char* typed;
        const char* caption;
    } refused[] = {{"", "Notice"}, {"server script", "Script Already Exists"}, {"SETUP", "Script Already Exists"}};
    for (const auto& row : refused) {
        SCOPED_TRACE(row.typed);
        // ChangeValue sets the text without sending a text event, so the refusal comes from
        // PressOk alone.
        dialog.GetNameBox()->ChangeValue(row.typed);
        EXPECT_FALSE(dialog.PressOk());
        // Stops here when nothing was shown, because back() on an empty vector is undefined.
        ASSERT_FALSE(m_Notifier.m_shownMessages.empty());
        EXPECT_EQ(m_Notifier.m_shownMessages.back().caption, row.caption);
    }
    EXPECT_EQ(m_Notifier.m_shownMessages[0].text, "Please enter a script name.");
    EXPECT_EQ(m_Notifier.m_shownMessages[1].text,
              "A script with that name already exists. Please choose a unique script name.");
    // The refused text is selected for typing over.
    long from = 0;
    long to = 0;
    dialog.GetNameBox()->GetSelection(&from, &to);
    // The last refused name was "SETUP", five characters, so a selection of 5 covers the whole
    // text.
    EXPECT_EQ(to - from, 5);
    dialog.GetNameBox()->ChangeValue("Checks");
    EXPECT_TRUE(dialog.PressOk());
    EXPECT_EQ(dialog.GetScriptName(), "Checks");
}

TEST_F(ScriptDialogsTest, RenameAcceptsItsOwnNameInOtherCaseAndRefusesReservedAndTakenNames)
{
    CRenameScriptDlg dialog(m_pFrame, kTaken, "Script 01");
    EXPECT_EQ(dialog.GetTitle(), "Rename Script");
    EXPECT_EQ(dialog.GetOldName(), "Script 01");
    for (const char* typed : {"CLIENT SCRIPT", "setup"}) {
        dialog.GetNameBox()->ChangeValue(typed);
        EXPECT_FALSE(dialog.PressOk()) << typed;
    }
    // One message for each refusal, so index 0 belongs to "CLIENT SCRIPT".
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 2u);
    EXPECT_EQ(m_Notifier.m_shownMessages[0].text, "That name is reserved. Please choose a unique script name.");
    // "Script 01" is in the taken list, yet it is the script's own old name and so must not count
    // as a clash. The new spelling is kept as typed.
    dialog.GetNameBox()->ChangeValue("SCRIPT 01");
    EXPECT_TRUE(dialog.PressOk());
    EXPECT_EQ(dialog.GetNewName(), "SCRIPT 01");
}

TEST_F(ScriptDialogsTest, OrganizeListsAllButServerScriptAndOkKeepsItFirst)
{
    // The dialog works on this list itself, so the new order is read from here after the dialog is
    // gone.
    COrganizeScriptsModel::ScriptList scripts;
    for (const char* name : {"Server Script", "Alpha", "Beta", "Gamma"})
        scripts.push_back(Script(name));
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    {
        COrganizeScriptsDlg dialog(m_pFrame, scripts, "Gamma");
        dialog.Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&dialog)) << "the dialog placed";
        wxListBox* list = dialog.GetList();
        // Four scripts give three rows, because Server Script is left out. Gamma is therefore row
        // 2, the last one, where moving down is disabled.
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(0), "Alpha");
        EXPECT_EQ(list->GetSelection(), 2);
        EXPECT_TRUE(dialog.GetUpButton()->IsEnabled());
        EXPECT_FALSE(dialog.GetDownButton()->IsEnabled());
        // Gamma starts at row 2: the first move gives Alpha, Gamma, Beta and the second Gamma,
        // Alpha, Beta. The selection travels with the script, and at row 0 the two buttons swap
        // their states.
        dialog.MoveUp();
        dialog.MoveUp();
        EXPECT_EQ(list->GetString(0), "Gamma");
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_FALSE(dialog.GetUpButton()->IsEnabled());
        EXPECT_TRUE(dialog.GetDownButton()->IsEnabled());
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        help.SetEventObject(dialog.FindWindow(wxID_HELP));
        dialog.FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(help);
        // A size set just before OK, to be found again by the second dialog below.
        dialog.SetSize(340, 380);
        dialog.Move(70, 60);
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&dialog)) << "the dialog placed";
        dialog.PressOk();
        EXPECT_TRUE(dialog.IsChanged());
    }
    EXPECT_EQ(topics, std::vector<std::string>{"ORGANIZE_SCRIPTS"});
    ASSERT_EQ(scripts.size(), 4u);
    // Server Script goes back to the front, so each row number is one less than the index in the
    // list: row 0 is scripts[1].
    EXPECT_EQ(scripts[0]->m_strName, "Server Script");
    EXPECT_EQ(scripts[1]->m_strName, "Gamma");
    EXPECT_EQ(scripts[3]->m_strName, "Beta");

    // Its size comes back under "OrganizeScriptsDlg".
    COrganizeScriptsDlg again(m_pFrame, scripts, "");
    EXPECT_EQ(again.GetSize(), wxSize(340, 380));
    // An empty name selects no row, and without a selection neither button has anything to move.
    EXPECT_EQ(again.GetList()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(again.GetUpButton()->IsEnabled());
    EXPECT_FALSE(again.GetDownButton()->IsEnabled());
}

TEST_F(ScriptDialogsTest, TheDocumentsScriptMenuAsksThroughTheInstalledDialogs)
{
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    CTestDesignDoc doc;
    doc.ServerData().m_aScripts.push_back(Script("Setup"));
    // The document and the parent window come through functions, so they are looked up when a
    // dialog is asked for.
    CWxScriptDialogs dialogs([&] { return &doc; }, [this] { return static_cast<wxWindow*>(m_pFrame); });
    // The dialog opens over the frame with the proposal; a taken name keeps it open.
    wxTheApp->CallAfter([&] {
        auto* dialog = OpenDialog<CNewScriptDlg>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetParent(), m_pFrame);
        EXPECT_EQ(dialog->GetNameBox()->GetValue(), "Script 01");
        dialog->GetNameBox()->ChangeValue("setup");
        EXPECT_FALSE(dialog->PressOk());
        dialog->GetNameBox()->ChangeValue("Checks");
        EXPECT_TRUE(dialog->PressOk());
    });
    std::string name;
    // Blocks in the modal loop, where the queued call above types the names. That call must be
    // queued first, and its references stay valid because this line does not return before the
    // dialog ends.
    ASSERT_TRUE(dialogs.AskNewScriptName("Script 01", name));
    EXPECT_EQ(name, "Checks");
    // The one message is the refusal of "setup", which clashes with the script added to the
    // document.
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);

    wxTheApp->CallAfter([&] {
        auto* dialog = OpenDialog<COrganizeScriptsDlg>();
        ASSERT_NE(dialog, nullptr);
        dialog->EndModal(wxID_CANCEL);
    });
    // Cancelling is reported as false.
    EXPECT_FALSE(dialogs.OrganizeScripts(doc.ServerData().m_aScripts));

    // Without a document the call must return false by itself: nothing is queued here that could
    // end a dialog.
    CWxScriptDialogs closed([] { return static_cast<CDesignDoc*>(nullptr); }, [] { return nullptr; });
    EXPECT_FALSE(closed.AskRenameScript("Setup", name));
}
