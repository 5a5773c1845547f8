// The driver: the template catalogue, a cancelled run, a finished run's filling, and a template
// that cannot be opened.
#include "scripted_sheet_view.h"
#include "settings/new_project_wizard.h"
#include "settings_fixture.h"
#include "wizard_template_generator.h"

#include "project/server_file_location.h"
#include "project/upload_location.h"
#include "foundation/archive.h"
#include "screens/qm_event.h"
#include "screens/vyx_language_map.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_theme_data.h"
#include "settings/project_wizard_language_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <unistd.h>

namespace {

// Drives the new-project wizard with scripted page answers and checks the document it leaves
// behind. A test writes template descriptions and project files under the program folder, gives
// the scripted view a callback that edits the shared answers page by page, runs the wizard, and
// then compares the document, the profile and the messages shown. Templates must be on disk and
// the callback set before the run, because the catalogue is read from the folder and the answers
// are collected while the pages are shown. The small helpers build a description's XML and turn a
// style into bytes for comparison.
std::string Description(const std::string& name, const std::string& wizard, const std::string& dialog = {},
                        const std::string& silent = {}, const std::string& root = "RavolinProjectTemplate")
{
    return "<" + root + ">\r\n<SilentFile>" + silent + "</SilentFile>\r\n<Name>" + name + "</Name>\r\n<Other>x</Other>\r\n"
           "<Description>About " + name + "</Description>\r\n<WizardFile>" + wizard + "</WizardFile>\r\n<DialogFile>" +
           dialog + "</DialogFile>\r\n</" + root + ">\r\n";
}

// Two styles are compared through their stored bytes, so a difference in any serialised field
// counts. The cast only lets a const style be passed to Serialize, which here writes into the
// string.
std::string StyleBytes(const CStyleData& style)
{
    std::string bytes;
    CArchive store(bytes);
    const_cast<CStyleData&>(style).Serialize(store);
    return bytes;
}

} // namespace

// Holds one scripted view and one wizard for each test, on top of the document that the base
// fixture supplies.
class NewProjectWizardTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base must run first, because the next line already uses the document. The folder
        // name has a space and a non-ASCII letter, so every path built from it exercises both.
        SettingsTest::SetUp();
        m_doc->Environment().Folders().m_strProgramFolder = P("prog é");
    }
    // Scripted answers that every road needs: a template for the custom method.
    void SelectTemplateNamed(const std::string& name)
    {
        // The name is captured by value because the callback runs later, inside Run, when the
        // parameter is gone. The answer stored is a raw pointer into the wizard's own list, so it
        // is valid only while that list keeps the entry.
        m_view.m_answer = [name](int page, CProjectWizardAnswers& answers, const ProjectTemplateList& templates) {
            if (page != kPageSelectTemplate)
                return;
            for (const auto& data : templates) {
                // The loop does not stop at a match, so of two templates with the same name the
                // last would be chosen. An unknown name leaves the selection as it was.
                if (data->m_strName == name)
                    answers.m_pSelectedTemplate = data.get();
            }
        };
    }

    // A custom template "Own" whose project file the test may change before it is saved.
    void MakeOwnTemplate(const std::function<void(CDesignDoc&)>& change = {})
    {
        Write("prog é/Templates/own.xml", Description("Own", "Own Wizard.rv2"));
        ASSERT_TRUE(wizard_templates::MakeTemplate(*m_doc, {"Templates/Own Wizard.rv2", 0, true}, P("prog é")));
        // The change comes after the template is built in the document and before it is saved, so
        // whatever it does ends up in the file that the wizard later opens.
        if (change)
            change(*m_doc);
        ASSERT_TRUE(m_doc->SaveProject(P("prog é/Templates/Own Wizard.rv2"), true));
        // Clears the document again, so that anything a test finds after the run has come from the
        // saved template and not from building it here.
        m_doc->OnNewDocument();
    }
    // The template page chooses "Own"; every page then gets the test's answers.
    void AnswerWith(const CScriptedSheetView::PageAnswers& answer)
    {
        SelectTemplateNamed("Own");
        // A copy is taken before the member is replaced. The new callback calls this copy; calling
        // the member instead would make it call itself without end.
        auto select = m_view.m_answer;
        m_view.m_answer = [select, answer](int page, CProjectWizardAnswers& a, const ProjectTemplateList& t) {
            select(page, a, t);
            // Set on each page before the test's own answer, so a test may still overrule it.
            a.m_nUpdateMethod = 1;
            answer(page, a, t);
        };
    }

    // Declared before the wizard, which keeps its address: members are destroyed in reverse order,
    // so the view outlives the wizard.
    CScriptedSheetView m_view;
    // The wizard gets a function rather than a pointer, so the document is looked up when it is
    // needed and need not be ready when this member is constructed.
    CNewProjectWizard m_wizard{[this] { return m_doc.get(); }, &m_view};
};

// English comes with the project and stays, but must lose its default flag once German is chosen.
TEST_F(NewProjectWizardTest, FinishGivesTheProjectTheTickedLanguagesWithTheChosenDefault)
{
    MakeOwnTemplate();
    AnswerWith([this](int page, CProjectWizardAnswers& a, const ProjectTemplateList&) {
        if (page != kPageLanguages)
            return;
        // The model is gone when the callback returns, so its ticks and default count only because
        // they are written through to the answers it was given.
        CProjectWizardLanguageModel model(m_doc->GetLanguageMapList(), a.m_aLanguages);
        const auto& entries = model.GetEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].language->m_strName == "German")
                model.SetTicked(i, true);
        }
        // Read after the tick, and searched anew, because a position among the default names need
        // not be the position among all entries.
        const std::vector<std::string> names = model.GetDefaultNames();
        model.ChooseDefault(static_cast<size_t>(std::find(names.begin(), names.end(), "German") - names.begin()));
    });
    ASSERT_EQ(m_wizard.Run(nullptr), 0);

    std::vector<std::string> languages;
    // The default flag is folded into the text, so one comparison covers the names, their order
    // and the flag.
    for (const auto& language : m_doc->GetProjectLanguages())
        languages.push_back(language->m_strName + (language->m_bDefault ? " (default)" : ""));
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "German (default)"}));
}

TEST_F(NewProjectWizardTest, FinishStylesTheScreensThatDoNotOverrideTheTheme)
{
    std::string ownStyle;
    MakeOwnTemplate([&](CDesignDoc& doc) {
        AddScreen(*doc.ClientData().m_aScreenLists.at(0), "Themed");
        CVYXScreenBase& own = AddScreen(*doc.ClientData().m_aScreenLists.at(0), "Own Look");
        own.m_bOverrideProjTheme = true;
        // Recorded before the template is saved. The screen object does not survive the reset, but
        // its bytes can still be compared with those of the reopened screen.
        ownStyle = StyleBytes(own.m_Style);
    });
    AnswerWith([](int, CProjectWizardAnswers& a, const ProjectTemplateList&) { a.m_strTheme = "Ravolin Slate"; });
    ASSERT_EQ(m_wizard.Run(nullptr), 0);

    const CVYXThemeData* slate = m_doc->Environment().Themes().FindTheme("Ravolin Slate");
    ASSERT_NE(slate, nullptr);
    const std::string slateStyle = StyleBytes(slate->m_StyleData);
    // With equal styles, a screen that was restyled could not be told from one that was left
    // alone.
    ASSERT_NE(slateStyle, ownStyle) << "the test needs a theme that differs from the template's";
    int styled = 0;
    m_doc->ForEachProjectScreen([&](CVYXScreenBase& screen) {
        // Leaving the lambda ends the visit of this screen only; the walk goes on with the next.
        if (screen.m_bOverrideProjTheme) {
            EXPECT_EQ(StyleBytes(screen.m_Style), ownStyle) << screen.m_strName;
            return;
        }
        EXPECT_EQ(StyleBytes(screen.m_Style), slateStyle) << screen.m_strName;
        ++styled;
    });
    // Without this, a walk that met no themed screen would pass with nothing checked.
    EXPECT_GT(styled, 0);
    // "Own Look" was added last to this list, so it is the back entry, and its flag must have
    // survived saving and reopening.
    EXPECT_TRUE(m_doc->ClientData().m_aScreenLists.at(0)->m_aScreens.back()->m_bOverrideProjTheme);
}

TEST_F(NewProjectWizardTest, CatalogueResolvesProjectFilesInTheTemplatesFolderOnly)
{
    CNewProjectWizard wizard([this] { return m_doc.get(); });
    wizard.LoadTemplates();
    EXPECT_TRUE(wizard.GetTemplates().empty()) << "no Templates folder";

    Write("prog é/Templates/b.rv2", "x");
    Write("outside/abs.rv2", "x");
    Write("prog é/Templates/Sub/in sub.rv2", "x");
    // The arguments are name, wizard, dialog and silent file. An absolute path to an existing file
    // is kept even outside the folder, while a file that is not there yields an empty path.
    Write("prog é/Templates/a.xml", Description("Alpha", "b.rv2", P("outside/abs.rv2"), "missing.rv2"));
    // The backslash in the description must come out as a forward slash in the resolved path.
    Write("prog é/Templates/c.xml", Description("Gamma", "Sub\\in sub.rv2", P("outside/none.rv2")));
    Write("prog é/Templates/d.xml", Description("Other root", "b.rv2", "", "", "SomethingElse"));
    Write("prog é/Templates/e.xml", "not xml at all <<<");
    Write("prog é/Templates/f.txt", Description("Not a description", "b.rv2"));
    Write("prog é/Templates/Sub/g.xml", Description("In a subfolder", "b.rv2"));
    // A relative name that exists only in the current folder is not taken from there.
    Write("cwd/here.rv2", "x");
    Write("prog é/Templates/h.xml", Description("Here", "here.rv2"));
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    // The current folder belongs to the whole process. It is moved to where here.rv2 exists, so a
    // lookup relative to it would succeed and show up below.
    ASSERT_EQ(::chdir(P("cwd").c_str()), 0);
    wizard.LoadTemplates();
    // Restored before the results are checked, so a failing check cannot leave later tests in the
    // wrong folder.
    ASSERT_EQ(::chdir(old), 0);

    const ProjectTemplateList& list = wizard.GetTemplates();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->m_strName, "Alpha");
    EXPECT_EQ(list[0]->m_strDescription, "About Alpha");
    EXPECT_EQ(list[0]->m_strPath, P("prog é/Templates/a.xml"));
    EXPECT_EQ(list[0]->m_strWizardFile, P("prog é/Templates/b.rv2"));
    EXPECT_EQ(list[0]->m_strDialogFile, P("outside/abs.rv2"));
    EXPECT_EQ(list[0]->m_strSilentFile, "");
    EXPECT_EQ(list[1]->m_strName, "Gamma");
    EXPECT_EQ(list[1]->m_strWizardFile, P("prog é/Templates/Sub/in sub.rv2"));
    EXPECT_EQ(list[1]->m_strDialogFile, "");
    // A description whose project file is not found is still listed; only the path is empty.
    EXPECT_EQ(list[2]->m_strName, "Here");
    EXPECT_EQ(list[2]->m_strWizardFile, "");

    // A second reading sees what was added in between, and the hook reads the same way.
    Write("prog é/Templates/z.xml", Description("Zeta", "b.rv2"));
    ProjectTemplateList viaHook;
    // This overload fills the caller's list, and the cast calls it through the interface.
    static_cast<INewProjectWizard&>(wizard).LoadTemplates(viaHook);
    EXPECT_EQ(viaHook.size(), 4u);
    wizard.LoadTemplates();
    // The count is 4 and not 3 + 4 = 7, so a new reading replaces the old list instead of adding
    // to it.
    EXPECT_EQ(wizard.GetTemplates().size(), 4u);
}

TEST_F(NewProjectWizardTest, WithoutAWindowOrWhenCancelledNothingChanges)
{
    EXPECT_EQ(CNewProjectWizard([this] { return m_doc.get(); }).Run(nullptr), 1);
    EXPECT_EQ(CNewProjectWizard([]() -> CDesignDoc* { return nullptr; }, &m_view).Run(nullptr), 1)
        << "no document open";
    SetNewProjectWizard(nullptr);
    EXPECT_EQ(NewProjectWizard().Run(nullptr), 1) << "the do-nothing wizard finishes nothing";

    // The key and theme are given values before the baseline is saved, so a run that reset or
    // replaced them would change the file.
    m_doc->ProjectData().m_BuildData.m_strEncKey = "OLD KEY";
    m_doc->SetProjectThemeName("Before");
    ASSERT_TRUE(m_doc->SaveProject(P("before.rv2"), false));
    // The answers really are altered before the cancel, so an unchanged document shows that they
    // were not applied.
    m_view.m_answer = [](int page, CProjectWizardAnswers& answers, const ProjectTemplateList&) {
        answers.m_strTheme = "Changed";
        answers.m_nFileValueType = 0;
        if (page == kPageVersionIdMethod)
            answers.m_nVersionIdMethod = 1;
        if (page == kPageTargetVersion)
            answers.m_strTargetValue = "4.5";
    };
    m_view.m_nCancelOn = kPageUpdateMethod;
    EXPECT_EQ(m_wizard.Run(nullptr), 1);
    EXPECT_EQ(m_view.m_nShown, 1);
    ASSERT_TRUE(m_doc->SaveProject(P("after.rv2"), false));
    // Comparing whole files covers every saved setting, not just the two set above.
    EXPECT_EQ(Read("after.rv2"), Read("before.rv2"));
    const std::string profile = Profile();
    EXPECT_EQ(profile.find("LastProjWiz_Company"), std::string::npos);
    EXPECT_EQ(profile.find("LastProjWiz_Theme"), std::string::npos);
    EXPECT_NE(profile.find("LastProjWiz_TargetValue_Version=4.5"), std::string::npos)
        << "the target page remembers its value when it is left";
}

TEST_F(NewProjectWizardTest, FinishFillsTheTemplateAfterItsOwnEntries)
{
    // A custom template that already has an update server and an upload location.
    Write("prog é/Templates/own.xml", Description("Own", "Own Wizard.rv2"));
    {
        // The template already holds entries numbered 1, so the wizard has to add its own behind
        // them and number them 2.
        ASSERT_TRUE(wizard_templates::MakeTemplate(*m_doc, {"Templates/Own Wizard.rv2", 0, true}, P("prog é")));
        auto server = std::make_unique<CServerFileLocation>();
        server->m_strTitle = "Ravolin Server 1";
        m_doc->ClientData().m_aServerFileLocations.push_back(std::move(server));
        auto upload = std::make_unique<CUploadLocation>();
        upload->m_strID = "Upload Location 1";
        m_doc->ProjectData().m_BuildData.m_aUploadLocations.push_back(std::move(upload));
        // None of the answers below touches this value, so finding it again shows that filling the
        // project leaves the template's other settings alone.
        m_doc->ServerData().m_nDatFailRule = 1;
        ASSERT_TRUE(m_doc->SaveProject(P("prog é/Templates/Own Wizard.rv2"), true));
        m_doc->OnNewDocument();
    }
    SelectTemplateNamed("Own");
    auto select = m_view.m_answer;
    // Server type 2 must become TypeFTP and upload method 2 MethodSFTP. No upload password is
    // given, so the one found later can only come from the FTP server.
    m_view.m_answer = [select](int page, CProjectWizardAnswers& a, const ProjectTemplateList& t) {
        select(page, a, t);
        a.m_strCompany = "Acme \"Tools\"";
        a.m_strProductName = "Rocket";
        a.m_nServerType = 2;
        a.m_strFTPServerPassword = "s3cret";
        a.m_nUploadMethod = 2;
        a.m_nUpdateMethod = 1;
        a.m_strTheme = "Ravolin Slate";
        if (page == kPageGeneralInfo)
            a.m_strEncKey = "TYPED-KEY";
    };
    m_doc->SetPathName(P("kept.rv2"), false);
    EXPECT_EQ(m_wizard.Run(nullptr), 0);

    CDesignDoc& doc = *m_doc;
    EXPECT_EQ(doc.SessionVars().GetValue("%CompanyName%"), "Acme \"Tools\"");
    EXPECT_EQ(doc.SessionVars().GetValue("%ProductName%"), "Rocket");
    const auto& servers = doc.ClientData().m_aServerFileLocations;
    // Must hold before index 1 is read; index 0 is the template's own entry.
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[1]->m_strTitle, "Ravolin Server 2");
    EXPECT_EQ(servers[1]->m_nLocationType, CServerFileLocation::TypeFTP);
    EXPECT_EQ(servers[1]->m_strPassword, "s3cret");
    const CRVBuildData& build = doc.ProjectData().m_BuildData;
    ASSERT_EQ(build.m_aUploadLocations.size(), 2u);
    EXPECT_EQ(build.m_aUploadLocations[1]->m_strID, "Upload Location 2");
    EXPECT_EQ(build.m_aUploadLocations[1]->m_nUploadMethod, CUploadLocation::MethodSFTP);
    EXPECT_EQ(build.m_aUploadLocations[1]->m_strPassword, "s3cret") << "taken over from the FTP server";
    EXPECT_EQ(build.m_aUploadLocations[1]->m_nPort, 21) << "the FTP server's port, on the first showing";
    // Derived from the product name: "Rocket" becomes "rocket".
    EXPECT_EQ(build.m_strSvrShortName, "rocket");
    EXPECT_EQ(build.m_strEncKey, "TYPED-KEY");
    EXPECT_EQ(build.m_strCliFilename, "RavolinClient.exe");
    EXPECT_EQ(build.m_strCliFolder, doc.Environment().Preferences().m_strClientOutputFolder);
    EXPECT_EQ(build.m_bBuiltBefore, 0u);
    EXPECT_EQ(doc.ServerData().m_nDatFailRule, 1) << "the template's own setting stays";
    EXPECT_EQ(doc.GetProjectThemeName(), "Ravolin Slate");
    EXPECT_EQ(doc.GetPathName(), P("kept.rv2")) << "the template does not become the document's path";
    EXPECT_EQ(doc.Scripts().FindScript("Client Script")->m_strScript.Get().find("__QM_INSERT"), std::string::npos);
    // The variable stays unresolved in the script. The four backslashes here are two in the Lua
    // text, which Lua reads as one.
    EXPECT_NE(doc.Scripts().FindScript("Server Script")->m_strScript.Get().find("g_RegistrySubKey = \"Software\\\\%ProductName%\";"),
              std::string::npos);

    // The next run offers the answers again, passwords included.
    CProjectWizardAnswers again;
    // A new store and empty answers ensure that the values come from what was saved and not from
    // the finished run's memory.
    CProjectWizardAnswerStore store;
    store.Load(EWizardAnswerGroup::UpdateServer, again);
    store.Load(EWizardAnswerGroup::GeneralInfo, again);
    EXPECT_EQ(again.m_strFTPServerPassword, "s3cret");
    EXPECT_EQ(again.m_strCompany, "Acme \"Tools\"");
    // The password was read back just above, yet its plain text is not in the profile.
    EXPECT_EQ(Profile().find("s3cret"), std::string::npos);
}

// A missing, an empty and a damaged project file must all end the same way.
TEST_F(NewProjectWizardTest, ATemplateThatCannotBeOpenedLeavesANewUntitledProject)
{
    Write("prog é/Templates/broken.xml", Description("No wizard file", "", "gone.rv2"));
    Write("prog é/Templates/empty.rv2", "");
    Write("prog é/Templates/zero.xml", Description("Empty file", "empty.rv2"));
    Write("prog é/Templates/bad.rv2", "<DocumentData><ProductID>{wrong}</ProductID></DocumentData>");
    Write("prog é/Templates/bad.xml", Description("Damaged", "bad.rv2"));
    for (const char* name : {"No wizard file", "Empty file", "Damaged"}) {
        m_doc->SetPathName(P("earlier.rv2"), false);
        // The path and this entry make the document dirty, so an empty list and title afterwards
        // prove that it was reset.
        m_doc->ClientData().m_aServerFileLocations.push_back(
            std::make_unique<CServerFileLocation>());
        // Cleared in each round, so the last message belongs to this template.
        m_notifier.m_shownMessages.clear();
        SelectTemplateNamed(name);
        auto select = m_view.m_answer;
        m_view.m_answer = [select](int page, CProjectWizardAnswers& a, const ProjectTemplateList& t) {
            select(page, a, t);
            a.m_nUpdateMethod = 1;
        };
        // Failing to open the template is not a cancel: the run still counts as finished and
        // returns 0.
        EXPECT_EQ(m_wizard.Run(nullptr), 0) << name;
        ASSERT_FALSE(m_notifier.m_shownMessages.empty()) << name;
        EXPECT_EQ(m_notifier.m_shownMessages.back().caption, "Open Error") << name;
        EXPECT_EQ(m_notifier.m_shownMessages.back().text, "Unable to open template file.") << name;
        EXPECT_EQ(m_doc->GetPathName(), "") << name;
        EXPECT_EQ(m_doc->GetTitle(), "Untitled") << name;
        EXPECT_TRUE(m_doc->ClientData().m_aServerFileLocations.empty()) << name << ": not filled";
        EXPECT_NE(Profile().find("LastProjWiz_UpdateMethod=1"), std::string::npos) << "answers are kept";
    }
}

TEST_F(NewProjectWizardTest, StandardTemplateChoice)
{
    CProjectWizardAnswers a;
    const std::string folder = m_doc->Environment().Folders().m_strProjectWizardFolder + "\\";
    // Each row is interface type, silent flag and file name. The flag changes the name for type 0
    // only; types 1 and 2 have it set and keep their plain names.
    const std::tuple<int, int, std::string> cases[] = {
        {0, 0, "standard_wizard.rv2"}, {0, 1, "standard_wizard_silent_until_available.rv2"},
        {1, 1, "standard_dialog.rv2"}, {2, 1, "standard_silent.rv2"}};
    for (const auto& [type, silent, name] : cases) {
        a.m_nInterfaceType = type;
        a.m_bSilentUntilUpdateAvailable = silent;
        EXPECT_EQ(m_wizard.GetStandardTemplatePath(a), folder + name);
    }
    a.m_nInterfaceType = 3;
    EXPECT_EQ(m_wizard.GetStandardTemplatePath(a), "");
    CProjectTemplateData chosen;
    chosen.m_strWizardFile = "w";
    chosen.m_strSilentFile = "s";
    a.m_pSelectedTemplate = &chosen;
    // Unlike the standard choice, the custom one ignores the flag: type 0 with the flag set still
    // gives the wizard file.
    a.m_bSilentUntilUpdateAvailable = 1;
    a.m_nInterfaceType = 0;
    EXPECT_EQ(m_wizard.GetCustomTemplatePath(a), "w");
    a.m_nInterfaceType = 2;
    EXPECT_EQ(m_wizard.GetCustomTemplatePath(a), "s");
    // A type outside the known ones gives an empty path, as it does for the standard templates.
    a.m_nInterfaceType = -1;
    EXPECT_EQ(m_wizard.GetCustomTemplatePath(a), "");
}
