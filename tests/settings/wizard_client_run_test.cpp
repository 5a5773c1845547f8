// Projects made by the wizard, run: every interface style with every way of fetching the
// installer/patch (and the custom template) looks for an update on the update servers, runs the
// Server Script, and then downloads and runs the patch, says the product is up to date, or says
// nothing at all in the silent styles. Only a download that succeeded runs the patch.
#include "scripted_sheet_view.h"
#include "settings/new_project_wizard.h"
#include "settings_fixture.h"

#include "foundation/text_file.h"
#include "tests/support/client_script_runner.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kClientRunData = std::filesystem::path(TestSourceDir()) / "data";

struct SStyle {
    const char* name;
    int interfaceType;
    int silentUntilAvailable;
    // Whether the client shows anything before it knows of an update.
    bool Quiet() const { return interfaceType == 2 || silentUntilAvailable; }
};

const SStyle kStyles[] = {
    {"wizard", 0, 0}, {"wizard, silent until available", 0, 1}, {"dialog", 1, 0},
    {"dialog, silent until available", 1, 1}, {"silent", 2, 0},
};

struct SMethod {
    const char* name;
    int updateMethod;
    int patchMethod;
    // The action that fetches the patch, and the wizard-style screen that does it.
    const char* download;
    const char* screen;
};

const SMethod kMethods[] = {
    {"HTTP", 0, 0, "HTTP.Download", "Download File (HTTP)"},
    {"HTTPS", 0, 1, "HTTP.Download", "Download File (HTTP)"},
    {"FTP", 0, 2, "FTP.Download", "Download File (FTP)"},
    {"LAN", 0, 3, "File.Copy", "Download File (LAN)"},
    {"custom template", 1, 0, nullptr, nullptr},
};

enum class EOutcome { kUpdated, kUpToDate, kDownloadFails, kPatchFails, kPatchDoesNotStart };

struct SScenario {
    const char* name;
    EOutcome outcome;
    SClientRunScenario run;
};

const SScenario kScenarios[] = {
    {"update available", EOutcome::kUpdated, {true, "1.0", true, 0}},
    {"up to date", EOutcome::kUpToDate, {true, "2.0", true, 0}},
    {"download fails", EOutcome::kDownloadFails, {true, "1.0", false, 0}},
    {"patch returns another code", EOutcome::kPatchFails, {true, "1.0", true, 7}},
    {"patch does not start", EOutcome::kPatchDoesNotStart, {true, "1.0", true, 0, false}},
};

std::string Trace(const SClientRun& run)
{
    std::string text = "calls:";
    for (const std::string& call : run.m_aCalls)
        text += " " + call;
    text += "\nscreens:";
    for (const std::string& screen : run.m_aScreens)
        text += " [" + screen + "]";
    text += "\nmessages:";
    for (const std::string& message : run.m_aMessages)
        text += " [" + message + "]";
    return text + "\nerror: " + run.m_strError;
}

// The messages a style that tells the user shows for the outcome (the dialog style tells it is up
// to date by a message, the wizard style by a screen).
std::vector<std::string> ExpectedMessages(const SStyle& style, EOutcome outcome)
{
    switch (outcome) {
    case EOutcome::kUpToDate:
        if (style.interfaceType == 1)
            return {"%ProductName% is up to date."};
        return {};
    case EOutcome::kDownloadFails:
        return {"The update of %ProductName% could not be downloaded."};
    case EOutcome::kPatchFails:
        return {"The update of %ProductName% did not finish successfully."};
    case EOutcome::kPatchDoesNotStart:
        return {"The update of %ProductName% could not be started."};
    default:
        return {};
    }
}

} // namespace

class WizardClientRunTest : public SettingsTest {
protected:
    void MakeProject(const SStyle& style, const SMethod& method, bool wait = true, bool checkReturnCode = true)
    {
        CScriptedSheetView view;
        view.m_answer = [&](int page, CProjectWizardAnswers& a, const ProjectTemplateList& templates) {
            if (page == kPageSelectTemplate && !templates.empty())
                a.m_pSelectedTemplate = templates.front().get();
            if (page == kPageTargetVersion)
                a.m_strTargetValue = "2.0";
            if (page != kPageGeneralInfo)
                return;
            a.m_strProductName = "Rocket";
            a.m_nInterfaceType = style.interfaceType;
            a.m_bSilentUntilUpdateAvailable = style.silentUntilAvailable;
            a.m_nUpdateMethod = method.updateMethod;
            a.m_nPatchDownloadMethod = method.patchMethod;
            a.m_nServerType = 1;
            a.m_strWebServerURL = "updates.example.com/rocket/";
            a.m_nVersionIdMethod = 2;
            a.m_nINIValueType = 0;
            a.m_bPatchWaitForReturn = wait;
            a.m_bPatchUseReturnCode = checkReturnCode;
        };
        CNewProjectWizard wizard([this] { return m_doc.get(); }, &view);
        ASSERT_EQ(wizard.Run(nullptr), 0) << (view.m_aRefusals.empty() ? "" : view.m_aRefusals.back());
    }

    SClientRun RunClient(const SClientRunScenario& scenario)
    {
        CClientScriptRunner runner(*m_doc, m_doc->Environment().ActionTemplates(),
                                   (kClientRunData / "Data" / "_constants.xml").string());
        CTextFile include;
        include.Load(kClientRunData / "Includes" / "Scripts" / "_RV20_Global_Functions.lua");
        runner.AddInclude(include.GetText());
        return runner.Run(scenario);
    }
};

TEST_F(WizardClientRunTest, EveryStyleAndMethodChecksTheServersAndRunsThePatchOnlyAfterADownload)
{
    ASSERT_GT(m_doc->Environment().ActionTemplates().GetCount(), 0);
    for (const SStyle& style : kStyles) {
        for (const SMethod& method : kMethods) {
            ASSERT_NO_FATAL_FAILURE(MakeProject(style, method));
            for (const SScenario& scenario : kScenarios) {
                SCOPED_TRACE(std::string(style.name) + " x " + method.name + " x " + scenario.name);
                const bool custom = method.download == nullptr;
                if (custom && scenario.outcome >= EOutcome::kDownloadFails)
                    continue; // the custom template downloads nothing
                const SClientRun run = RunClient(scenario.run);
                const std::string trace = Trace(run);
                EXPECT_EQ(run.m_strError, "") << trace;
                EXPECT_FALSE(run.m_bExited) << trace;

                // Every style asks the update servers and runs the Server Script.
                const int asked = run.FirstCall("Ravolin.GetServerFile");
                if (asked < 0) {
                    ADD_FAILURE() << "no update server asked\n" << trace;
                    continue;
                }
                EXPECT_GT(run.FirstCall("Ravolin.RunScript"), asked) << trace;
                if (!style.Quiet()) {
                    EXPECT_TRUE(run.Showed("Client Screens/Welcome")) << trace;
                    EXPECT_TRUE(run.Showed("Client Screens/Check for Update")) << trace;
                }

                const bool update = scenario.outcome != EOutcome::kUpToDate;
                const bool wizardScreens = style.interfaceType == 0 && !custom;
                if (!custom) {
                    EXPECT_EQ(run.Called(method.download), update) << trace;
                    const bool runsPatch = update && scenario.outcome != EOutcome::kDownloadFails;
                    EXPECT_EQ(run.Called("File.Run"), runsPatch) << trace;
                    if (runsPatch) {
                        EXPECT_GT(run.FirstCall("File.Run"), run.FirstCall(method.download)) << trace;
                    }
                    EXPECT_EQ(run.Showed(std::string("Download Patch/") + method.screen), wizardScreens && update)
                        << trace;
                    EXPECT_EQ(run.Showed("Download Patch/Update Available"), wizardScreens && update) << trace;
                } else {
                    EXPECT_EQ(run.Called("File.Run"), update) << trace;
                }

                // What the user is told: nothing in the silent style or when quiet and up to date.
                const bool told = style.interfaceType != 2 && (update || !style.Quiet());
                if (!told) {
                    EXPECT_TRUE(run.m_aScreens.empty()) << trace;
                    EXPECT_TRUE(run.m_aMessages.empty()) << trace;
                }
                if (told && scenario.outcome == EOutcome::kUpToDate) {
                    EXPECT_EQ(run.Showed("Update Not Required/Already At Target"), style.interfaceType == 0) << trace;
                }
                if (told) {
                    EXPECT_EQ(run.m_aMessages, ExpectedMessages(style, scenario.outcome)) << trace;
                }
            }
        }
    }
}

// When no update server delivers the server files, the Server Script never runs: the styles that
// show screens say so, the quiet ones end without a word.
TEST_F(WizardClientRunTest, NoServerAnsweringIsToldOnlyByTheStylesThatShowScreens)
{
    for (const SStyle& style : kStyles) {
        SCOPED_TRACE(style.name);
        ASSERT_NO_FATAL_FAILURE(MakeProject(style, kMethods[0]));
        SClientRunScenario scenario{false, "1.0", true, 0};
        const SClientRun run = RunClient(scenario);
        ASSERT_EQ(run.m_strError, "") << Trace(run);
        EXPECT_TRUE(run.Called("Ravolin.GetServerFile")) << Trace(run);
        EXPECT_FALSE(run.Called("Ravolin.RunScript")) << Trace(run);
        EXPECT_EQ(run.m_aMessages.size(), style.Quiet() ? 0u : 1u) << Trace(run);
    }
}

// The patch's return code is checked only when the wizard was told to wait for the patch and to
// check its code.
TEST_F(WizardClientRunTest, APatchsReturnCodeCountsOnlyWhenWaitedForAndChecked)
{
    const std::pair<bool, bool> answers[] = {{false, true}, {true, false}, {false, false}};
    for (const SStyle& style : kStyles) {
        for (const SMethod& method : {kMethods[0], kMethods[2], kMethods[3]}) {
            for (const auto& [wait, check] : answers) {
                SCOPED_TRACE(std::string(style.name) + " x " + method.name + (wait ? " waits" : "") +
                             (check ? " checks" : ""));
                ASSERT_NO_FATAL_FAILURE(MakeProject(style, method, wait, check));
                const SClientRun run = RunClient({true, "1.0", true, 7});
                EXPECT_EQ(run.m_strError, "") << Trace(run);
                EXPECT_TRUE(run.Called("File.Run")) << Trace(run);
                EXPECT_TRUE(run.m_aMessages.empty()) << Trace(run);
            }
        }
    }
}
