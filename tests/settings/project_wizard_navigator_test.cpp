// The page sequence: every branch, Back through the history, the checks of each page in order,
// and what pages do to their answers when shown.
#include "project/project_template_data.h"
#include "foundation/typed_integer.h"
#include "settings/project_wizard_navigator.h"
#include "settings/project_wizard_pages.h"
#include "settings/registry_main_key_names.h"
#include "settings/server_files_prefix_rule.h"
#include "settings/project_wizard_key.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <tuple>
#include <vector>

// Joins the parts a wizard run needs: the answers hold what the pages' boxes contain, the sheet
// holds the choices taken over so far and the page history, and the navigator works on both. SetUp
// supplies the encryption key and one language with its file, without which a walk would be
// refused on its way.
class ProjectWizardNavigatorTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_answers.m_strEncKey = "KEY";
        auto english = std::make_unique<CVYXLanguageMap>();
        english->m_strName = "English";
        // The language check looks for this file, so it is really written, in the next line; the
        // name alone would not pass.
        english->m_strMsgFile = P("English.xml");
        Write("English.xml", "<x/>");
        m_answers.m_aLanguages.push_back(std::move(english));
    }

    // Walks from the first page pressing Next until the summary; the pages shown, in order.
    std::vector<int> Walk()
    {
        std::vector<int> road;
        int page = kPageGeneralInfo;
        // The limit of 30 ends the walk if the pages ever lead round in a circle.
        while (page != kPageFinished && road.size() < 30) {
            road.push_back(page);
            // Showing comes before Next, as in the wizard, because it prefills answers Next
            // insists on, such as the server files prefix.
            m_nav.OnShowPage(page);
            SWizardCheckFailure failure;
            int next = m_nav.Next(page, {}, &failure);
            EXPECT_GT(next, 0) << page << ": " << failure.message;
            // On a refusal the page stays as it is and is added once more after the loop, so the
            // refused page ends the road twice.
            if (next <= 0)
                break;
            page = next;
        }
        road.push_back(page);
        return road;
    }

    CProjectWizardSheet m_sheet;
    CProjectWizardAnswers m_answers;
    // Declared last because it is built from the sheet and the answers above it.
    CProjectWizardNavigator m_nav{m_sheet, m_answers};
};

TEST_F(ProjectWizardNavigatorTest, LongestRoadHasSeventeenPagesAndBackRetracesIt)
{
    const std::vector<int> road = Walk();
    const std::vector<int> expected = {
        kPageGeneralInfo,   kPageInterfaceType, kPageTheme,          kPageLanguages,  kPageDownloadMethod,
        kPageWebServer,     kPageServerFilesPrefix, kPageUploadMethod, kPageVersionIdMethod,
        kPageRegistryValue, kPageTargetVersion, kPageUpdateMethod,   kPagePatchLocation, kPageWebPatch,
        kPagePatchSettings, kPageFinished};
    EXPECT_EQ(road, expected);

    m_answers.m_nUploadMethod = 1;
    // The first walk left its pages in the history. Without the reset the final check for an empty
    // history would fail.
    m_sheet.ResetState();
    std::vector<int> longest = Walk();
    // The default road has 16 pages. Choosing FTP upload adds one more right after the upload
    // method page at index 7, hence index 8 below.
    EXPECT_EQ(longest.size(), 17u);
    EXPECT_EQ(longest[8], kPageUploadFTP);

    // Starts at the page before the summary. *(it - 1) is the page being left and *it the one Back
    // must return to.
    for (auto it = longest.rbegin() + 1; it != longest.rend(); ++it)
        EXPECT_EQ(m_nav.Back(*(it - 1)), *it);
    EXPECT_TRUE(m_sheet.m_aPageHistory.empty());
}

// One row of the branch table: on "page", the answer that "choice" points to is set to "value",
// and Next must lead to "next".
struct SBranch {
    int page;
    int32_t CProjectWizardAnswers::* choice;
    int32_t value;
    int next;
};

// Compares the listed fields one by one. A field added to the sheet must be added here as well, or
// a PeekNext that changes it would go unnoticed.
bool SameSheet(const CProjectWizardSheet& a, const CProjectWizardSheet& b)
{
    // std::tie makes tuples of references, so nothing is copied; both sheets outlive the
    // comparison.
    auto fields = [](const CProjectWizardSheet& s) {
        return std::tie(s.m_nServerType, s.m_strProductName, s.m_strEncKey, s.m_strThemeName,
                        s.m_strCustomTemplateName, s.m_strPatchFileName, s.m_nInterfaceType,
                        s.m_bSilentUntilUpdateAvailable, s.m_nPatchDownloadMethod, s.m_nVersionIdMethod,
                        s.m_nUpdateMethod, s.m_nUploadMethod, s.m_aPageHistory);
    };
    return fields(a) == fields(b);
}

TEST_F(ProjectWizardNavigatorTest, ChoicePagesBranchByTheirAnswer)
{
    using A = CProjectWizardAnswers;
    // Values outside the known choices still lead somewhere: interface type 7 goes the way of 0,
    // and server type -1 the way of 3.
    const SBranch branches[] = {
        {kPageInterfaceType, &A::m_nInterfaceType, 0, kPageTheme},
        {kPageInterfaceType, &A::m_nInterfaceType, 1, kPageLanguages},
        {kPageInterfaceType, &A::m_nInterfaceType, 2, kPageLanguages},
        {kPageInterfaceType, &A::m_nInterfaceType, 7, kPageTheme},
        {kPageDownloadMethod, &A::m_nServerType, 0, kPageWebServer},
        {kPageDownloadMethod, &A::m_nServerType, 1, kPageWebServer},
        {kPageDownloadMethod, &A::m_nServerType, 2, kPageFTPServer},
        {kPageDownloadMethod, &A::m_nServerType, 3, kPageLocalServer},
        {kPageDownloadMethod, &A::m_nServerType, -1, kPageLocalServer},
        {kPageUploadMethod, &A::m_nUploadMethod, 0, kPageVersionIdMethod},
        {kPageUploadMethod, &A::m_nUploadMethod, 1, kPageUploadFTP},
        {kPageUploadMethod, &A::m_nUploadMethod, 2, kPageUploadFTP},
        {kPageUploadMethod, &A::m_nUploadMethod, 3, kPageUploadFileCopy},
        {kPageVersionIdMethod, &A::m_nVersionIdMethod, 0, kPageRegistryValue},
        {kPageVersionIdMethod, &A::m_nVersionIdMethod, 1, kPageFileVersion},
        {kPageVersionIdMethod, &A::m_nVersionIdMethod, 2, kPageINIFileValue},
        {kPageVersionIdMethod, &A::m_nVersionIdMethod, 3, kPageUpdateMethod},
        {kPageUpdateMethod, &A::m_nUpdateMethod, 0, kPagePatchLocation},
        {kPageUpdateMethod, &A::m_nUpdateMethod, 1, kPageSelectTemplate},
        {kPagePatchLocation, &A::m_nPatchDownloadMethod, 0, kPageWebPatch},
        {kPagePatchLocation, &A::m_nPatchDownloadMethod, 1, kPageWebPatch},
        {kPagePatchLocation, &A::m_nPatchDownloadMethod, 2, kPageFTPPatch},
        {kPagePatchLocation, &A::m_nPatchDownloadMethod, 3, kPageLocalPatch},
    };
    // Sheet and answers are carried from row to row, so each row sets the answer it depends on and
    // the history grows by one page per Next.
    for (const SBranch& branch : branches) {
        m_answers.*branch.choice = branch.value;
        const CProjectWizardSheet before = m_sheet;
        EXPECT_EQ(m_nav.PeekNext(branch.page), branch.next) << branch.page << " = " << branch.value;
        EXPECT_TRUE(SameSheet(m_sheet, before)) << branch.page;
        // The order matters: Next stores the choice and pushes the page, so PeekNext and the
        // comparison with the copy have to come first.
        EXPECT_EQ(m_nav.Next(branch.page), branch.next) << branch.page << " = " << branch.value;
        EXPECT_EQ(m_sheet.m_aPageHistory.back(), branch.page);
    }
    // The last row of each choice is what the sheet ends with: patch download 3 and update method
    // 1.
    EXPECT_EQ(m_sheet.m_nPatchDownloadMethod, 3);
    EXPECT_EQ(m_sheet.m_nUpdateMethod, 1);
    // Fixed successors.
    for (auto [page, next] : std::vector<std::pair<int, int>>{
             {kPageLocalServer, kPageServerFilesPrefix}, {kPageFTPServer, kPageServerFilesPrefix},
             {kPageUploadFileCopy, kPageVersionIdMethod}, {kPageTheme, kPageLanguages},
             {kPageLocalPatch, kPagePatchSettings}, {kPagePatchSettings, kPageFinished}})
        EXPECT_EQ(m_nav.Next(page), next) << page;
}

TEST_F(ProjectWizardNavigatorTest, BackAfterChangingWizardToDialogSkipsTheTheme)
{
    EXPECT_EQ(m_nav.Next(kPageGeneralInfo), kPageInterfaceType);
    EXPECT_EQ(m_nav.Next(kPageInterfaceType), kPageTheme);
    // Back takes the interface page off the history again. The next Next pushes it anew, so the
    // road has no trace of the theme page and Back from the languages skips it.
    EXPECT_EQ(m_nav.Back(kPageTheme), kPageInterfaceType);
    m_answers.m_nInterfaceType = 1;
    EXPECT_EQ(m_nav.Next(kPageInterfaceType), kPageLanguages);
    EXPECT_EQ(m_nav.Back(kPageLanguages), kPageInterfaceType);
    EXPECT_EQ(m_nav.Back(kPageInterfaceType), kPageGeneralInfo);
}

TEST_F(ProjectWizardNavigatorTest, AFailedCheckKeepsTheHistoryAndTheAnswers)
{
    EXPECT_EQ(m_nav.Next(kPageGeneralInfo), kPageInterfaceType);
    m_answers.m_nServerType = 0;
    EXPECT_EQ(m_nav.Next(kPageDownloadMethod), kPageWebServer);
    m_answers.m_strWebServerURL.clear();
    const std::vector<int> before = m_sheet.m_aPageHistory;

    SWizardCheckFailure failure;
    // The typed numbers are parsed before any is stored. "45" is valid, but "8o" with a letter is
    // not, so the timeout keeps its 30 too.
    EXPECT_EQ(m_nav.Next(kPageWebServer, {{"LastProjWiz_WebServer_Timeout", "45"},
                                          {"LastProjWiz_WebServer_Port", "8o"}}, &failure), -1);
    EXPECT_EQ(failure.message, "Please enter an integer.");
    EXPECT_EQ(failure.field, "LastProjWiz_WebServer_Port");
    EXPECT_EQ(failure.caption, "Notice");
    EXPECT_EQ(m_answers.m_nWebServerTimeout, 30) << "nothing is taken from a refused page";

    // Now the number parses, blanks around it included, and is stored before the text boxes are
    // checked. The port is therefore 81 although the page is still refused for its empty URL.
    EXPECT_EQ(m_nav.Next(kPageWebServer, {{"LastProjWiz_WebServer_Port", " 81 "}}, &failure), -1);
    EXPECT_EQ(failure.message, "Please enter a folder URL.");
    EXPECT_EQ(m_answers.m_nWebServerPort, 81);
    // A refused page is not pushed, so the history is as before and Back leads to the page that
    // came before.
    EXPECT_EQ(m_sheet.m_aPageHistory, before);
    EXPECT_EQ(m_nav.Back(kPageWebServer), kPageDownloadMethod);
}

TEST_F(ProjectWizardNavigatorTest, PagesCheckTheirBoxesInOrder)
{
    using A = CProjectWizardAnswers;
    // One row empties one text box and names the message and the field that must be reported for
    // it. Rows of one page follow the order in which the page checks its boxes.
    struct SCase {
        int page;
        std::string A::* emptied;
        const char* message;
        const char* field;
    };
    const SCase cases[] = {
        {kPageGeneralInfo, &A::m_strCompany, "Please enter a company name.", "LastProjWiz_Company"},
        {kPageGeneralInfo, &A::m_strProductName, "Please enter a product name.", "LastProjWiz_ProductName"},
        {kPageGeneralInfo, &A::m_strEncKey, "Please enter a server file encryption key.", "EncKey"},
        {kPageLocalServer, &A::m_strLocalServerFolder, "Please enter a network folder path.", "LastProjWiz_LocalServer_Folder"},
        {kPageFTPServer, &A::m_strFTPServerAddress, "Please enter a folder address.", "LastProjWiz_FTPServer_Address"},
        {kPageServerFilesPrefix, &A::m_strServerFilesPrefix, "Please enter a server files prefix.", "ServerFilesPrefix"},
        {kPageUploadFTP, &A::m_strFTPUploadAddress, "Please enter a folder address.", "LastProjWiz_FTPUpload_Address"},
        {kPageUploadFileCopy, &A::m_strUploadFolder, "Please enter a network folder path.", "LastProjWiz_Upload_Folder"},
        {kPageRegistryValue, &A::m_strRegSubKey, "Please enter a sub key.", "LastProjWiz_VerDetect_ByReg_SubKey"},
        {kPageRegistryValue, &A::m_strRegValueName, "Please enter a registry \"value.\"", "LastProjWiz_VerDetect_ByReg_ValueName"},
        {kPageFileVersion, &A::m_strFilePath, "Please enter a file path.", "LastProjWiz_VerDetect_ByFile_FilePath"},
        {kPageINIFileValue, &A::m_strINIFilePath, "Please enter an INI file path.", "LastProjWiz_VerDetect_ByINI_FilePath"},
        {kPageINIFileValue, &A::m_strINISection, "Please enter an INI file section.", "LastProjWiz_VerDetect_ByINI_Section"},
        {kPageINIFileValue, &A::m_strINIValueName, "Please enter an INI file \"value.\"", "LastProjWiz_VerDetect_ByINI_ValueName"},
        {kPageTargetVersion, &A::m_strTargetValue, "Please enter a target value.", "TargetValue"},
        {kPageLocalPatch, &A::m_strLocalPatchFilePath, "Please enter an installer/patch file path.", "LastProjWiz_LocalPatch_FilePath"},
        {kPageWebPatch, &A::m_strWebPatchURL, "Please enter a URL.", "LastProjWiz_WebPatch_URL"},
        {kPageFTPPatch, &A::m_strFTPPatchAddress, "Please enter a folder address.", "LastProjWiz_FTPPatch_Address"},
        {kPagePatchSettings, &A::m_strPatchFullPath, "Please enter a destination for the installer/patch file.", "LastProjWiz_PatchSettings_FullPath"},
    };
    for (const SCase& c : cases) {
        CProjectWizardAnswers answers;
        // The general page also wants a key, so without one the company and product rows would
        // still be refused once their own box is filled.
        answers.m_strEncKey = "K";
        answers.m_strServerFilesPrefix = "p";
        answers.m_strTargetValue = "1";
        // The boxes before the emptied one are filled, so its message is the first.
        answers.*c.emptied = "";
        // A new sheet and navigator for each row, so no history or choice of an earlier row takes
        // part.
        CProjectWizardSheet sheet;
        CProjectWizardNavigator nav(sheet, answers);
        SWizardCheckFailure failure;
        EXPECT_EQ(nav.Next(c.page, {}, &failure), -1) << c.message;
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.field, c.field);
        answers.*c.emptied = "   "; // only the length counts
        // Three blanks count as filled, and the other boxes of the page hold text, so the same
        // page now lets the user on.
        EXPECT_GT(nav.Next(c.page, {}, &failure), 0) << c.message;
    }
}

TEST_F(ProjectWizardNavigatorTest, LanguageAndTemplateChecks)
{
    SWizardCheckFailure failure;
    auto missing = std::make_unique<CVYXLanguageMap>();
    missing->m_strName = "Klingon";
    // No file is written at this path, so this language counts as one without a language file.
    missing->m_strMsgFile = P("absent.xml");
    m_answers.m_aLanguages.push_back(std::move(missing));

    // Showing the page sorts the languages by name and marks the first as default. The indices
    // below rely on that order: 0 is English, 1 is Klingon.
    m_nav.OnShowPage(kPageLanguages);
    EXPECT_TRUE(m_answers.m_aLanguages[0]->m_bDefault) << "English comes first by name";
    m_answers.m_aLanguages[0]->m_bDefault = 0;
    m_answers.m_aLanguages[1]->m_bDefault = 1;
    // The default mark is moved to the language without a file, which is refused although English
    // has one. The message goes on after this text, so its beginning alone is compared.
    EXPECT_EQ(m_nav.Next(kPageLanguages, {}, &failure), -1);
    EXPECT_EQ(failure.message.rfind("Your default language does not have a language file installed.\r\n", 0), 0u);
    m_answers.m_aLanguages[1]->m_bDefault = 0;
    EXPECT_EQ(m_nav.Next(kPageLanguages, {}, &failure), -1);
    EXPECT_EQ(failure.message, "Select a default language.");
    // With English gone, no language with a file is left. There is no default either, but the
    // missing file is reported first.
    m_answers.m_aLanguages.erase(m_answers.m_aLanguages.begin());
    EXPECT_EQ(m_nav.Next(kPageLanguages, {}, &failure), -1);
    EXPECT_EQ(failure.message, "You must select at least one language that has a language file installed.\r\n"
                               "These languages are denoted with an asterix (*)");
    m_answers.m_aLanguages.clear();
    EXPECT_EQ(m_nav.Next(kPageLanguages, {}, &failure), -1);
    EXPECT_EQ(failure.message, "You must check at least one language.");

    EXPECT_EQ(m_nav.Next(kPageSelectTemplate, {}, &failure), -1);
    EXPECT_EQ(failure.message, "Please select a template.");
    EXPECT_EQ(failure.caption, "No Template Selected");
    // The answers hold a plain pointer to the template, so "chosen" must live until Next has
    // copied its name into the sheet.
    CProjectTemplateData chosen;
    chosen.m_strName = "Mirror";
    m_answers.m_pSelectedTemplate = &chosen;
    EXPECT_EQ(m_nav.Next(kPageSelectTemplate), kPageFinished);
    EXPECT_EQ(m_sheet.m_strCustomTemplateName, "Mirror");
}

TEST_F(ProjectWizardNavigatorTest, TheTargetIsPrimedRememberedAndACRCMustBeANumber)
{
    m_answers.m_nFileValueType = 2; // creation date, nothing remembered: the time now
    EXPECT_EQ(m_nav.Next(kPageFileVersion), kPageTargetVersion);
    // The kind tells what sort of value the target page holds. It is set when Next leaves a
    // detection page, and the target is then primed for that kind. The expected time is a fixed
    // text, so the test needs a clock that stands still.
    EXPECT_EQ(m_answers.m_nTargetKind, 2);
    EXPECT_EQ(m_answers.m_strTargetValue, "2007-03-05T09:04:07");

    m_answers.m_nFileValueType = 0;
    EXPECT_EQ(m_nav.Back(kPageTargetVersion), kPageFileVersion);
    EXPECT_EQ(m_nav.Next(kPageFileVersion), kPageTargetVersion);
    EXPECT_EQ(m_answers.m_strTargetValue, "1.0.0.0");
    m_answers.m_strTargetValue = "2.0";
    // Leaving the target page backwards remembers the typed value in the profile under its kind's
    // key, as Next does further down for the CRC.
    EXPECT_EQ(m_nav.Back(kPageTargetVersion), kPageFileVersion);
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "LastProjWiz_TargetValue_Version", ""), "2.0");
    // Product and file version are one kind, so the "2.0" typed for the one is proposed for the
    // other.
    m_answers.m_nFileValueType = 1; // product version shares the version key
    m_nav.Next(kPageFileVersion);
    EXPECT_EQ(m_answers.m_strTargetValue, "2.0");

    m_answers.m_nRegValueType = 2;
    m_nav.Back(kPageTargetVersion);
    // Registry value type 2 leads to a CRC target, kind 4. Nothing is remembered under that key
    // yet, so it starts as "0".
    EXPECT_EQ(m_nav.Next(kPageRegistryValue), kPageTargetVersion);
    EXPECT_EQ(m_answers.m_nTargetKind, 4);
    EXPECT_EQ(m_answers.m_strTargetValue, "0");
    SWizardCheckFailure failure;
    // A CRC target is plain decimal digits within 32 bits. 4294967296 is one too large, and " 5"
    // is refused although the number boxes of other pages accept blanks.
    for (const char* bad : {"-1", "4294967296", "0x10", "1 or 1", "12a", " 5"}) {
        m_answers.m_strTargetValue = bad;
        EXPECT_EQ(m_nav.Next(kPageTargetVersion, {}, &failure), -1) << bad;
        EXPECT_EQ(failure.message, CProjectWizardNavigator::kCRCTargetMessage);
    }
    m_answers.m_strTargetValue = "4294967295";
    EXPECT_EQ(m_nav.Next(kPageTargetVersion), kPageUpdateMethod);
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "LastProjWiz_TargetValue_CRC", ""), "4294967295");

    // An empty value left by Back is remembered empty.
    m_answers.m_nINIValueType = 1;
    m_nav.Next(kPageINIFileValue);
    EXPECT_EQ(m_answers.m_nTargetKind, 3);
    // An empty remembered value differs from none at all: it comes back as empty, and the kind's
    // default does not replace it.
    m_answers.m_strTargetValue.clear();
    m_nav.Back(kPageTargetVersion);
    m_nav.Next(kPageINIFileValue);
    EXPECT_EQ(m_answers.m_strTargetValue, "");
}

// The proposed prefix names files on every kind of server: ASCII letters, digits and "_" only,
// whatever the product's name holds (texts are Windows-1252 bytes).
TEST(ServerFilesPrefixRule, ProposesOnlyAsciiLettersDigitsAndUnderscores)
{
    // Letters become lower case and lose their accents, some giving two letters, as in "strasse"
    // and "aesir". Blanks and slashes become "_", other signs vanish: "& \xA9 \x80" loses its
    // signs but keeps its blanks, hence the three underscores. The literal is split after \xDF
    // because the "e" behind it would otherwise be read as part of the hex number.
    const std::pair<std::string, std::string> cases[] = {
        {"Joe's My Product/Pro\\X \"Q\"", "joes_my_product_pro_x_q"},
        {"Caf\xE9 Cr\xE8me \xC0 la Fa\xE7on", "cafe_creme_a_la_facon"},
        {"Stra\xDF" "e \xC6sir \x8Akoda \x8C" "uvre \x9F", "strasse_aesir_skoda_oeuvre_y"},
        {"Rocket-Launcher 2.0 (Beta) & \xA9 \x80", "rocketlauncher_20_beta___"},
        {"my_tool", "my_tool"},
        {"\xD7\xF7\xBF", ""},
    };
    for (const auto& [name, prefix] : cases) {
        SCOPED_TRACE(name);
        const std::string made = CServerFilesPrefixRule::MakePrefix(name);
        EXPECT_EQ(made, prefix);
        for (char c : made)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << made;
    }
}

TEST_F(ProjectWizardNavigatorTest, ShowingPagesResetsPortsAndPrefillsOnce)
{
    m_sheet.m_nServerType = 1;
    m_answers.m_nWebServerPort = 8080;
    m_nav.OnShowPage(kPageWebServer);
    // The port follows the server type in the sheet, 443 for type 1 and 80 for type 0, and
    // replaces a port typed before.
    EXPECT_EQ(m_answers.m_nWebServerPort, 443);
    m_sheet.m_nServerType = 0;
    m_nav.OnShowPage(kPageWebServer);
    EXPECT_EQ(m_answers.m_nWebServerPort, 80);

    m_sheet.m_strProductName = "Joe's My Product/Pro\\X \"Q\"";
    m_nav.OnShowPage(kPageServerFilesPrefix);
    EXPECT_EQ(m_answers.m_strServerFilesPrefix, "joes_my_product_pro_x_q");
    m_sheet.m_strProductName = "Other";
    m_nav.OnShowPage(kPageServerFilesPrefix);
    // The prefix is proposed while the box is empty. A later change of the product name leaves the
    // existing prefix alone.
    EXPECT_EQ(m_answers.m_strServerFilesPrefix, "joes_my_product_pro_x_q");

    // FTP server then SFTP upload: the first showing takes the server's answers, port included.
    m_sheet.m_nServerType = 2;
    m_sheet.m_nUploadMethod = 2;
    m_answers.m_strFTPServerAddress = "ftp.host/dir/";
    m_answers.m_nFTPServerPort = 2121;
    m_answers.m_strFTPServerPassword = "pw";
    // The upload page is shown for the first time, so it copies address, password and port of the
    // FTP server, and 2121 stands instead of the usual port.
    m_nav.OnShowPage(kPageUploadFTP);
    EXPECT_EQ(m_answers.m_strFTPUploadAddress, "ftp.host/dir/");
    EXPECT_EQ(m_answers.m_nFTPUploadPort, 2121);
    EXPECT_EQ(m_answers.m_strFTPUploadPassword, "pw");
    m_answers.m_strFTPServerAddress = "changed";
    m_nav.OnShowPage(kPageUploadFTP);
    EXPECT_EQ(m_answers.m_strFTPUploadAddress, "ftp.host/dir/");
    // The second showing no longer copies: the address stays as it was, and the port is reset to
    // 22, the one for upload method 2.
    EXPECT_EQ(m_answers.m_nFTPUploadPort, 22);

    m_sheet.m_nServerType = 3;
    m_answers.m_strLocalServerFolder = "\\\\lan\\share\\";
    m_nav.OnShowPage(kPageUploadFileCopy);
    EXPECT_EQ(m_answers.m_strUploadFolder, "\\\\lan\\share\\");

    m_sheet.m_nPatchDownloadMethod = 1;
    m_nav.OnShowPage(kPageWebPatch);
    EXPECT_EQ(m_answers.m_nWebPatchPort, 443);

    m_answers.m_strLocalPatchFilePath = "\\\\srv\\share\\sub/x\\setup.exe";
    EXPECT_EQ(m_nav.Next(kPageLocalPatch), kPagePatchSettings);
    // The name is what follows the last forward slash if there is one, so the backslash in
    // "x\setup.exe" remains part of it.
    EXPECT_EQ(m_sheet.m_strPatchFileName, "x\\setup.exe");
    m_nav.OnShowPage(kPagePatchSettings);
    EXPECT_EQ(m_answers.m_strPatchFullPath, "%SourceFolder%\\Patches\\x\\setup.exe");
    m_sheet.SetPatchFileName("host/patches/");
    m_nav.OnShowPage(kPagePatchSettings);
    // A location ending in a slash gives an empty file name. The destination then stays as it is
    // and does not become a bare folder.
    EXPECT_EQ(m_answers.m_strPatchFullPath, "%SourceFolder%\\Patches\\x\\setup.exe");
}

TEST(ProjectWizardSheetTest, PatchFileNameAndReset)
{
    CProjectWizardSheet sheet;
    // A forward slash goes first, as in "a/b\c.exe", which gives "b\c.exe". The backslash
    // separates when there is no forward slash, and with neither the whole text is the name.
    const std::pair<const char*, const char*> cases[] = {
        {"host/patches/setup.exe", "setup.exe"}, {"\\\\srv\\p\\a.exe", "a.exe"},
        {"plain.exe", "plain.exe"}, {"host/dir/", ""}, {"a/b\\c.exe", "b\\c.exe"}};
    for (auto [location, name] : cases) {
        sheet.SetPatchFileName(location);
        EXPECT_EQ(sheet.m_strPatchFileName, name) << location;
    }
    sheet.m_nServerType = 2;
    sheet.PushPage(kPageGeneralInfo);
    sheet.ResetState();
    EXPECT_EQ(sheet.m_nServerType, 0);
    EXPECT_EQ(sheet.m_strPatchFileName, "");
    // The reset dropped the pushed page as well. PopPage on an empty history returns 0, which is
    // no page.
    EXPECT_EQ(sheet.PopPage(), 0);
}

TEST(ProjectWizardNumbersTest, IntegerBoxesAndCRCValues)
{
    // Blanks around the number and a leading sign are accepted. The result is empty for anything
    // else, and for numbers beyond 32 signed bits, such as 2147483648.
    EXPECT_EQ(ParseTypedInteger(" -12 "), -12);
    EXPECT_EQ(ParseTypedInteger("+7"), 7);
    EXPECT_EQ(ParseTypedInteger("2147483647"), 2147483647);
    for (const char* bad : {"", " ", "-", "1.5", "2147483648", "1e3", "0x1"})
        EXPECT_FALSE(ParseTypedInteger(bad)) << bad;
    EXPECT_TRUE(CProjectWizardNavigator::IsCRCValue("0"));
    EXPECT_TRUE(CProjectWizardNavigator::IsCRCValue("4294967295"));
    EXPECT_FALSE(CProjectWizardNavigator::IsCRCValue(""));
    // Eleven digits are far beyond 4294967295, so a long text must be refused and not wrapped
    // round to a smaller number.
    EXPECT_FALSE(CProjectWizardNavigator::IsCRCValue("99999999999"));
}

TEST(ProjectWizardKeyTest, GeneratedKeysAreFreshIdentifiers)
{
    const std::string key = CProjectWizardKey::GenerateKey();
    // 32 hex digits in groups of 8, 4, 4, 4 and 12 with four dashes make 36 characters. The dashes
    // fall at 8, 13, 18 and 23.
    ASSERT_EQ(key.size(), 36u);
    for (size_t i = 0; i < key.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(key[i], '-');
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(key[i])) || (key[i] >= 'A' && key[i] <= 'F')) << key;
    }
    EXPECT_NE(CProjectWizardKey::GenerateKey(), key);
    EXPECT_EQ(CRegistryMainKeyNames::GetMainKeyName(0), "HKEY_CLASSES_ROOT");
    EXPECT_EQ(CRegistryMainKeyNames::GetMainKeyName(4), "HKEY_USERS");
    EXPECT_EQ(CRegistryMainKeyNames::GetMainKeyName(-1), "");
    // The main keys are numbered 0 to 4; an index on either side of that range gives an empty
    // name.
    EXPECT_EQ(CRegistryMainKeyNames::GetMainKeyName(5), "");
}

TEST_F(ProjectWizardNavigatorTest, PeekNextOfEveryPageIsWhereNextGoesAndChangesNothing)
{
    CProjectTemplateData chosen;
    chosen.m_strName = "Custom";
    m_answers.m_pSelectedTemplate = &chosen;
    // Prefix, target, default language and template are filled in beforehand so that no page is
    // refused. A refusal returns -1 and would not match the page PeekNext names.
    m_answers.m_strServerFilesPrefix = "prefix";
    m_answers.m_strTargetValue = "1.0";
    m_answers.m_nTargetKind = 0;
    m_answers.m_aLanguages[0]->m_bDefault = 1;
    for (int32_t choice : {0, 1, 2, 3}) {
        m_answers.m_nInterfaceType = choice;
        m_answers.m_nServerType = choice;
        m_answers.m_nUploadMethod = choice;
        m_answers.m_nVersionIdMethod = choice;
        // The update method has two choices, so 0 to 3 are folded to 0, 1, 0, 1.
        m_answers.m_nUpdateMethod = choice % 2;
        m_answers.m_nPatchDownloadMethod = choice;
        for (int page : kWizardPageOrder) {
            const CProjectWizardSheet before = m_sheet;
            const std::string target = m_answers.m_strTargetValue;
            // PeekNext comes first because Next changes what is being compared: it pushes the
            // page, takes over the choice and may prime a new target value.
            const int peeked = m_nav.PeekNext(page);
            EXPECT_TRUE(SameSheet(m_sheet, before)) << page;
            EXPECT_EQ(m_answers.m_strTargetValue, target) << page;
            SWizardCheckFailure failure;
            EXPECT_EQ(m_nav.Next(page, {}, &failure), peeked) << page << " with " << choice << ": " << failure.message;
        }
    }
    // The summary is the last page, so nothing follows it and the answer is 0.
    EXPECT_EQ(m_nav.PeekNext(kPageFinished), 0);
}
