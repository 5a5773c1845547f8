// The new-project wizard's window: the roads through its pages, Back, refusals and their focus,
// Get, Test, Help, Cancel, screenshots of the pages, and File > New to a project that builds
// without a display.
#include "app/project_wizard_window_services.h"
#include "foundation/app_context.h"
#include "foundation/child_process.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/project_template_data.h"
#include "screens/screen_model_kinds.h"
#include "settings/new_project_wizard.h"
#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/project_wizard_target_reader.h"
#include "settings/ui/project_wizard_dlg.h"
#include "settings/ui/project_wizard_finished.h"
#include "settings/ui/project_wizard_languages.h"
#include "settings/ui/project_wizard_page.h"
#include "settings/ui/project_wizard_select_template.h"
#include "settings/ui/project_wizard_session_variables.h"
#include "settings/ui/project_wizard_target_version.h"
#include "settings/ui/project_wizard_theme_page.h"
#include "settings/ui/project_wizard_upload_ftp.h"
#include "settings/ui/wx_project_wizard_sheet_view.h"
#include "foundation/file_tool_values.h"
#include "foundation/main_frame_command_ids.h"
#include "project/new_project_wizard_hooks.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/log_edit.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace fs = std::filesystem;

namespace {

// Returns the file's bytes untranslated, for comparing two saved projects. A file that cannot be
// opened gives an empty string, so callers assert beforehand that the save succeeded.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first text box of the page whose window name is the label.
wxTextCtrl* BoxNamed(wxWindow* page, const wxString& label)
{
    // The search stays inside the given page because labels such as "&Port:" occur on more than
    // one page. The name includes the "&" of the label. The result is null when there is no such
    // window or it is not a text box.
    return dynamic_cast<wxTextCtrl*>(page->FindWindowByName(label, page));
}

// Sends the button's event directly and returns when its handlers have run, so a test can read the
// outcome on the next line without waiting. As a command event it also reaches handlers in the
// parent windows. Whether the button is enabled plays no part, so that has to be checked
// separately.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Fixture for the wizard tests. SetUp opens the sample project and prepares m_answers, a test
// changes the answers that steer its road, and Open shows the wizard without a modal loop. Next
// and Back then press the real buttons, and Shown tells which page came of it: the same page after
// Next means a refusal, whose message is in m_notifier. The window works on the fixture's own
// m_sheet and m_answers, so a test can read the history and the answers directly.
class ProjectWizardWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The screen kinds and the install folder are in place before the sample project is
        // opened. The folder is the source tree's data, so the tests do not depend on an installed
        // program.
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument(SampleProject()));
        // Most tests open the window themselves and do not go through CNewProjectWizard::Run, so
        // the languages, the key and the theme in the answers are prepared here. A short-lived
        // wizard object does the languages.
        CNewProjectWizard([this] { return m_pDoc.get(); }).ExchangeLanguages(m_answers, true);
        // A recognisable key of five characters. The Generate test can tell from the length alone
        // that it has been replaced.
        m_answers.m_strEncKey = "KEY-1";
        m_answers.m_strTheme = m_pDoc->GetProjectThemeName();
        m_Help = [this](const std::string& key) {
            m_topics.push_back(key);
            return true;
        };
        m_HelpScope.emplace(m_Help);
    }

    void TearDown() override
    {
        // Destroy merely marks a top-level window for deletion in the event loop. The queue is run
        // afterwards so that the window is gone before the document, sheet and answers it was
        // given are destroyed with the fixture.
        if (m_pWizard)
            m_pWizard->Destroy();
        UiTest::WaitForQueuedEvents();
        m_HelpScope.reset();
    }

    static std::string SampleProject()
    {
        return TestSourceDir() + "/data/Samples/Sample Product/Sample Product.rv2";
    }

    // The program's own services, except that testing an upload is recorded instead of carried
    // out, so no test opens a connection. The location is copied, while the document is kept as a
    // pointer for comparing identity.
    SProjectWizardServices Services()
    {
        SProjectWizardServices services = ProjectWizardWindowServices();
        services.testUpload = [this](wxWindow*, const CDesignDoc& doc, const CUploadLocation& location) {
            m_tested.push_back(location);
            m_testedDocs.push_back(&doc);
        };
        return services;
    }

    // Opens the wizard on its first page and waits for it to be placed. Answers that decide the
    // road should be set before this call. The window is kept in m_pWizard for TearDown; a test
    // that opens several must destroy each one and clear the pointer itself.
    CProjectWizardDlg& Open()
    {
        m_pWizard = new CProjectWizardDlg(nullptr, *m_pDoc, m_sheet, m_answers, m_templates, Services());
        m_pWizard->Start();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pWizard)) << "the wizard placed";
        return *m_pWizard;
    }

    int Shown() const { return m_pWizard->GetShownPage()->GetPageId(); }
    CProjectWizardPage* Page() const { return m_pWizard->GetShownPage(); }
    // The buttons are found by their standard wxWidgets ids. Click has finished the page change or
    // the refusal when it returns, so Shown can be read straight afterwards.
    void Next() { Click(m_pWizard->FindWindow(wxID_FORWARD)); }
    void Back() { Click(m_pWizard->FindWindow(wxID_BACKWARD)); }
    // Waits for the placement and then for the page's queued events, so that the picture shows the
    // finished page. Callers take an empty result as a failed screenshot.
    std::string Shot(const std::string& name)
    {
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pWizard)) << "the wizard placed";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's queued events handled";
        return UiTest::SaveScreenshot(m_pWizard, name);
    }
    // Next from the page, then the page shown.
    int NextFrom(int page)
    {
        // The first check names the page where a test left its expected road; without it a wrong
        // start would look like a wrong step.
        EXPECT_EQ(Shown(), page);
        Next();
        return Shown();
    }

    // Folders the program derives from the home folder stay inside the test's own.
    CScratchFolder m_home{"wizard_home"};
    // Declared after the folder whose path it uses and before the document, so HOME points into
    // the scratch folder for as long as the document exists.
    CScopedEnv m_homeScope{"HOME", m_home.Path().c_str()};
    std::unique_ptr<CDesignDoc> m_pDoc;
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CProjectWizardSheet m_sheet;
    CProjectWizardAnswers m_answers;
    ProjectTemplateList m_templates;
    CProjectWizardDlg* m_pWizard = nullptr;
    std::vector<std::string> m_topics;
    std::vector<CUploadLocation> m_tested;
    std::vector<const CDesignDoc*> m_testedDocs;
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

} // namespace

TEST_F(ProjectWizardWindowTest, LongestRoadIsTheHistoryAndBackRetracesIt)
{
    // Method 1 is the FTP upload, which brings in the upload page that the test later expects as
    // the ninth on the road.
    m_answers.m_nUploadMethod = 1;
    Open();
    std::vector<int> road;
    // The limit of 30 ends the loop if the pages should go round in a circle; the count checked
    // below would then fail.
    while (Shown() != kPageFinished && road.size() < 30) {
        road.push_back(Shown());
        EXPECT_EQ(m_pWizard->GetTitle(), "Project Wizard - " + CProjectWizardPageTexts::Title(Shown()));
        Next();
        // A refused Next leaves the same page shown. Stopping here reports the wizard's own
        // message instead of pressing Next until the limit.
        ASSERT_NE(Shown(), road.back()) << m_notifier.m_shown.back();
    }
    EXPECT_EQ(road.size(), 16u);
    // The history holds the pages left by Next, in order, and not the page shown. With the finish
    // page open it is therefore equal to the 16 pages gathered.
    EXPECT_EQ(m_sheet.m_aPageHistory, road);
    EXPECT_EQ(road[8], kPageUploadFTP);
    EXPECT_EQ(m_pWizard->GetTitle(), "Project Wizard - Ready to Create New Project");
    EXPECT_TRUE(m_notifier.m_shown.empty());
    // The summary shows the road, its caret at the start and nothing selected.
    auto* finished = dynamic_cast<CProjectWizardFinished*>(Page());
    ASSERT_NE(finished, nullptr);
    const wxString summary = finished->GetSummaryBox()->GetValue();
    EXPECT_TRUE(summary.StartsWith("Product Name: Your Product\n")) << summary;
    EXPECT_NE(summary.Find("Ravolin Server Upload Method: FTP"), wxNOT_FOUND);
    EXPECT_EQ(finished->GetSummaryBox()->GetInsertionPoint(), 0);
    EXPECT_FALSE(Shot("project_wizard_summary").empty());

    // Each Back shows the last page of the history and takes it off. Going through the road from
    // its end has to match step by step, until the history is empty and Back is disabled.
    for (auto it = road.rbegin(); it != road.rend(); ++it) {
        Back();
        EXPECT_EQ(Shown(), *it);
        EXPECT_EQ(m_pWizard->GetTitle(), "Project Wizard - " + CProjectWizardPageTexts::Title(*it));
    }
    EXPECT_TRUE(m_sheet.m_aPageHistory.empty());
    EXPECT_FALSE(m_pWizard->FindWindow(wxID_BACKWARD)->IsEnabled());
}

// Every page, on every road, opens with the keyboard in its first field, never on a Browse or Get
// button: Return then goes on to the next page rather than opening a file chooser.
TEST_F(ProjectWizardWindowTest, EveryPageOpensWithTheFocusInItsFirstField)
{
    // One choice for each question at which the wizard's road divides.
    struct SRoad {
        int server, upload, version, update, patch;
    };
    // Chosen so that the four roads together visit the wizard's whole page order, which the last
    // check counts. The fourth, with update method 1, is the one that reaches the template page. A
    // new page may need another row here.
    const SRoad roads[] = {{3, 3, 1, 0, 3}, {2, 1, 0, 0, 2}, {0, 0, 2, 0, 0}, {1, 2, 3, 1, 0}};
    auto custom = std::make_unique<CProjectTemplateData>();
    custom->m_strName = "Run Updater";
    m_templates.push_back(std::move(custom));
    std::set<int> seen;
    for (const SRoad& road : roads) {
        SCOPED_TRACE(road.server);
        m_answers.m_nServerType = road.server;
        m_answers.m_nUploadMethod = road.upload;
        m_answers.m_nVersionIdMethod = road.version;
        m_answers.m_nUpdateMethod = road.update;
        m_answers.m_nPatchDownloadMethod = road.patch;
        // A required box left empty would refuse Next and end the road early. The same path goes
        // into each of these answers because the test looks at the focus and not at the values.
        for (std::string* text : {&m_answers.m_strLocalServerFolder, &m_answers.m_strUploadFolder,
                                  &m_answers.m_strFTPServerAddress, &m_answers.m_strFTPUploadAddress,
                                  &m_answers.m_strRegSubKey, &m_answers.m_strRegValueName, &m_answers.m_strFilePath,
                                  &m_answers.m_strINIFilePath, &m_answers.m_strINISection, &m_answers.m_strINIValueName,
                                  &m_answers.m_strLocalPatchFilePath, &m_answers.m_strWebPatchURL,
                                  &m_answers.m_strFTPPatchAddress, &m_answers.m_strPatchFullPath})
            *text = "/srv/updates/x";
        Open();
        for (int guard = 0; guard < 30; ++guard) {
            const int shown = Shown();
            wxWindow* page = Page();
            // The focus follows the page change with a delay, so the test first waits until it is
            // somewhere inside the page.
            ASSERT_TRUE(UiTest::WaitFor([page] {
                wxWindow* focus = wxWindow::FindFocus();
                return focus && page->IsDescendant(focus);
            })) << "the focus in page " << shown;
            // A page may still move the focus from a queued event. The queue is emptied and the
            // focus read again, so the check sees where it finally rests.
            ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's queued events handled";
            wxWindow* focus = wxWindow::FindFocus();
            ASSERT_NE(focus, nullptr);
            // wxAnyButton is the common base of text and bitmap buttons, so one cast covers both
            // kinds.
            EXPECT_EQ(dynamic_cast<wxAnyButton*>(focus), nullptr)
                << "page " << shown << " opens with the focus on \"" << focus->GetLabel() << "\"";
            seen.insert(shown);
            // The template page ends its road: no template is chosen.
            if (shown == kPageFinished || shown == kPageSelectTemplate)
                break;
            Next();
            ASSERT_NE(Shown(), shown) << (m_notifier.m_shown.empty() ? "" : m_notifier.m_shown.back());
        }
        // The pointer is cleared so that TearDown does not destroy the window a second time.
        // Running the queue removes the old window before the next one opens and needs the focus.
        m_pWizard->Destroy();
        m_pWizard = nullptr;
        UiTest::WaitForQueuedEvents();
    }
    // A set counts a page once however many roads cross it, so equal sizes mean that no page was
    // left out.
    EXPECT_EQ(seen.size(), std::size(kWizardPageOrder));
}

// Interface type 1 has no theme page, so Next goes from the interface type straight to the
// languages. Back must follow the same way and not stop at the theme page in between.
TEST_F(ProjectWizardWindowTest, DialogStyleGoesFromLanguagesBackToInterfaceType)
{
    m_answers.m_nInterfaceType = 1;
    Open();
    EXPECT_EQ(NextFrom(kPageGeneralInfo), kPageInterfaceType);
    EXPECT_EQ(NextFrom(kPageInterfaceType), kPageLanguages);
    Back();
    EXPECT_EQ(Shown(), kPageInterfaceType);
    // Wizard style goes through the theme; the silent box is off for a silent client.
    auto* page = Page();
    std::vector<wxWindow*> radios;
    for (wxWindow* child : page->GetChildren())
        for (wxWindow* inner : child->GetChildren())
            if (dynamic_cast<wxRadioButton*>(inner))
                radios.push_back(inner);
    ASSERT_EQ(radios.size(), 3u);
    // SetValue on a radio button sends no event. The event is therefore made by hand, because the
    // page switches the check box off in answer to it.
    static_cast<wxRadioButton*>(radios[2])->SetValue(true);
    wxCommandEvent silent(wxEVT_RADIOBUTTON, radios[2]->GetId());
    silent.SetEventObject(radios[2]);
    radios[2]->ProcessWindowEvent(silent);
    auto* box = dynamic_cast<wxCheckBox*>(
        page->FindWindowByLabel("Don't show any interface unless an update is available", page));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsEnabled());
    // No event is sent this time. That Next now leads to the theme page shows that the button's
    // state is read when the page is left.
    static_cast<wxRadioButton*>(radios[0])->SetValue(true);
    EXPECT_EQ(NextFrom(kPageInterfaceType), kPageTheme);
}

TEST_F(ProjectWizardWindowTest, ARefusedNextFocusesItsBoxAndKeepsTheHistory)
{
    Open();
    EXPECT_EQ(NextFrom(kPageGeneralInfo), kPageInterfaceType);
    Back();
    wxTextCtrl* product = BoxNamed(Page(), "What is your &product's name or title?");
    ASSERT_NE(product, nullptr);
    // ChangeValue sets the text without a text event, unlike SetValue, so the empty name is met
    // when Next checks the page.
    product->ChangeValue("");
    Next();
    EXPECT_EQ(Shown(), kPageGeneralInfo);
    // Going Back had emptied the history. It is still empty, so the refused Next did not record
    // the page.
    EXPECT_TRUE(m_sheet.m_aPageHistory.empty());
    ASSERT_FALSE(m_notifier.m_shownMessages.empty());
    EXPECT_EQ(m_notifier.m_shownMessages.back(),
              (CRecordingNotifier::Message{"Notice", "Please enter a product name."}));
    // The focus moves after Click has returned, so it is waited for. The check that follows prints
    // the window concerned if it went elsewhere.
    EXPECT_TRUE(UiTest::WaitFor([product] { return wxWindow::FindFocus() == product; })) << "the focus back in the product's name";
    EXPECT_EQ(wxWindow::FindFocus(), product);

    // A port that is not a whole number: the integer message on its box; Back still works.
    product->ChangeValue("Rocket");
    // Four presses from the first page: interface type, theme, languages, download method.
    Next();
    Next();
    Next();
    Next();
    ASSERT_EQ(Shown(), kPageDownloadMethod);
    Next();
    ASSERT_EQ(Shown(), kPageWebServer);
    const std::vector<int> history = m_sheet.m_aPageHistory;
    wxTextCtrl* port = BoxNamed(Page(), "&Port:");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetValue(), "80");
    port->ChangeValue("eighty");
    Next();
    EXPECT_EQ(Shown(), kPageWebServer);
    EXPECT_EQ(m_notifier.m_shownMessages.back().text, "Please enter an integer.");
    EXPECT_TRUE(UiTest::WaitFor([port] { return wxWindow::FindFocus() == port; })) << "the focus back in the port";
    EXPECT_EQ(wxWindow::FindFocus(), port);
    EXPECT_EQ(m_sheet.m_aPageHistory, history);
    Back();
    EXPECT_EQ(Shown(), kPageDownloadMethod);
    // The refused text "eighty" did not reach the answers, and Back was allowed although the box
    // still held it. The port is still the 80 it was before.
    EXPECT_EQ(m_answers.m_nWebServerPort, 80);
}

TEST_F(ProjectWizardWindowTest, CustomMethodWithoutATemplateIsRefused)
{
    auto data = std::make_unique<CProjectTemplateData>();
    data->m_strName = "Run Updater";
    data->m_strDescription = "Runs the product's own updater.";
    m_templates.push_back(std::move(data));
    // Update method 1 leads to the template page, and the template added above gives that page one
    // row to choose.
    m_answers.m_nUpdateMethod = 1;
    m_answers.m_nVersionIdMethod = 3;
    Open();
    std::vector<int> road;
    // Twelve steps bound the search for the page. The pages passed are kept for the message, so a
    // changed road can be read from the failure.
    for (int guard = 0; guard < 12 && Shown() != kPageSelectTemplate; ++guard) {
        road.push_back(Shown());
        Next();
    }
    ASSERT_EQ(Shown(), kPageSelectTemplate) << testing::PrintToString(road);
    auto* page = dynamic_cast<CProjectWizardSelectTemplate*>(Page());
    ASSERT_NE(page, nullptr);
    // Negative check: once the page's queued work has run, still nothing is chosen.
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's queued work handled";
    EXPECT_EQ(page->GetList()->GetSelection(), wxNOT_FOUND);
    Next();
    EXPECT_EQ(Shown(), kPageSelectTemplate);
    ASSERT_FALSE(m_notifier.m_shownMessages.empty());
    EXPECT_EQ(m_notifier.m_shownMessages.back(),
              (CRecordingNotifier::Message{"No Template Selected", "Please select a template."}));
    // Choosing the row is what makes the next press of Next succeed, and the template's name is
    // then found in the sheet's data.
    page->SelectRow(0);
    EXPECT_FALSE(Shot("project_wizard_custom_update_method").empty());
    Next();
    EXPECT_EQ(Shown(), kPageFinished);
    EXPECT_EQ(m_sheet.m_strCustomTemplateName, "Run Updater");
    Back();
    EXPECT_EQ(Shown(), kPageSelectTemplate);
}

TEST_F(ProjectWizardWindowTest, GetReadsEachKindAndSaysInTheBoxWhenTheFileHasNoVersion)
{
    CScratchFolder folder;
    folder.Write("plain.txt", "no version here");
    const std::string runtime = TestSourceDir() + "/data/Data/rtdata.dat";
    const std::string plain = folder.PathOf("plain.txt");
    std::string version, crc, error;
    // The expected values come from the same tool that File > Tools style checks can use on any
    // file, so no version or checksum is written into the test and the data file may change.
    ASSERT_TRUE(CFileToolValues::Compute(CFileToolValues::kVersion, runtime, &version, &error));
    ASSERT_TRUE(CFileToolValues::Compute(CFileToolValues::kCrc, runtime, &crc, &error));
    // If the data file had no version, the checks for a file with and without one would expect the
    // same text and prove nothing.
    ASSERT_NE(version, CFileToolValues::kNoVersion);

    m_answers.m_nVersionIdMethod = 1;
    Open();
    for (int guard = 0; guard < 12 && Shown() != kPageTargetVersion; ++guard)
        Next();
    ASSERT_EQ(Shown(), kPageTargetVersion);
    auto* page = dynamic_cast<CProjectWizardTargetVersion*>(Page());
    ASSERT_NE(page, nullptr);
    wxTextCtrl* box = page->GetTargetBox();
    // For each kind three files are tried: one with a version, a plain text file and a missing
    // one. GetFrom is called directly, which leaves out the file chooser.
    for (int32_t kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        m_answers.m_nTargetKind = kind;
        // A marker text: if it is still there after GetFrom, the box was left alone.
        box->ChangeValue("before");
        m_notifier.m_shownMessages.clear();
        page->GetFrom(runtime);
        const std::string value = box->GetValue().ToStdString();
        if (kind == 0) {
            EXPECT_EQ(value, version);
        } else if (kind == 1) {
            EXPECT_FALSE(value.empty() || value == "before");
        } else if (kind == 2 && value == "before") { // a file system without creation times says so
            EXPECT_EQ(m_notifier.m_shownMessages.at(0).text, CProjectWizardTargetReader::kNoCreationDate);
        } else if (kind == 2 || kind == 3) {
            // The dates depend on when the file was put on this machine, so their length is
            // checked and not their value.
            EXPECT_EQ(value.size(), 19u) << value;
        } else {
            EXPECT_EQ(value, crc);
        }

        box->ChangeValue("before");
        m_notifier.m_shownMessages.clear();
        page->GetFrom(plain);
        // For the version kinds a file without a version is an ordinary result: the text goes into
        // the box and no message appears. The dates and the checksum exist for a plain file too,
        // so they are not checked here.
        if (kind <= 1) {
            EXPECT_EQ(box->GetValue(), CFileToolValues::kNoVersion);
            EXPECT_TRUE(m_notifier.m_shownMessages.empty());
        }
        box->ChangeValue("before");
        m_notifier.m_shownMessages.clear();
        // A missing file is a failure for all five kinds: the box keeps its text and a single
        // message names the file.
        page->GetFrom(folder.PathOf("missing.exe"));
        EXPECT_EQ(box->GetValue(), "before");
        ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
        EXPECT_NE(m_notifier.m_shownMessages[0].text.find("missing.exe"), std::string::npos);
    }
}

TEST_F(ProjectWizardWindowTest, TestWithAPortThatIsNoNumberSaysSoAndTestsNothing)
{
    // Method 2 is SFTP, which the page shows by proposing port 22.
    m_answers.m_nUploadMethod = 2;
    Open();
    for (int guard = 0; guard < 12 && Shown() != kPageUploadFTP; ++guard)
        Next();
    ASSERT_EQ(Shown(), kPageUploadFTP);
    auto* page = dynamic_cast<CProjectWizardUploadFTP*>(Page());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetPasswordBox()->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(BoxNamed(page, "&Port:")->GetValue(), "22");
    page->GetPasswordBox()->ChangeValue("s3cret");
    EXPECT_FALSE(Shot("project_wizard_upload_sftp").empty());
    BoxNamed(page, "&Port:")->ChangeValue("abc");
    Click(page->GetTestButton());
    // The port is checked before the service is called, so a wrong one gives the message and no
    // test is recorded.
    EXPECT_TRUE(m_tested.empty());
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].text, "Please enter an integer.");

    // An empty address still goes to the test, as SFTP.
    BoxNamed(page, "&Port:")->ChangeValue("2222");
    BoxNamed(page, "&Folder address:")->ChangeValue("");
    Click(page->GetTestButton());
    ASSERT_EQ(m_tested.size(), 1u);
    EXPECT_EQ(m_tested[0].m_nUploadMethod, CUploadLocation::MethodSFTP);
    EXPECT_EQ(m_tested[0].m_nPort, 2222);
    EXPECT_EQ(m_tested[0].m_strLocation, "");
    EXPECT_EQ(m_tested[0].m_strPassword, "s3cret");
    // Pointers are compared, so the service must have been given the project's own document and
    // not a copy.
    EXPECT_EQ(m_testedDocs, std::vector<const CDesignDoc*>{m_pDoc.get()});
}

TEST_F(ProjectWizardWindowTest, HelpShowsThePagesTopic)
{
    // Server type 1 is HTTPS. The web server page takes both its help topic and its proposed port
    // 443 from it.
    m_answers.m_nServerType = 1;
    Open();
    Click(m_pWizard->FindWindow(wxID_HELP));
    for (int guard = 0; guard < 6 && Shown() != kPageWebServer; ++guard)
        Next();
    ASSERT_EQ(Shown(), kPageWebServer);
    Click(m_pWizard->FindWindow(wxID_HELP));
    ASSERT_EQ(m_topics.size(), 2u) << "one topic per press";
    EXPECT_EQ(m_topics.front(), "PROJ_WIZ_GENERAL_INFORMATION");
    EXPECT_EQ(m_topics.back(), "PROJ_WIZ_RAVOLIN_SERVER_DOWNLOAD_SETTINGS_HTTPS");
    EXPECT_EQ(BoxNamed(Page(), "&Port:")->GetValue(), "443");
}

// Pages the screenshots show with something worth seeing on them.
TEST_F(ProjectWizardWindowTest, GenerateKeepsTheNamesAndThemesArePreviewedOnly)
{
    Open();
    auto* general = dynamic_cast<CProjectWizardSessionVariables*>(Page());
    ASSERT_NE(general, nullptr);
    // Generate keeps the typed names and replaces only the key.
    BoxNamed(general, "What is your &company name?")->ChangeValue("Acme Tools");
    // The key is not visible through a box here, so the answers are read: its length goes from the
    // five characters of the set-up to 36.
    Click(general->GetGenerateButton());
    EXPECT_EQ(BoxNamed(general, "What is your &company name?")->GetValue(), "Acme Tools");
    EXPECT_EQ(m_answers.m_strEncKey.size(), 36u);
    EXPECT_FALSE(Shot("project_wizard_general_information").empty());

    Next();
    Next();
    ASSERT_EQ(Shown(), kPageTheme);
    auto* theme = dynamic_cast<CProjectWizardThemePage*>(Page());
    ASSERT_NE(theme, nullptr);
    const std::string projectTheme = m_pDoc->GetProjectThemeName();
    // Picks a row that is not the project's theme: row 1 if that theme stands in row 0, and row 0
    // otherwise. Choosing the same theme again would make the next checks meaningless.
    const int other = theme->GetThemeChoice()->FindString(projectTheme) == 0 ? 1 : 0;
    theme->SelectTheme(other);
    // The choice goes into the answers, while the document keeps its theme.
    EXPECT_NE(m_answers.m_strTheme, projectTheme);
    EXPECT_EQ(m_pDoc->GetProjectThemeName(), projectTheme) << "the project keeps its theme until Finish";
    EXPECT_FALSE(Shot("project_wizard_theme").empty());
}

TEST_F(ProjectWizardWindowTest, LanguagesAndTheTargetsGetButton)
{
    Open();
    Next();
    Next();
    Next();
    ASSERT_EQ(Shown(), kPageLanguages);
    auto* languages = dynamic_cast<CProjectWizardLanguages*>(Page());
    ASSERT_NE(languages, nullptr);
    wxCheckListBox* list = languages->GetLanguageList();
    // Counts the list's entries that end in a star. Two or more are expected, and "German *" is
    // found by its full text, star included.
    int starred = 0;
    for (unsigned row = 0; row < list->GetCount(); ++row)
        starred += list->GetString(row).EndsWith(" *") ? 1 : 0;
    EXPECT_GE(starred, 2);
    const int german = list->FindString("German *");
    ASSERT_NE(german, wxNOT_FOUND);
    // A ticked language has to appear among the choices for the default language, where it is
    // listed without the star.
    languages->SetTicked(german, true);
    EXPECT_NE(languages->GetDefaultChoice()->FindString("German"), wxNOT_FOUND);
    EXPECT_FALSE(Shot("project_wizard_languages").empty());

    // These answers are changed with the window already open. The target page still follows them,
    // since it is reached later: value type 2 gives the button its text for the creation date.
    m_answers.m_nVersionIdMethod = 1;
    m_answers.m_nFileValueType = 2;
    for (int guard = 0; guard < 12 && Shown() != kPageTargetVersion; ++guard)
        Next();
    ASSERT_EQ(Shown(), kPageTargetVersion);
    auto* target = dynamic_cast<CProjectWizardTargetVersion*>(Page());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->GetGetButton()->IsShown());
    EXPECT_EQ(target->GetGetButton()->GetLabel(), "Get File Date");
    EXPECT_EQ(target->GetGetButton()->GetToolTipText(), "Get the creation date of a file");
    EXPECT_FALSE(Shot("project_wizard_target_version").empty());
}

// Every page once, for looking at them; slow, so run on demand (--gtest_also_run_disabled_tests).
TEST_F(ProjectWizardWindowTest, DISABLED_ScreenshotsOfEveryPage)
{
    Open();
    for (int page : kWizardPageOrder) {
        // ShowPage goes straight to a page, so no answers are needed to get past the ones before
        // it. The page already shown is skipped.
        if (page != Shown())
            m_pWizard->ShowPage(m_pWizard->FindPage(page), true);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's queued events handled";
        const std::string shot = UiTest::SaveScreenshot(m_pWizard, "project_wizard_page_" + std::to_string(page));
        // An empty result means that the picture has no fault; otherwise the text says what is
        // wrong with it.
        EXPECT_EQ(UiTest::PictureFault(shot, m_pWizard->GetSize()), "") << page;
    }
}

// Cancel anywhere leaves the project as it was, also after looking at other themes.
TEST_F(ProjectWizardWindowTest, CancelLeavesTheProjectByteIdentical)
{
    CScratchFolder folder;
    ASSERT_TRUE(m_pDoc->OnSaveDocument(folder.PathOf("before.rv2")));
    {
        // The inner block ends the wizard and its view before the project is saved again, so
        // anything they do on destruction is part of the comparison.
        CWxProjectWizardSheetView view([] { return nullptr; }, Services());
        CNewProjectWizard wizard([this] { return m_pDoc.get(); }, &view);
        wxTimer later;
        bool cancelled = false;
        // Run does not return while the window is modal, so the user's part is played from a timer
        // in its event loop. Ticks before the window exists and is modal do nothing and leave the
        // timer running.
        later.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            CProjectWizardDlg* window = view.GetWindow();
            if (!window || !window->IsModal())
                return;
            // Stopped before anything is pressed, so that no further tick can start the same steps
            // again while they run.
            later.Stop();
            for (int guard = 0; guard < 4; ++guard)
                Click(window->FindWindow(wxID_FORWARD));
            // FindPage returns the theme page although the wizard has moved past it, and the last
            // theme in its list is chosen to give Cancel something to discard.
            if (auto* theme = dynamic_cast<CProjectWizardThemePage*>(window->FindPage(kPageTheme)))
                theme->SelectTheme(static_cast<int>(theme->GetThemeChoice()->GetCount()) - 1);
            cancelled = true;
            Click(window->FindWindow(wxID_CANCEL));
        });
        later.Start(50);
        EXPECT_EQ(wizard.Run(nullptr), 1);
        // Shows that the steps in the timer were carried out, so the equal files below do not come
        // from a wizard that closed by itself.
        EXPECT_TRUE(cancelled);
    }
    ASSERT_TRUE(m_pDoc->OnSaveDocument(folder.PathOf("after.rv2")));
    EXPECT_EQ(ReadBytes(folder.PathOf("before.rv2")), ReadBytes(folder.PathOf("after.rv2")));
}

// Return on a page's closed drop-down list is Next, as on any other field of a page (GTK's
// drop-down would open its list on it); the list keeps its choice.
TEST_F(ProjectWizardWindowTest, ReturnOnAClosedDropDownListIsNext)
{
    Open();
    // The key goes to whichever window is active, so the wizard has to be that before the focus
    // and the key are of use.
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pWizard)) << "the wizard active";
    Next();
    Next();
    ASSERT_EQ(Shown(), kPageTheme);
    auto* theme = dynamic_cast<CProjectWizardThemePage*>(Page());
    ASSERT_NE(theme, nullptr);
    wxChoice* choice = theme->GetThemeChoice();
    // Remembered so that a Return which also changed the selection would be noticed after the page
    // has turned.
    const int chosen = choice->GetSelection();
    choice->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == choice; }));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return Shown() != kPageTheme; }))
        << "Return stayed on the theme page";
    EXPECT_EQ(choice->GetSelection(), chosen);
    // No list of the drop-down was left open over the next page.
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    // An open drop-down would hold the keyboard in a window of its own, so the wizard being active
    // shows that it is closed.
    EXPECT_TRUE(UiTest::WaitUntilActive(m_pWizard)) << "the wizard keeps the keyboard";
}
