// Whole builds of a copy of the shipped sample project, changed as an author changes a project:
// opened, its build settings edited, saved, then built without a display. One build publishes to
// real FTP and SFTP servers on 127.0.0.1; one stamps and signs the client executable. What the
// builds made is checked by what reads it: the servers' folders, the version resource, the
// signing tool's own verification.
#include "tests/support/files_containing.h"
#include "tests/support/test_paths.h"
#include "builder/client_executable_steps.h"
#include "builder/app_command_line.h"
#include "builder/known_hosts.h"
#include "builder/unattended_build.h"
#include "headless_build_fixture.h"

#include "foundation/child_process.h"
#include "foundation/file_version_info.h"
#include "foundation/pe_image.h"
#include "foundation/version_resource.h"
#include "foundation/xml_document.h"
#include "project/bc_var.h"
#include "project/server_publish_data.h"
#include "tests/builder/external_tool.h"
#include "tests/builder/versioned_exe.h"

#include "tests/builder/support/loopback_servers.h"
#include "server_publish_records.h"

#include "tests/support/outside_tool.h"
#include "tests/project/test_design_doc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const fs::path kShippedSample =
    fs::path(TestSourceDir()) / "data" / "Samples" / "Sample Product" / "Sample Product.rv2";

// Runs a program; its standard output and error into *output, its exit status returned (-1 when
// it did not start).
int RunCapturingConsole(const std::vector<std::string>& argv, std::string* output)
{
    CChildProcess child;
    child.SetOutputSinks([output](std::string_view piece) { output->append(piece); },
                         [output](std::string_view piece) { output->append(piece); });
    if (child.Start(argv, "") != 0)
        return -1;
    child.Wait(nullptr);
    return child.GetExitCode();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


// The data of the resource of that type and numeric id; empty when the file has none.
std::string ResourceData(const std::string& path, uint16_t type, uint16_t id)
{
    CPeImage image;
    std::string data;
    if (!image.LoadFile(path))
        return data;
    for (const PeResource& resource : image.GetResources()) {
        if (!resource.type.isText && resource.type.id == type && !resource.name.isText &&
            resource.name.id == id) {
            image.ReadResourceData(resource, data);
            break;
        }
    }
    return data;
}

// The string of the first translation's table of the file's version resource; "<none>" when absent.
std::string VersionString(const std::string& path, const char* name)
{
    CVersionResource resource;
    uint16_t language = 0, codePage = 0;
    if (!CFileVersionInfo::ReadVersionResource(path, resource) ||
        !resource.GetFirstTranslation(language, codePage))
        return "<none>";
    char table[9];
    std::snprintf(table, sizeof table, "%04x%04x", language, codePage);
    std::string value;
    return resource.QueryString(table, name, value) ? value : "<none>";
}

} // namespace

class SampleBuildEndToEndTest : public HeadlessBuildTest {
protected:
    // The shipped sample copied to ProjectPath(), opened as a document, changed by edit and saved.
    void EditSampleCopy(const std::function<void(CDesignDoc&)>& edit)
    {
        fs::create_directories(m_root / "project");
        fs::copy_file(kShippedSample, ProjectPath(), fs::copy_options::overwrite_existing);
        CTestDesignDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
        edit(doc);
        ASSERT_TRUE(doc.OnSaveDocument(ProjectPath()));
    }
    // The build settings of the project file as it is now.
    void ReadBuildSettings(const std::function<void(const CRVBuildData&)>& check)
    {
        CTestDesignDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
        check(doc.ProjectData().m_BuildData);
    }
    int32_t BuildInProcess()
    {
        CAppCommandLine commandLine({"/BUILD", ProjectPath(), "/LOG:" + P("b.log")});
        commandLine.Parse();
        return RunUnattendedBuild(commandLine);
    }
    // A folder below the test's folder that a throw-away server account can pass through.
    fs::path ServerFolder(const std::string& name)
    {
        const fs::path folder = m_root / "servers" / name;
        fs::create_directories(folder);
        const auto pass = fs::perms::group_exec | fs::perms::others_exec;
        fs::permissions(m_root, pass, fs::perm_options::add);
        fs::permissions(m_root / "servers", pass, fs::perm_options::add);
        return folder;
    }
};

// The sample gets an FTP and an SFTP upload location beside its local folder; the SFTP server's
// key is trusted beforehand. The program builds it and publishes the server files to both.
TEST_F(SampleBuildEndToEndTest, BuildPublishesToFtpAndSftpServers)
{
    const fs::path program = BuiltProgram();
    ASSERT_TRUE(fs::exists(program)) << "no program at " << program;

    std::string reason;
    CLoopbackFtpServer ftp;
    const fs::path ftpRoot = ServerFolder("ftp") / "root";
    fs::create_directories(ftpRoot);
    // A password and folders that must be escaped in an address.
    SFtpServerOptions options;
    options.password = "p@ss:w/rd%41 #x?";
    EServerStart ftpStarted = ftp.Start(ServerFolder("ftp"), ftpRoot, options, &reason);
    if (ftpStarted == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(ftpStarted, EServerStart::Started) << reason;
    CLoopbackSshServer sftp;
    EServerStart sftpStarted = sftp.Start(ServerFolder("ssh"), &reason);
    if (sftpStarted == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(sftpStarted, EServerStart::Started) << reason;

    const std::string ftpPassword = ftp.GetOptions().password;
    const std::string sftpPassword = sftp.GetPassword();
    const fs::path ftpFolder = ftpRoot / "sample product" / "up#dates";
    const fs::path sftpFolder = sftp.GetHome() / "sample product" / "up#dates";
    ASSERT_NO_FATAL_FAILURE(EditSampleCopy([&](CDesignDoc& doc) {
        auto& locations = doc.ProjectData().m_BuildData.m_aUploadLocations;
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = "FTP Server";
        location->m_nUploadMethod = CUploadLocation::MethodFTP;
        location->m_strLocation = "127.0.0.1/sample product/up#dates/";
        location->m_nPort = int32_t(ftp.GetPort());
        location->m_nTimeout = 20;
        location->m_strUsername = ftp.GetOptions().user;
        location->m_strPassword = ftpPassword;
        locations.push_back(std::move(location));
        location = std::make_unique<CUploadLocation>();
        location->m_strID = "SFTP Server";
        location->m_nUploadMethod = CUploadLocation::MethodSFTP;
        location->m_strLocation = "127.0.0.1" + sftpFolder.string();
        location->m_nPort = int32_t(sftp.GetPort());
        location->m_nTimeout = 20;
        location->m_strUsername = sftp.GetUser();
        location->m_strPassword = sftpPassword;
        locations.push_back(std::move(location));
    }));
    // The project file holds the passwords enciphered only.
    for (const std::string& password : {ftpPassword, sftpPassword})
        EXPECT_EQ(Read("project/" + std::string(kProjectName)).find(password), std::string::npos);

    // The program's settings folder is the default one, below XDG_CONFIG_HOME.
    CAppContext programContext;
    EXPECT_EQ(programContext.GetSettingsFolder().rfind(P("env/XDG_CONFIG_HOME"), 0), 0u)
        << programContext.GetSettingsFolder();
    const fs::path knownHosts = fs::path(programContext.GetSettingsFolder()) / "known_hosts";
    fs::create_directories(knownHosts.parent_path());
    std::ofstream(knownHosts) << sftp.GetKnownHostsLine() << "\n";

    fs::copy_file(program, m_root / "prog" / "ravolin");
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    std::string console;
    const int status =
        RunCapturingConsole({P("prog/ravolin"), "/BUILD", ProjectPath(), "/STDOUT", "/LOG:" + P("b.log")}, &console);

    const std::string log = Read("b.log");
    ASSERT_EQ(status, 0) << console << "\nFTP server:\n" << ftp.GetOutput() << "\nsshd:\n" << sftp.GetOutput();
    EXPECT_NE(log.find("\nBuild completed successfully - 0 Error(s), 0 Warning(s)\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("> Processing FTP Server\n"), std::string::npos) << log;
    EXPECT_NE(log.find("> Processing SFTP Server\n"), std::string::npos) << log;
    for (const std::string& password : {ftpPassword, sftpPassword}) {
        EXPECT_EQ(log.find(password), std::string::npos);
        EXPECT_EQ(console.find(password), std::string::npos);
        EXPECT_EQ(FilesContaining(m_root / "project", password), std::vector<std::string>{});
        EXPECT_EQ(FilesContaining(m_root / "env", password), std::vector<std::string>{});
    }

    // Both servers hold the build's server files and a record of this publish.
    for (const fs::path& folder : {ftpFolder, sftpFolder}) {
        SCOPED_TRACE(folder.string());
        for (const char* extension : {".ts1", ".ts2", ".ts3"}) {
            const std::string name = std::string(sample_project::kServerPrefix) + extension;
            ASSERT_TRUE(fs::exists(folder / name)) << name;
            EXPECT_EQ(ReadAll(folder / name), Read(Output(name))) << name;
        }
        auto record = ParseRecord(ReadAll(folder / (std::string(sample_project::kServerPrefix) + ".tsx")));
        EXPECT_EQ(record->GetClientVersion(),
                  CFileVersionInfo().GetFileVersion(P(Output(sample_project::kClientFilename))));
        EXPECT_EQ(record->GetBuildDataSignature().size(), 32u);
    }
    // The file-copy location of the sample still received them too.
    EXPECT_EQ(Read(Output("Published/sampleproduct.ts3")), Read(Output("sampleproduct.ts3")));
    // The key the author accepted is still the only one trusted.
    EXPECT_EQ(ReadAll(knownHosts), sftp.GetKnownHostsLine() + "\n");

    // The same build again: both servers are sent the new ".ts1" and the record, and skip the
    // archive and the client they already hold.
    console.clear();
    ASSERT_EQ(RunCapturingConsole({P("prog/ravolin"), "/BUILD", ProjectPath(), "/STDOUT", "/LOG:" + P("b2.log")}, &console),
              0)
        << console;
    const std::string again = Read("b2.log");
    size_t skipped = 0;
    for (size_t at = again.find(">> Server contains current version\n"); at != std::string::npos;
         at = again.find(">> Server contains current version\n", at + 1))
        ++skipped;
    EXPECT_EQ(skipped, 4u) << again;
    for (const fs::path& folder : {ftpFolder, sftpFolder})
        EXPECT_EQ(ReadAll(folder / "sampleproduct.ts1"), Read(Output("sampleproduct.ts1"))) << folder;
    for (const std::string& password : {ftpPassword, sftpPassword})
        EXPECT_EQ(again.find(password), std::string::npos);

    // The project still reads back with both passwords.
    ReadBuildSettings([&](const CRVBuildData& build) {
        ASSERT_EQ(build.m_aUploadLocations.size(), 3u);
        EXPECT_EQ(build.m_aUploadLocations[1]->m_strPassword, ftpPassword);
        EXPECT_EQ(build.m_aUploadLocations[2]->m_strPassword, sftpPassword);
    });
    ftp.Stop();
    sftp.Stop();
}

// A folder outside ASCII on an FTP server: the build publishes there, and its warning about such
// names counts in the result line like every other warning.
TEST_F(SampleBuildEndToEndTest, WarningAboutNamesOutsideAsciiCountsInTheResultLine)
{
    const fs::path program = BuiltProgram();
    ASSERT_TRUE(fs::exists(program)) << "no program at " << program;
    std::string reason;
    CLoopbackFtpServer ftp;
    const fs::path ftpRoot = ServerFolder("ftp") / "root";
    fs::create_directories(ftpRoot);
    EServerStart started = ftp.Start(ServerFolder("ftp"), ftpRoot, SFtpServerOptions{}, &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    ASSERT_NO_FATAL_FAILURE(EditSampleCopy([&](CDesignDoc& doc) {
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = "FTP Server";
        location->m_nUploadMethod = CUploadLocation::MethodFTP;
        location->m_strLocation = "127.0.0.1/caf\xE9/";  // as typed: Windows-1252
        location->m_nPort = int32_t(ftp.GetPort());
        location->m_nTimeout = 20;
        location->m_strUsername = ftp.GetOptions().user;
        location->m_strPassword = ftp.GetOptions().password;
        doc.ProjectData().m_BuildData.m_aUploadLocations.push_back(std::move(location));
    }));
    fs::copy_file(program, m_root / "prog" / "ravolin");

    std::string console;
    const int status =
        RunCapturingConsole({P("prog/ravolin"), "/BUILD", ProjectPath(), "/STDOUT", "/LOG:" + P("b.log")}, &console);

    const std::string log = Read("b.log");
    ASSERT_EQ(status, 0) << console << "\nFTP server:\n" << ftp.GetOutput();
    EXPECT_NE(log.find("\n>> Warning: the server file names or their folder hold characters outside ASCII."),
              std::string::npos) << log;
    EXPECT_NE(log.find("\nBuild completed successfully - 0 Error(s), 1 Warning(s)\n"), std::string::npos) << log;
    EXPECT_EQ(ReadAll(ftpRoot / "caf\xC3\xA9" / "sampleproduct.ts1"), Read(Output("sampleproduct.ts1")));
    ftp.Stop();
}

// The sample with resource stamping and code signing switched on: version texts from a build
// constant, an icon and a PKCS#12 certificate beside the project, the certificate's password in
// the environment. The client is stamped, then signed, and the server files carry that client.
TEST_F(SampleBuildEndToEndTest, BuildStampsAndSignsTheClient)
{
    const std::string osslsigncode = FindTool("osslsigncode");
    const std::string openssl = FindTool("openssl");
    const bool sign = !osslsigncode.empty() && !openssl.empty();
    const std::string password = "Sample-Sign 7f3q";
    const std::string icon = MakeIcon(0xFF2060C0);
    Write("project/Art Work/product icon.ico", icon);
    if (sign) {
        fs::create_directories(m_root / "cert");
        const std::vector<std::vector<std::string>> commands = {
            {"req", "-x509", "-newkey", "rsa:2048", "-keyout", P("cert/key.pem"), "-out", P("cert/cert.pem"),
             "-days", "2", "-subj", "/CN=Sample Company Test Publisher", "-passout", "pass:" + password},
            {"pkcs12", "-export", "-out", P("project/Signing Files/sample cert.p12"), "-inkey", P("cert/key.pem"), "-in",
             P("cert/cert.pem"), "-passin", "pass:" + password, "-passout", "pass:" + password},
        };
        fs::create_directories(m_root / "project/Signing Files");
        for (const std::vector<std::string>& args : commands) {
            ExternalToolRun run = RunTool(openssl, args);
            ASSERT_TRUE(run.Succeeded()) << run.output;
        }
    }
    const std::string runtimeVersion = CFileVersionInfo().GetFileVersion(P("prog/data/Data/rtdata.dat"));
    ASSERT_FALSE(runtimeVersion.empty());

    ASSERT_NO_FATAL_FAILURE(EditSampleCopy([&](CDesignDoc& doc) {
        CRVBuildData& build = doc.ProjectData().m_BuildData;
        build.m_aVars.push_back(std::make_unique<CBCVar>("#RELEASE#", "4.2.17.3"));
        CRVResourceStampData& stamp = build.m_ResourceStampData;
        stamp.SetStampExecutable(1);
        stamp.SetCompanyName("Soci\xE9t\xE9 \xA9 \"Q\" & <x>");
        stamp.SetProductName("Sample Product");
        stamp.SetFileDescription("Sample Product Update #RELEASE#");
        stamp.SetCopyright("(c) Sample Company");
        stamp.SetProductVersion("#RELEASE#");
        stamp.SetUseCustomIcon(1);
        stamp.SetIconFile("#PROJECTFILEDIR#\\Art Work\\product icon.ico");
        if (sign) {
            CCodeSigningData& signing = build.m_CodeSigningData;
            signing.SetCodeSignSetups(1);
            signing.SetCodeSigningTool(0);
            signing.SetCodeSignLocation(osslsigncode);
            signing.SetSPCFilename("#PROJECTFILEDIR#\\Signing Files\\sample cert.p12");
            signing.SetDescription("Sample Product Update");
            signing.SetDescriptionURL("https://updates.example.com/sampleproduct/");
        }
    }));

    CScopedEnv variable(CClientExecutableSteps::kPasswordVariable, password.c_str());
    ASSERT_EQ(BuildInProcess(), 0) << Read("b.log");
    const std::string log = Read("b.log");
    EXPECT_NE(log.find("\nBuild completed successfully - 0 Error(s), 0 Warning(s)\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Writing version information\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Code signing executable\n") != std::string::npos, sign) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    // No file anywhere in the test's folder (the log, the project, the outputs, the temporary
    // folders) holds the password.
    EXPECT_EQ(FilesContaining(m_root, password), std::vector<std::string>{});

    // The stamped version resource, read back: the runtime's own file version, the constant's
    // product version, the texts, and the build-settings signature the server record carries.
    const std::string exe = P(Output(sample_project::kClientFilename));
    CFileVersionInfo info;
    EXPECT_EQ(info.GetFileVersion(exe), runtimeVersion);
    EXPECT_EQ(info.GetProductVersion(exe), "4.2.17.3");
    EXPECT_EQ(VersionString(exe, "ProductName"), "Sample Product");
    EXPECT_EQ(VersionString(exe, "CompanyName"), "Soci\xE9t\xE9 \xA9 \"Q\" & <x>");
    EXPECT_EQ(VersionString(exe, "FileDescription"), "Sample Product Update 4.2.17.3");
    EXPECT_EQ(VersionString(exe, "LegalCopyright"), "(c) Sample Company");
    auto record = ParseRecord(Read(Output("Published/sampleproduct.tsx")));
    EXPECT_EQ(record->GetClientVersion(), runtimeVersion);
    EXPECT_EQ(info.GetPrivateBuild(exe), record->GetBuildDataSignature());
    EXPECT_EQ(record->GetBuildDataSignature().size(), 32u);

    // The icon group 115 shows the one image of the icon file.
    const std::string group = ResourceData(exe, 14, CClientExecutableSteps::kIconResourceId);
    ASSERT_EQ(group.size(), 6u + 14u);
    EXPECT_EQ(group[4], 1);
    const uint16_t imageId = static_cast<uint8_t>(group[18]) | static_cast<uint8_t>(group[19]) << 8;
    EXPECT_EQ(ResourceData(exe, 3, imageId), icon.substr(22));

    // The server files and the published copy carry the finished client.
    EXPECT_EQ(Read(Output("sampleproduct.ts3")), Read(Output(sample_project::kClientFilename)));
    EXPECT_EQ(Read(Output("Published/sampleproduct.ts3")), Read(Output(sample_project::kClientFilename)));

    if (!sign)
        RV_MISSING_TOOL() << "osslsigncode or openssl is not installed; the client was not signed";
    ExternalToolRun verify = RunTool(osslsigncode, {"verify", "-CAfile", P("cert/cert.pem"), "-in", exe});
    EXPECT_TRUE(verify.Succeeded()) << verify.output;
    EXPECT_NE(verify.output.find("Sample Company Test Publisher"), std::string::npos) << verify.output;
    EXPECT_FALSE(Exists(Output(std::string(sample_project::kClientFilename) + ".signing")));
}
