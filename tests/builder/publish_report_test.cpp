// The paths of a build's outputs, the publish report and the file sizes of the summary.
#include "builder/build_paths.h"
#include "builder/project_builder.h"
#include "builder/publish_report.h"
#include "tests/foundation/temp_tree.h"
#include "tests/builder/recording_builder.h"

#include "project/client_data.h"
#include "project/rv_build_data.h"
#include "project/server_file_location.h"
#include "project/upload_location.h"
#include "screens/session_var_list.h"

#include <gtest/gtest.h>

#include <memory>

TEST(BuildPaths, OutputsAreMadeFromTheFolderAndNames)
{
    // Trailing slashes of either kind are dropped from the folder before a name is joined on with
    // one backslash. The data file swaps the client's ".exe" for ".dat" and leaves other dots
    // alone: "My.App.exe" gives "My.App.dat", "Update" gives "Update.dat", and the dot in
    // "/my.folder" is not taken for an extension.
    const struct {
        const char* folder;
        const char* client;
        const char* product;
        const char* executable;
        const char* dataFile;
        const char* serverBase;
        // An empty text means that no report file is made. Characters that cannot stand in a file
        // name each become "_", so the seven after "c" in the last such row give seven
        // underscores, while dots are kept.
        const char* report;
    } cases[] = {
        {"/out\\", "Update.exe", "Game", "/out\\Update.exe", "/out\\Update.dat", "/out\\game",
         "/out\\Game Publish Report.htm"},
        {"/out//", "Update", "Game", "/out\\Update", "/out\\Update.dat", "/out\\game",
         "/out\\Game Publish Report.htm"},
        {"/my.folder", "Update", "Game", "/my.folder\\Update", "/my.folder\\Update.dat",
         "/my.folder\\game", "/my.folder\\Game Publish Report.htm"},
        {"/out", "My.App.exe", "Game", "/out\\My.App.exe", "/out\\My.App.dat", "/out\\game",
         "/out\\Game Publish Report.htm"},
        // The product name never leads the report out of the output folder.
        {"/out", "U.exe", "../../etc/x", "/out\\U.exe", "/out\\U.dat", "/out\\game",
         "/out\\.._.._etc_x Publish Report.htm"},
        {"/out", "U.exe", "a\\b:c*?\"<>|\x01", "/out\\U.exe", "/out\\U.dat", "/out\\game",
         "/out\\a_b_c_______ Publish Report.htm"},
        // No folder, or one that is not a full path: no report at all.
        {"", "U.exe", "Game", "\\U.exe", "\\U.dat", "\\game", ""},
        {"#PROJECTFILEDIR#\\Output", "U.exe", "Game", "#PROJECTFILEDIR#\\Output\\U.exe",
         "#PROJECTFILEDIR#\\Output\\U.dat", "#PROJECTFILEDIR#\\Output\\game", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder + std::string(" ") + c.client + " " + c.product);
        CRVBuildData build;
        build.m_strCliFolder = c.folder;
        build.m_strCliFilename = c.client;
        // The server base is built from this short name, whatever the product is called; the
        // product name goes into the report's file name.
        build.m_strSvrShortName = "game";
        const CBuildPaths paths = CBuildPaths::Make(build, "/prog/data", "/tmp/", c.product);
        EXPECT_EQ(paths.m_strClientExecutable, c.executable);
        EXPECT_EQ(paths.m_strClientDataFile, c.dataFile);
        EXPECT_EQ(paths.m_strServerBase, c.serverBase);
        EXPECT_EQ(paths.m_strReportFile, c.report);
        // The two folders end differently: the data folder keeps a closing backslash, while the
        // temporary folder loses the slash it was given.
        EXPECT_EQ(paths.m_strDataFolder, "/prog/data\\data\\");
        EXPECT_EQ(paths.m_strTempFolder, "/tmp");
    }
}

class PublishReportTest : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
        m_build.m_strCliFolder = P("out");
        m_build.m_strCliFilename = "Update";
        m_build.m_strSvrShortName = "game";
        // The value holds angle brackets on purpose: a page showing "&lt;files&gt;" proves that
        // the constant is expanded first and the result escaped afterwards. Escaping before
        // expanding would let the brackets through.
        m_constants.SetVar("#OUT#", "/srv/<files>", 10);
    }

    // Goes through a real file, so the checks see the bytes that Write stores and not a text held
    // in memory.
    std::string WritePage(CPublishReport& report)
    {
        EXPECT_TRUE(report.Write(P("report.htm")));
        return Read("report.htm");
    }
    CPublishReport MakeReport(const std::string& heading = "Ravolin Publish Report - Game")
    {
        // The first argument is the program folder, where the style sheet is looked for under
        // "Data". The version appears in the page's closing line and the heading in its h1, while
        // the page title stays fixed.
        return CPublishReport(P("prog"), "3.0.1", heading);
    }
    static bool Has(const std::string& page, const std::string& text)
    {
        return page.find(text) != std::string::npos;
    }

    CRVBuildData m_build;
    CClientData m_client;
    CSessionVarList m_constants;
};

TEST_F(PublishReportTest, SuccessPageListsTheFilesUploadsAndServers)
{
    // The content of this file is copied into the page's head unescaped, so it has to bring its
    // own style tags.
    Write("prog/Data/report_style.css", "<style>h1 { color: red; }</style>");
    auto upload = std::make_unique<CUploadLocation>();
    upload->m_strID = "Mirror";
    upload->m_nUploadMethod = CUploadLocation::MethodCopy;
    upload->m_strLocation = "#OUT#\\mirror";
    m_build.m_aUploadLocations.push_back(std::move(upload));
    auto disabled = std::make_unique<CUploadLocation>();
    disabled->m_strID = "Switched Off";
    disabled->m_bUpload = 0;
    m_build.m_aUploadLocations.push_back(std::move(disabled));
    auto server = std::make_unique<CServerFileLocation>();
    server->m_strTitle = "Main";
    server->m_strLocation = "http://example.com/#OUT#";
    m_client.m_aServerFileLocations.push_back(std::move(server));
    const CBuildPaths paths = CBuildPaths::Make(m_build, P("prog"), P("tmp"), "Game");
    CPublishReport report = MakeReport();

    report.AddSuccessPage(m_build, paths, m_client, m_constants);
    const std::string page = WritePage(report);

    // The texts are Windows-1252 bytes, and the page says so.
    EXPECT_TRUE(Has(page, "<head><title>Ravolin Publish Report</title>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=windows-1252\">\r\n"
                          "<style>h1 { color: red; }</style>\r\n</head>"));
    EXPECT_TRUE(Has(page, "<h1>Ravolin Publish Report - Game</h1>"));
    // The data file keeps the name the report has always given it.
    EXPECT_TRUE(Has(page, "<h3>Upddat</h3>"));
    // The path is stored with a backslash before "Update.dat" but shown with "/".
    EXPECT_TRUE(Has(page, "<b>Output Location:</b> " + P("out") + "/Update.dat"));
    EXPECT_TRUE(Has(page, "<h3>game.ts3</h3>"));
    EXPECT_TRUE(Has(page, "<h3>Mirror</h3>"));
    EXPECT_FALSE(Has(page, "Switched Off"));
    EXPECT_TRUE(Has(page, "<b>Server Location:</b> /srv/&lt;files&gt;\\mirror"));
    // The constant's value starts with a slash and follows one, and the doubled slash stays: the
    // address is not tidied after expansion.
    EXPECT_TRUE(Has(page, "<b>Server Location:</b> http://example.com//srv/&lt;files&gt;"));
    EXPECT_TRUE(Has(page, "Publish Report Generated by Ravolin (v. 3.0.1)"));
}

TEST_F(PublishReportTest, WithoutUploadsOrServersThePageSaysSo)
{
    const CBuildPaths paths = CBuildPaths::Make(m_build, P("prog"), P("tmp"), "Game");
    CPublishReport report = MakeReport();
    report.AddSuccessPage(m_build, paths, m_client, m_constants);
    const std::string page = WritePage(report);

    // No style sheet was written for this test. The report is still made, with an empty line where
    // the style would stand.
    EXPECT_TRUE(Has(page, "<head><title>Ravolin Publish Report</title>\r\n" +
                              std::string(CPublishReport::kCharsetMeta) + "\r\n\r\n</head>"));
    EXPECT_TRUE(Has(page, "Your files were not automatically published to any Ravolin servers. "
                          "You will need to manually upload them to your Ravolin Server(s)."));
    EXPECT_TRUE(Has(page, "There are no Ravolin Servers in this project."));
}

// Texts from the project show as written: they never become markup of the page.
TEST_F(PublishReportTest, ProjectTextsAreEscaped)
{
    m_build.m_strCliFilename = "<img src=x>.exe";
    auto upload = std::make_unique<CUploadLocation>();
    upload->m_strID = "<script>alert(1)</script>";
    m_build.m_aUploadLocations.push_back(std::move(upload));
    const CBuildPaths paths = CBuildPaths::Make(m_build, P("prog"), P("tmp"), "x");
    CPublishReport report = MakeReport("Ravolin Publish Report - A & B's \"<i>\"");
    report.AddSuccessPage(m_build, paths, m_client, m_constants);
    const std::string page = WritePage(report);

    // Covers the five characters that are escaped. The ampersand is handled once: "&" becomes
    // "&amp;", and the "&" of "&lt;" or "&#39;" is not escaped again.
    EXPECT_TRUE(
        Has(page, "<h1>Ravolin Publish Report - A &amp; B&#39;s &quot;&lt;i&gt;&quot;</h1>"));
    EXPECT_TRUE(Has(page, "<h3>&lt;img src=x&gt;.exe</h3>"));
    EXPECT_TRUE(Has(page, "<h3>&lt;script&gt;alert(1)&lt;/script&gt;</h3>"));
    // The escaped forms above could appear beside a raw copy elsewhere on the page; these checks
    // rule that out.
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_FALSE(Has(page, "<img"));
    EXPECT_FALSE(Has(page, "<i>"));
}

TEST_F(PublishReportTest, FailurePageListsTheErrorsEscaped)
{
    CPublishReport report = MakeReport();
    report.AddFailurePage("Failed to copy runtime engine\r\nScript <error>\r\n");
    const std::string page = WritePage(report);

    EXPECT_TRUE(Has(page, "<h2>Publishing Error</h2>"));
    // The error text keeps its line breaks, and the page adds one more after it, so a text that
    // already ends in a break leaves an empty line before the closing tag.
    EXPECT_TRUE(
        Has(page, "<p>\r\nFailed to copy runtime engine\r\nScript &lt;error&gt;\r\n\r\n</p>"));
    // A failed build gets no file sections, since the page would otherwise list outputs beside the
    // error.
    EXPECT_FALSE(Has(page, "Client Files"));
}

using LogFileSizeTest = TempTree;

TEST_F(LogFileSizeTest, SizesAreGivenInBytesKilobytesOrMegabytes)
{
    // The sizes sit on both sides of each limit. Kilobytes are cut off, not rounded: 1048575 /
    // 1024 is 1023.999 and shows as 1023. Megabytes have two decimals: 3670016 / 1048576 is 3.50.
    // The plain byte form has two blanks before its dash, the others one.
    const struct {
        size_t size;
        const char* text;
    } cases[] = {
        {0, "  - 0 bytes"},
        {1023, "  - 1023 bytes"},
        {1024, " - 1 KB (1024 bytes)"},
        {1048575, " - 1023 KB (1048575 bytes)"},
        {1048576, " - 1.00 MB (1048576 bytes)"},
        {3 * 1048576 + 524288, " - 3.50 MB (3670016 bytes)"},
    };
    for (const auto& c : cases) {
        Write("f.bin", std::string(c.size, 'x'));
        CRecordingBuilder builder;
        builder.LogFileSize(P("f.bin"));
        // Comparing the whole list of lines also proves that a single line is logged for a file.
        EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"> " + P("f.bin") + c.text}) << c.size;
    }
    CRecordingBuilder builder;
    builder.LogFileSize(P("missing.bin"));
    // A missing file is logged as 0 bytes, the same as an empty one, so the line does not tell the
    // two apart.
    EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"> " + P("missing.bin") + "  - 0 bytes"});
}
