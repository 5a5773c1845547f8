// The summary page's text for three whole roads, built from the sheet's shared values and the
// answers as the navigator left them.
#include "settings/project_wizard_summary.h"
#include "settings/project_wizard_navigator.h"
#include "settings/project_wizard_pages.h"
#include "settings_fixture.h"

#include "project/project_template_data.h"

#include <gtest/gtest.h>

// Builds the summary from start to finish and compares the whole text, so wording, order, tabs and
// line ends are all fixed. The fixture fills in a small set of answers, each test changes the ones
// that define its road, and Summary() walks the navigator from the first page to the last before
// building. That walk matters because the navigator works on the same sheet and answers that the
// summary then reads. A separate test at the end covers how single lines are filled.
class ProjectWizardFinishedTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_answers.m_strCompany = "Acme";
        m_answers.m_strProductName = "Road Runner";
        m_answers.m_strEncKey = "KEY-1";
        m_answers.m_strTheme = "Blue";
        auto english = std::make_unique<CVYXLanguageMap>();
        english->m_strName = "English";
        english->m_strMsgFile = P("English.xml");
        Write("English.xml", "<x/>");
        m_answers.m_aLanguages.push_back(std::move(english));
    }

    // Presses Next from the first page to the summary and builds it.
    std::string Summary()
    {
        int page = kPageGeneralInfo;
        // Each page is shown before Next is pressed, as in the running wizard. The loop also ends
        // on a page number of 0 or less, and after 30 steps, so a refused step or a cycle fails
        // the check below instead of hanging the test.
        for (int guard = 0; page != kPageFinished && page > 0 && guard < 30; ++guard) {
            m_nav.OnShowPage(page);
            page = m_nav.Next(page);
        }
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. The summary is still built after a failure here.
        EXPECT_EQ(page, kPageFinished);
        CProjectWizardSummary finished;
        finished.BuildSummary(m_sheet, m_answers);
        return finished.GetSummary();
    }

    CProjectWizardSheet m_sheet;
    CProjectWizardAnswers m_answers;
    // Declared last since members are constructed in order of declaration, and this one is given
    // the sheet and the answers.
    CProjectWizardNavigator m_nav{m_sheet, m_answers};
};

// Leaves the interface and server type at their defaults, which come out as wizard style and HTTP.
// The prefix road_runner is the product name in lower case with the space turned into an
// underscore.
TEST_F(ProjectWizardFinishedTest, WizardStyleHttpRegistryWebPatch)
{
    // The upload section prints <<hidden>> for this password, so only the fact that one is set
    // appears in the text.
    m_answers.m_strFTPUploadPassword = "secret";
    m_answers.m_nUploadMethod = 1;
    // Switching this on adds the user name and password lines to the patch section. The server
    // section above it, with authentication off, stops at "false".
    m_answers.m_bWebPatchUseAuth = 1;
    m_answers.m_strWebPatchUserName = "bob";
    m_answers.m_strWebPatchPassword = "open";
    // The last part of the address also names the local file: /p/setup.exe gives
    // %SourceFolder%\Patches\setup.exe further down.
    m_answers.m_strWebPatchURL = "dl.example.com/p/setup.exe";
    m_answers.m_bPatchUseReturnCode = 1; // not shown: wait for return is off
    EXPECT_EQ(Summary(),
              "Product Name: Road Runner\r\n"
              "\r\nEncryption Key: KEY-1\r\n"
              "\r\nInterface Type: Wizard style\r\n"
              "\r\n\tSilent until update is available: false\r\n"
              "\r\nProject Theme: Blue\r\n"
              "\r\nRavolin Server Download Method: HTTP\r\n"
              "\r\n\tURL: updates.example.com/ravolin/\r\n"
              "\tTimeout: 30 seconds\r\n"
              "\tPort: 80\r\n"
              "\tUse basic authentication: false\r\n"
              "\r\nServer Files Prefix: road_runner\r\n"
              "\r\nRavolin Server Upload Method: FTP\r\n"
              "\r\n\tAddress: ftp.example.com/ravolin/\r\n"
              "\tTimeout: 30 seconds\r\n"
              "\tPort: 21\r\n"
              "\tUsername: \r\n"
              "\tPassword: <<hidden>>\r\n"
              "\tUse passive mode: true\r\n"
              "\r\nVersion Identification Method: Registry Key\r\n"
              "\r\n\tKey: HKEY_LOCAL_MACHINE\\Software\\%ProductName%\r\n"
              "\tValue name: CurrentVersion\r\n"
              "\tValue type: Version\r\n"
              "\r\n\tTarget value: 1.0.0.0\r\n"
              "\r\nUpdate Method: Single-file Installer/Patch\r\n"
              "\r\nInstaller/Patch Download Method: HTTP\r\n"
              "\r\n\tURL: dl.example.com/p/setup.exe\r\n"
              "\tTimeout: 30 seconds\r\n"
              "\tPort: 80\r\n"
              "\tUse basic authentication: true\r\n"
              "\tUsername: bob\r\n"
              "\tPassword: open\r\n"
              "\r\nInstaller/Patch File Settings\r\n"
              "\r\n\tDownload installer/patch file to: %SourceFolder%\\Patches\\setup.exe\r\n"
              "\tCommand line arguments: \r\n"
              "\tWait for return: false\r\n");
}

// Takes the other branch at most choices. The theme line stays blank although the fixture sets
// "Blue", as the theme is printed only for the wizard style.
TEST_F(ProjectWizardFinishedTest, DialogStyleFtpFileCrcFtpPatch)
{
    m_answers.m_nInterfaceType = 1;
    m_answers.m_bSilentUntilUpdateAvailable = 1;
    m_answers.m_nServerType = 2;
    m_answers.m_nUploadMethod = 2;
    // An empty server password prints as nothing after its label, while the upload section writes
    // <<no password>>.
    m_answers.m_strFTPServerPassword = "";
    m_answers.m_nVersionIdMethod = 1;
    m_answers.m_nFileValueType = 4;
    m_answers.m_nPatchDownloadMethod = 2;
    // Both switches are needed for the return code: waiting brings in the "Use return code" line,
    // and using it brings in the line with 3010.
    m_answers.m_bPatchWaitForReturn = 1;
    m_answers.m_bPatchUseReturnCode = 1;
    m_answers.m_nReturnCode = 3010;
    m_answers.m_strPatchCommandLineArgs = "/quiet";
    EXPECT_EQ(Summary(),
              "Product Name: Road Runner\r\n"
              "\r\nEncryption Key: KEY-1\r\n"
              "\r\nInterface Type: Dialog style\r\n"
              "\r\n\tSilent until update is available: true\r\n"
              "\r\nProject Theme: \r\n"
              "\r\nRavolin Server Download Method: FTP\r\n"
              "\r\n\tAddress: ftp.example.com/ravolin/\r\n"
              "\tTimeout: 30 seconds\r\n"
              "\tPort: 21\r\n"
              "\tUsername: anonymous\r\n"
              "\tPassword: \r\n"
              "\tUse passive mode: true\r\n"
              "\r\nServer Files Prefix: road_runner\r\n"
              "\r\nRavolin Server Upload Method: SFTP\r\n"
              "\r\n\tAddress: ftp.example.com/ravolin/\r\n"
              "\tTimeout: 30 seconds\r\n"
              "\tPort: 21\r\n"
              "\tUsername: anonymous\r\n"
              "\tPassword: <<no password>>\r\n"
              "\tUse passive mode: true\r\n"
              "\r\nVersion Identification Method: File Information\r\n"
              "\r\n\tFile: %SourceFolder%\\MyProduct.exe\r\n"
              "\tInformation: CRC Value\r\n"
              "\r\n\tTarget value: 0\r\n"
              "\r\nUpdate Method: Single-file Installer/Patch\r\n"
              "\r\nInstaller/Patch Download Method: FTP\r\n"
              "\r\n\tAddress: ftp.example.com/patches/patch.exe\r\n"
              "\tTimeout: 30 seconds\r\n"
              "\tPort: 21\r\n"
              "\tUsername: anonymous\r\n"
              "\tPassword: pluto@\r\n"
              "\tUse passive mode: true\r\n"
              "\r\nInstaller/Patch File Settings\r\n"
              "\r\n\tDownload installer/patch file to: %SourceFolder%\\Patches\\patch.exe\r\n"
              "\tCommand line arguments: /quiet\r\n"
              "\tWait for return: true\r\n"
              "\tUse return code: true\r\n"
              "\tReturn code: 3010\r\n");
}

// The shortest road: the silent interface has no "Silent until update" line, version method 3 has
// no target value, and a custom update method replaces the patch sections with the template's
// name.
TEST_F(ProjectWizardFinishedTest, SilentLanFileCopyOtherCustomTemplate)
{
    CProjectTemplateData chosen;
    chosen.m_strName = "Mirror Download";
    // The answers hold a bare pointer to this local object, so it has to stay alive until
    // Summary() has returned.
    m_answers.m_pSelectedTemplate = &chosen;
    m_answers.m_nInterfaceType = 2;
    m_answers.m_nServerType = 3;
    m_answers.m_nUploadMethod = 3;
    m_answers.m_strLocalServerFolder = "\\\\lan\\updates\\";
    m_answers.m_nVersionIdMethod = 3;
    m_answers.m_nUpdateMethod = 1;
    EXPECT_EQ(Summary(),
              "Product Name: Road Runner\r\n"
              "\r\nEncryption Key: KEY-1\r\n"
              "\r\nInterface Type: Silent\r\n"
              "\r\nProject Theme: \r\n"
              "\r\nRavolin Server Download Method: LAN\r\n"
              "\r\n\tFolder: \\\\lan\\updates\\\r\n"
              "\r\nServer Files Prefix: road_runner\r\n"
              "\r\nRavolin Server Upload Method: File Copy\r\n"
              "\r\n\tFolder: \\\\lan\\updates\\\r\n"
              "\r\nVersion Identification Method: Other (skipped step)\r\n"
              "\r\nUpdate Method: Custom (from template)\r\n"
              "\r\n\tTemplate: Mirror Download\r\n");
}

// Each call appends its own \r\n, so a format carries only leading breaks and tabs. Placeholders
// take values from left to right, and a negative number keeps its sign.
TEST(ProjectWizardFinishedLinesTest, AddLineFillsValuesInOrder)
{
    CProjectWizardSummary page;
    page.AddLine("\r\n\tKey: %s/%s", {"HKEY_USERS", "S-1"});
    page.AddNumberLine("\tPort: %d", -1);
    // With no values left, a %s stays in the text as written.
    page.AddLine("100%s", {});
    EXPECT_EQ(page.GetSummary(), "\r\n\tKey: HKEY_USERS/S-1\r\n\tPort: -1\r\n100%s\r\n");
}
