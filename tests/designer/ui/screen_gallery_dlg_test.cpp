// The screen gallery and the language files of a screen, reached from a screens pane as a person
// does: Add to Gallery, then Add from the Screen Gallery; Export Language, then Import Language.
#include "app/screen_preview_window_services.h"
#include "designer/screen_language_exporter.h"
#include "designer/ui/add_to_gallery_dlg.h"
#include "designer/ui/screen_gallery_dlg.h"
#include "designer/ui/screen_list_tree.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_preview_static.h"
#include "designer/ui/wx_screen_designer_hooks.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/app_context.h"
#include "foundation/clipboard.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_model_kinds.h"
#include "screens/ui/wx_text_measurer.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/help_topic_binding.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <map>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

// Answers each modal dialog that opens: the action runs inside its loop and gives its result.
class CGalleryModalAnswer : public wxModalDialogHook {
public:
    // The hook works from construction to destruction and sees every modal dialog opened in that
    // time, so its scope decides which dialogs it answers.
    explicit CGalleryModalAnswer(std::function<int(wxDialog*)> act) : m_act(std::move(act)) { Register(); }
    ~CGalleryModalAnswer() override { Unregister(); }
    int m_nOpened = 0;

protected:
    // Called before the dialog's modal loop starts. Returning wxID_NONE lets the dialog open as
    // usual; another value would become the result of ShowModal without the dialog being shown.
    int Enter(wxDialog* dialog) override
    {
        ++m_nOpened;
        // Queued, because EndModal needs a running modal loop. The action runs first and its
        // return value ends the dialog, so the hook must live until ShowModal returns.
        dialog->CallAfter([this, dialog] { dialog->EndModal(m_act(dialog)); });
        return wxID_NONE;
    }
    // Pure virtual in the base class, so it must be defined even with nothing to do.
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_act;
};

// Every file below the folder with its time of last change.
std::map<std::string, fs::file_time_type> FilesBelow(const fs::path& folder)
{
    // The map sorts by path, so two snapshots compare equal whatever order the folder is read in.
    // An added, removed or rewritten entry makes them differ; folders are entries too.
    std::map<std::string, fs::file_time_type> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.last_write_time();
    return files;
}

// Works on a copy of the sample project and a scratch data folder, and compares the program's own
// data folder before and after each test to show that nothing was written there.
class ScreenGalleryDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp.Path() / "project",
                 fs::copy_options::recursive);
        // Taken before the document is opened, so a change caused by opening it would be found as
        // well.
        m_ProgramFiles = FilesBelow(TestSourceDir() + "/data");
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_Temp.Path() / "project" / "Sample Product.rv2").string()));
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Screens", wxDefaultPosition, wxSize(320, 420));
        m_pPane = new CScreenManagerWnd(m_pFrame, m_pDoc.get(), CScreenPanelModel::kClientPane, m_NoFrame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pPane, 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        m_pPane->Reload();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the pane's frame placed";
        m_Help = [this](const std::string& key) {
            m_aTopics.push_back(key);
            return true;
        };
        // The scope refers to the handler, so it can only be made once the handler is assigned.
        // That is why it is an optional filled here and emptied first in TearDown.
        m_HelpScope.emplace(m_Help);
    }

    void TearDown() override
    {
        m_HelpScope.reset();
        m_pDoc->SetModifiedFlag(false);
        // A failed open ends SetUp before the frame is made, and TearDown still runs then.
        if (m_pFrame)
            m_pFrame->Destroy();
        // The frame is deleted from the event loop. Its pane was given the document, so the
        // deletion has to happen before the document is released.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the frame's destruction handled";
        m_pDoc.reset();
        EXPECT_EQ(FilesBelow(TestSourceDir() + "/data"), m_ProgramFiles) << "a file changed in the program folder";
    }

    CVYXScreenBase& SelectFirstScreen()
    {
        // Needs a project whose first list has a screen, since front() on an empty container is
        // undefined.
        CScreenListData* list = m_pPane->GetModel().GetCollection()->front().get();
        CVYXScreenBase* screen = list->m_aScreens.front().get();
        // Sets the selection in the model without a click, so the commands that depend on a
        // selected screen can run at once.
        m_pPane->GetModel().SetSelection({{list, screen}}, {list, screen});
        return *screen;
    }

    // Lies below the folder that m_DataHome sets as XDG_DATA_HOME, so the user's real gallery is
    // left alone.
    std::string UserGallery() const { return (m_Temp.Path() / "data-home/Quillmere/Ravolin/3.0/Screens").string(); }

    // Declared first because the next member takes its path from it, and so that the folder
    // outlasts the members below.
    CScratchFolder m_Temp{"screen_gallery_dlg"};
    CScopedEnv m_DataHome{"XDG_DATA_HOME", (m_Temp.Path() / "data-home").string()};
    CRecordingNotifier m_Notifier = [] {
        CRecordingNotifier notifier;
        notifier.m_standingAnswer = NotifyAnswer::Yes;
        return notifier;
    }();
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CMemoryClipboard m_Clipboard;
    ScopedService<IClipboard> m_ClipboardScope{m_Clipboard};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    // The function returns a member declared further down, so the hooks must not call it until the
    // fixture is fully constructed.
    CWxScreenDesignerHooks m_Hooks{[this]() -> IFrameServices& { return m_NoFrame; }};
    ScopedService<IScreenDesignerHooks> m_HooksScope{m_Hooks};
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
    std::map<std::string, fs::file_time_type> m_ProgramFiles;
    CNoFrameServices m_NoFrame;
    std::unique_ptr<CDesignDoc> m_pDoc;
    wxFrame* m_pFrame = nullptr;
    CScreenManagerWnd* m_pPane = nullptr;
    std::vector<std::string> m_aTopics;
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

TEST_F(ScreenGalleryDlgTest, AScreenAddedToTheGalleryIsListedAndAddedBack)
{
    CVYXScreenBase& screen = SelectFirstScreen();
    const std::string original = screen.m_strName;
    ASSERT_TRUE(m_pPane->CanRunCommand(kScreensAddToGallery));
    {
        // The block ends this hook before the gallery dialog opens. With both registered, each
        // would queue its own answer for the same dialog.
        CGalleryModalAnswer addToGallery([&](wxDialog* dialog) {
            auto* add = dynamic_cast<CAddToGalleryDlg*>(dialog);
            if (!add)
                return wxID_CANCEL;
            EXPECT_EQ(add->GetNameBox()->GetValue(), wxString(original));
            EXPECT_EQ(add->GetDescriptionBox()->GetValue(), wxString(original + " screen."));
            // The name becomes a folder and a file name, as the paths checked below show, so one
            // with a slash is refused. Accept returns false and the same dialog can be tried
            // again.
            add->GetNameBox()->SetValue("a/b");
            EXPECT_FALSE(add->Accept());
            add->GetNameBox()->SetValue("My Gallery Screen");
            add->GetDescriptionBox()->SetValue("Greets the user.");
            return add->Accept() ? wxID_OK : wxID_CANCEL;
        });
        m_pPane->RunCommand(kScreensAddToGallery);
        EXPECT_EQ(addToGallery.m_nOpened, 1);
    }
    EXPECT_TRUE(fs::exists(UserGallery() + "/My Gallery Screen/My Gallery Screen.dat"));
    EXPECT_TRUE(fs::exists(UserGallery() + "/My Gallery Screen/English.xml"));
    // Adding to the gallery writes files outside the project and must not count as a change to it.
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_Notifier.m_shownMessages.front().caption, "Notice");

    const size_t before = m_pPane->GetModel().GetCollection()->front()->m_aScreens.size();
    std::string shot;
    CGalleryModalAnswer gallery([&](wxDialog* dialog) {
        auto* chooser = dynamic_cast<CScreenGalleryDlg*>(dialog);
        if (!chooser)
            return wxID_CANCEL;
        wxListBox* list = chooser->GetList();
        const int index = list->FindString("My Gallery Screen");
        // The lambda returns a value, so the fatal ASSERT macros, which return nothing, cannot be
        // used in it.
        EXPECT_NE(index, wxNOT_FOUND);
        EXPECT_GT(list->GetCount(), 10u) << "the shipped screens are listed too";
        // Nothing selected, then two: both are taken, in list order.
        list->DeselectAll();
        EXPECT_FALSE(chooser->Accept());
        EXPECT_EQ(m_Notifier.m_shownMessages.back().text, "Select a screen to add.");
        list->SetSelection(index);
        // Selecting from code sends no list event, so the description and preview are asked for
        // directly.
        chooser->ShowCaret(index);
        EXPECT_EQ(chooser->GetDescription()->GetLabelText(), "Greets the user.");
        EXPECT_TRUE(UiTest::WaitFor([&] { return chooser->GetPreview()->GetView().GetModel().GetCurrent() != nullptr; }))
            << "the preview shows the chosen screen";
        EXPECT_TRUE(UiTest::WaitUntilPlaced(chooser)) << "the gallery placed";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the preview's queued events handled";
        shot = UiTest::SaveScreenshot(chooser, "screen_gallery");
        // Adds to the selection instead of replacing it, which makes two selected screens. This
        // needs the new screen to stand at an index other than 0.
        list->SetSelection(0);
        return chooser->Accept() ? wxID_OK : wxID_CANCEL;
    });
    // Returns only after the dialog has ended, so the counter and the screenshot path are final
    // below.
    m_pPane->RunCommand(kScreensAdd);
    EXPECT_EQ(gallery.m_nOpened, 1);
    EXPECT_FALSE(shot.empty());
    const auto& screens = m_pPane->GetModel().GetCollection()->front()->m_aScreens;
    // Two screens were selected, so a list of 4 would now have 6.
    ASSERT_EQ(screens.size(), before + 2);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ScreenGalleryDlgTest, OkWithSeveralSelectedNeedsThemAllowedAndHelpShowsItsTopic)
{
    // The dialog is built but not shown: Accept checks the selection and fills the result without
    // a modal loop.
    CScreenGalleryDlg dialog(m_pFrame, m_pDoc.get());
    ASSERT_GE(dialog.GetList()->GetCount(), 2u);
    dialog.GetList()->SetSelection(0);
    dialog.GetList()->SetSelection(1);
    // Several screens are refused until SetSeveralAllowed is called, and the selection stays, so
    // the second Accept takes the same two.
    EXPECT_FALSE(dialog.Accept());
    EXPECT_EQ(m_Notifier.m_shownMessages.back(), (CRecordingNotifier::Message{"Notice", "Select only one screen."}));
    dialog.SetSeveralAllowed(true);
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetResult().size(), 2u);
    wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
    // ProcessEvent runs the handler before it returns, so the topic is already recorded when it is
    // compared.
    dialog.FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(help);
    EXPECT_EQ(m_aTopics, std::vector<std::string>{"SCREEN_GALLERY"});
}

// Alt+S, the list label's key, takes the keyboard to the list whether the list or a button has it,
// and presses no button: Esc then ends the dialog with Cancel.
TEST_F(ScreenGalleryDlgTest, AltSMovesTheFocusToTheListAndLeavesTheDialogOpen)
{
    // The casts give both IDs one type, which the braced list needs.
    for (const int start : {int(CScreenGalleryDlg::kListId), int(wxID_CANCEL)}) {
        SCOPED_TRACE(start);
        CScreenGalleryDlg dialog(m_pFrame, m_pDoc.get());
        wxWindow* list = dialog.GetList();
        bool reached = false;
        // Queued before ShowModal and run inside its loop. The captured locals stay valid because
        // ShowModal does not return until the dialog ends.
        dialog.CallAfter([&] {
            ASSERT_TRUE(UiTest::WaitUntilPlaced(&dialog));
            wxWindow* first = dialog.FindWindow(start);
            first->SetFocus();
            ASSERT_TRUE(UiTest::WaitFor([first] { return wxWindow::FindFocus() == first; }));
            EXPECT_TRUE(UiTest::CKeyDriver::Press('s', wxMOD_ALT));
            reached = UiTest::WaitFor([list] { return wxWindow::FindFocus() == list; }, std::chrono::seconds(10));
            EXPECT_TRUE(dialog.IsShown());
            EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
            // If Esc does not close the dialog in ten seconds, it is ended with another result, so
            // the test fails at the comparison below instead of waiting forever.
            if (!UiTest::WaitFor([&dialog] { return !dialog.IsShown(); }, std::chrono::seconds(10)))
                dialog.EndModal(wxID_ABORT);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(reached);
    }
}

TEST_F(ScreenGalleryDlgTest, ExportThenImportBringsTheTextsBack)
{
    const fs::path file = m_Temp.Path() / "strings" / "Welcome_English.xml";
    fs::create_directories(file.parent_path());
    std::string proposal;
    std::string title;
    // Starts from the services in force and replaces only the two file choosers, so the rest
    // behaves as usual.
    CScreenManagerWnd::SServices services = CScreenManagerWnd::GetServices();
    // Stands in for the file dialog: it notes the caption and the proposed name, hands back the
    // fixed path, and its true means that a file was chosen.
    services.m_ChooseExportFile = [&](wxWindow*, const std::string& caption, const std::string&,
                                      const std::string& name, std::string& path) {
        title = caption;
        proposal = name;
        path = file.string();
        return true;
    };
    services.m_ChooseImportFile = [&](wxWindow*, std::string& path) {
        path = file.string();
        return true;
    };
    const ScopedService<const CScreenManagerWnd::SServices> servicesScope(services);
    // A pane made now takes the services.
    m_pFrame->DestroyChildren();
    m_pPane = new CScreenManagerWnd(m_pFrame, m_pDoc.get(), CScreenPanelModel::kClientPane, m_NoFrame);
    // The old pane left the sizer when it was destroyed, so the new one has to be added for the
    // frame to lay it out.
    m_pFrame->GetSizer()->Add(m_pPane, 1, wxEXPAND);
    m_pFrame->Layout();
    m_pPane->Reload();

    CVYXScreenBase& screen = SelectFirstScreen();
    CVYXLanguageFile& table = *screen.GetLanguageFiles().front();
    // The reference is kept across the import, so the message must exist and the import must
    // change it in place for the check below to hold.
    CVYXMessageID& title0 = *table.FindMessage("IDS_WINDOW_TITLE");
    const std::string original = title0.m_strText;
    ASSERT_TRUE(m_pPane->GetModel().CanExportLanguage());
    wxCommandEvent exportFirst(wxEVT_MENU, 8800);
    // Sends the menu command straight to the tree, with no menu opened. The title and the proposed
    // name show that it exports the first language.
    m_pPane->GetTree()->GetEventHandler()->ProcessEvent(exportFirst);
    EXPECT_EQ(title, "Export " + table.m_Language.m_strName + " Strings");
    EXPECT_EQ(proposal, screen.m_strName + "_" + table.m_Language.m_strName + ".xml");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(m_Notifier.m_shownMessages.back().text, "Messages exported successfully.");

    // Changed in memory after the export, so only reading the file can bring the original text
    // back.
    title0.m_strText = "Changed";
    m_pPane->RunCommand(kScreensImportLanguage);
    EXPECT_EQ(title0.m_strText, original);
    EXPECT_EQ(m_Notifier.m_shownMessages.back().text, "Messages imported successfully.");
    EXPECT_TRUE(m_pDoc->IsModified());
    // The import must also leave an undo step, not just mark the document as changed.
    EXPECT_TRUE(m_pPane->CanRunCommand(kEditUndo));
}

} // namespace
