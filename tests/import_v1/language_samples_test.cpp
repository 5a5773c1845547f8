// Version-1.0 projects written on Japanese, Arabic and Russian systems, with their texts as bytes
// in the language's code page and as UTF-16: every text that loses characters on its way into
// Windows-1252 is one warning, named by where it is, and only those; the import log is written
// beside the project.
#include "tests/support/test_paths.h"
#include "../project/design_doc_fixture.h"
#include "fixture_tool/language_samples.h"
#include "fixture_tool/sample_fixtures.h"
#include "recording_import_host.h"
#include "import_v1/legacy_project_importer.h"
#include "import_v1/server_file_key.h"
#include "project/design_doc.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Samples = CV1LanguageSamples;

class LanguageSamplesTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        fs::create_directories(P("in é"));
        fs::create_directories(P("out é"));
        m_doc->Environment().Preferences().m_strTempFilesFolder = P("in é");
    }

    // The import of the sample's files; its warnings of that number are returned.
    std::vector<std::string> Import(const SV1LanguageSample& sample, Samples::EForm form, int number)
    {
        std::string error;
        EXPECT_TRUE(Samples::Write(P("in é"), GetServerFileKey(), sample, form, &error)) << error;
        m_host = std::make_unique<CRecordingImportHost>();
        m_host->m_answer.m_strClientProject = Samples::ProjectPath(P("in é"), sample, form);
        m_host->m_answer.m_strServerFile = Samples::ServerPath(P("in é"), sample, form);
        m_host->m_answer.m_bPasswordProtected = true;
        m_host->m_answer.m_strPassword = CV1SampleFixtures::kServerPassword;
        m_host->m_answer.m_strOutputPath = P(std::string("out é/") + sample.m_szName + ".rv2");
        CLegacyProjectImporter importer(*m_doc, *m_host);
        EXPECT_EQ(importer.Import(m_host->m_answer.m_strClientProject, m_host->m_answer.m_strServerFile),
                  ILegacyProjectImporter::kImported)
            << m_host->Log();
        m_nLostTexts = importer.GetLostTextCount();
        return Warnings(number);
    }

    std::vector<std::string> Warnings(int number) const
    {
        std::vector<std::string> warnings;
        const std::string tag = "WARNING (#" + std::to_string(number) + "): ";
        for (const std::string& line : m_host->m_lines) {
            if (line.rfind(tag, 0) == 0)
                warnings.push_back(line.substr(tag.size()));
        }
        return warnings;
    }

    static size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& start)
    {
        size_t count = 0;
        for (const std::string& line : lines)
            count += line.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }

    std::unique_ptr<CRecordingImportHost> m_host;
    int m_nLostTexts = 0;
};

TEST_F(LanguageSamplesTest, EveryTextThatLosesCharactersIsOneWarningNamedByWhereItIs)
{
    for (const SV1LanguageSample& sample : Samples::Samples()) {
        for (Samples::EForm form : {Samples::EForm::kCodePage, Samples::EForm::kUtf16}) {
            const std::string what = std::string(sample.m_szName) + ", " + Samples::FormName(form);
            const std::vector<std::string> lost = Import(sample, form, CLegacyProjectImporter::kTextLostCharacters);
            EXPECT_EQ(lost.size(), sample.m_nLostTexts) << what << "\n" << m_host->Log();
            EXPECT_EQ(m_nLostTexts, static_cast<int>(sample.m_nLostTexts)) << what;
            // Product, company and client file name; the screen's name and title; the language's
            // button; the variable's default; the LAN path and the FTP password; the version's name
            // and update size; its test and its action.
            for (const auto& [start, count] : std::vector<std::pair<std::string, size_t>>{
                     {"The project information: the text \"", 3},
                     {"Screen 1 of the screen list: the text \"", 2},
                     {"Screen 2 of", 0},
                     {"Message 1 of the language " + std::string(sample.m_szName) + " (code page " +
                          std::to_string(sample.m_nCodePage) + "): the text \"", 1},
                     {"Variable 1 of the variable list: the text \"", 1},
                     {"Update server 1 of the server list: the text \"\\\\", 1},
                     {"Update server 3 of the server list: the password lost", 1},
                     {"Update server 3 of the server list: the text", 0},
                     {"Version 2 of the version list: the text \"1.5 ", 1},
                     {"Version 2 of the version list: the text \"2 ", 1},
                     {"Version test 1 of version 2: the text \"Software\\", 1},
                     {"Action 5 of version 2 (Comment): the text \"", 1},
                 })
                EXPECT_EQ(CountStartingWith(lost, start), count) << what << ": " << start << "\n" << m_host->Log();
            // A password is never shown, in either form.
            EXPECT_EQ(m_host->Log().find(Samples::Password(sample)), std::string::npos) << what;
            // The default language had no messages file: the first import makes one from English's
            // and says so, the second finds it. A client file name of the file system's characters
            // must be set before a build.
            const std::vector<std::string> copied = Warnings(CLegacyProjectImporter::kNoMessagesFile);
            EXPECT_EQ(copied.size(), form == Samples::EForm::kCodePage ? 1u : 0u) << what << "\n" << m_host->Log();
            if (!copied.empty())
                EXPECT_NE(copied.front().find("a copy of English's messages"), std::string::npos) << copied.front();
            EXPECT_EQ(CountStartingWith(Warnings(CLegacyProjectImporter::kFileNameLostCharacters), "The client file name"),
                      1u)
                << what;
            // The log, written beside the project, is the Output pane's text.
            std::ifstream file(P(std::string("out é/") + sample.m_szName + " import log.txt"), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            EXPECT_EQ(text.str(), m_host->Log()) << what;
        }
    }
}

// A text in the code page of the project's language comes in as that language's characters, each
// lost as "?", never as the Western letters of the same bytes; « » are Western and stay.
TEST_F(LanguageSamplesTest, ByteTextsAreReadInTheCodePageOfTheProjectsLanguage)
{
    for (Samples::EForm form : {Samples::EForm::kCodePage, Samples::EForm::kUtf16}) {
        const std::vector<std::string> lost = Import(Samples::Samples()[2], form, CLegacyProjectImporter::kTextLostCharacters);
        ASSERT_FALSE(lost.empty()) << m_host->Log();
        EXPECT_EQ(lost.front(), "The project information: the text \"<U+041A><U+0430><U+0444><U+0435> "
                                "<U+0422><U+0440><U+0435><U+043A><U+0435><U+0440>\" lost 10 characters in the conversion to the "
                                "ANSI code page (Windows-1252).");
        EXPECT_EQ(m_doc->SessionVars().Expand("%ProductName%"), "???? ??????") << Samples::FormName(form);
        EXPECT_EQ(m_doc->SessionVars().Expand("%CompanyName%"), "??? \xAB????\xBB") << Samples::FormName(form);
    }
}

} // namespace
