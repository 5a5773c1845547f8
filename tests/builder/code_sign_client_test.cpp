/*
 * Checks how a client executable gets its code signature: the argument list built for the signing
 * tool, the checks made before the tool runs, and real signing with osslsigncode. The fixture
 * copies the shipped runtime into a folder of its own as the client to sign; the signing tests
 * then make a throwaway certificate with openssl, fill a settings record that points at it, and
 * call CodeSignClient. The key's password reaches the step from an environment variable or a
 * setter. Outcomes are read from return codes, logged lines, the file's bytes and the tool's own
 * verification.
 */
#include "tests/support/test_paths.h"
#include "builder/client_executable_steps.h"
#include "builder/version_stamp_block.h"
#include "project/code_signing_data.h"
#include "project/rv_resource_stamp_data.h"
#include "tests/builder/build_step_fixture.h"
#include "tests/builder/external_tool.h"

#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kShippedRuntime = TestSourceDir() + "/data/Data/rtdata.dat";
// The blank in it matters: a step that split or trimmed the password could not open the key.
const std::string kSigningPassword = "s3cret pass";

// Sets the signing password variable for one test and restores the environment after it.
class CPasswordVariable {
public:
    // The last argument of setenv replaces a value that is already there. setenv copies the text,
    // so value need not outlive the constructor.
    explicit CPasswordVariable(const std::string& value)
    {
        ::setenv(CClientExecutableSteps::kPasswordVariable, value.c_str(), 1);
    }
    ~CPasswordVariable() { ::unsetenv(CClientExecutableSteps::kPasswordVariable); }
};

class CodeSignClientTest : public BuildStepTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the first path taken from P(). copy_file without options
        // fails when the target exists, so the folder has to be fresh for each test.
        BuildStepTest::SetUp();
        std::filesystem::create_directories(P("out dir"));
        std::filesystem::copy_file(kShippedRuntime, Exe());
    }
    // Folder and file name both hold a blank, so a command line split at blanks would miss the
    // file.
    std::string Exe() const { return P("out dir/My Client.exe"); }

    // A self-signed test certificate: PEM certificate and key, a PKCS#12 file and an SPC file
    // protected by kSigningPassword, and a PVK file without a password.
    void MakeCertificate()
    {
        // A failing ASSERT leaves just this helper, which is why it returns void and hands nothing
        // back.
        m_openssl = FindTool("openssl");
        ASSERT_FALSE(m_openssl.empty());
        // The order counts: the first command writes key.pem and cert.pem, which the other three
        // read.
        const std::vector<std::vector<std::string>> commands = {
            {"req", "-x509", "-newkey", "rsa:2048", "-keyout", P("key.pem"), "-out", P("cert.pem"),
             "-days", "2", "-subj", "/CN=Ravolin Test Publisher", "-passout",
             "pass:" + kSigningPassword},
            {"pkcs12", "-export", "-out", P("cert.p12"), "-inkey", P("key.pem"), "-in", P("cert.pem"),
             "-passin", "pass:" + kSigningPassword, "-passout", "pass:" + kSigningPassword},
            {"crl2pkcs7", "-nocrl", "-certfile", P("cert.pem"), "-outform", "DER", "-out",
             P("cert.spc")},
            {"rsa", "-in", P("key.pem"), "-passin", "pass:" + kSigningPassword, "-outform", "PVK",
             "-pvk-none", "-out", P("key.pvk")},
        };
        for (const std::vector<std::string>& args : commands) {
            ExternalToolRun run = RunTool(m_openssl, args);
            ASSERT_TRUE(run.Succeeded()) << run.output;
        }
    }
    // Tool 0 takes certificate and key from one PKCS#12 file, so its key file stays empty; tool 1
    // takes an SPC file and a separate PVK file. The files exist once MakeCertificate() has run.
    CCodeSigningData Record(int32_t tool)
    {
        CCodeSigningData record;
        record.SetCodeSignSetups(1);
        record.SetCodeSigningTool(tool);
        record.SetCodeSignLocation(m_osslsigncode);
        record.SetSPCFilename(tool == 0 ? P("cert.p12") : P("cert.spc"));
        record.SetPVKFilename(tool == 1 ? P("key.pvk") : "");
        // Quotes, a semicolon and a command substitution: if a shell ever read this text, it would
        // create the file "injected", which the signing test looks for.
        record.SetDescription("Acme \"Updater\"; $(touch " + P("injected") + ")");
        record.SetDescriptionURL("https://example.com/acme");
        return record;
    }
    ExternalToolRun Verify()
    {
        // The certificate is self-signed, so it serves as its own authority in the check.
        return RunTool(m_osslsigncode, {"verify", "-CAfile", P("cert.pem"), "-in", Exe()});
    }
    // The client is the one entry expected, so a leftover signed copy or password file in this
    // folder would show in the count.
    bool SigningLeftNothingBehind() const { return CountEntries("out dir") == 1; }

    // Empty when the tool is not installed; the tests that sign look at this before doing anything
    // else.
    std::string m_osslsigncode = FindTool("osslsigncode");
    std::string m_openssl;
    CClientExecutableSteps m_steps{m_builder, false};
};

} // namespace

TEST(CodeSignArgumentsTest, EachToolGetsItsOptionsAsSeparateArguments)
{
    // One record serves both tools. It names a key file even for tool 0, whose expected arguments
    // leave it out. Backslashes in the paths are expected to come out as slashes, with the blanks
    // kept inside one argument.
    CCodeSigningData record;
    record.SetSPCFilename("C:\\certs\\my cert.p12");
    record.SetPVKFilename("C:\\certs\\my key.pvk");
    record.SetDescription("Acme; rm -rf /");
    record.SetDescriptionURL("https://acme.example");
    record.SetTimeStampURL("http://ts.example");
    // This one text is split into three arguments, and the quotes around the last are dropped.
    record.SetArguments("-h sha256 \"-comm\"");
    using Args = std::vector<std::string>;
    const std::pair<int32_t, Args> cases[] = {
        {0, {"sign", "C:/certs/my cert.p12"}},
        {1, {"sign", "-spc", "C:/certs/my cert.p12", "-key", "C:/certs/my key.pvk"}},
    };
    for (const auto& [tool, start] : cases) {
        record.SetCodeSigningTool(tool);
        Args expected = start;
        // Turns the start for tool 0 into "sign", "-pkcs12", "C:/certs/my cert.p12".
        if (tool == 0)
            expected.insert(expected.begin() + 1, "-pkcs12");
        // The password is passed as the path of a file to read, so it does not stand among the
        // arguments itself.
        expected.insert(expected.end(), {"-readpass", "/tmp/p", "-n", "Acme; rm -rf /", "-i",
                                         "https://acme.example", "-t", "http://ts.example", "-h",
                                         "sha256", "-comm", "-in", "in file", "-out", "out file"});
        EXPECT_EQ(CClientExecutableSteps::BuildSigningArguments(record, "in file", "out file",
                                                                "/tmp/p"),
                  expected);
    }
    // A tool number other than 0 and 1 yields no arguments at all, not even "sign".
    record.SetCodeSigningTool(2);
    EXPECT_TRUE(CClientExecutableSteps::BuildSigningArguments(record, "in", "out", "").empty());

    // Settings left empty add nothing.
    CCodeSigningData bare;
    EXPECT_EQ(CClientExecutableSteps::BuildSigningArguments(bare, "in", "out", ""),
              (Args{"sign", "-in", "in", "-out", "out"}));
}

TEST_F(CodeSignClientTest, MissingFilesStopTheBuildBeforeTheToolRuns)
{
    // Empty files are enough, since these cases end at a check for existence.
    Write("tool", "");
    Write("cert.p12", "");
    Write("key.pvk", "");
    struct Case {
        int32_t tool;
        std::string location, certificate, key, arguments, executable;
        int32_t result;
        std::string line;
    };
    const std::string exe = Exe();
    // The cases show the order of the checks: tool, certificate, key (tool 1), then the
    // executable. In the last two the record has arguments of its own, "-x"; an undefined
    // certificate or key is then let through, and the missing executable is what gets reported as
    // 4303.
    const Case cases[] = {
        {0, P("nope"), P("cert.p12"), "", "", exe, 4300,
         "Error 4300: Code sign tool executable does not exist: " + P("nope") + "\r\n"},
        {0, P("tool"), P("nope.p12"), "", "", exe, 4301,
         "Error 4301: Code signing certificate file does not exist: " + P("nope.p12") + "\r\n"},
        {0, P("tool"), "", "", "", exe, 4301, "Error 4301: Code signing certificate not defined.\r\n"},
        {1, P("tool"), "", "", "", exe, 4301, "Error 4301: Code signing certificate not defined.\r\n"},
        {1, P("tool"), P("cert.p12"), P("nope.pvk"), "", exe, 4302,
         "Error 4302: Code sign private key file does not exist: " + P("nope.pvk") + "\r\n"},
        {1, P("tool"), P("cert.p12"), "", "", exe, 4302,
         "Error 4302: Code sign private key not defined.\r\n"},
        {0, P("tool"), "", "", "-x", P("none.exe"), 4303,
         "Error 4303: Code sign output file does not exist: " + P("none.exe") + "\r\n"},
        {1, P("tool"), P("cert.p12"), "", "-x", P("none.exe"), 4303,
         "Error 4303: Code sign output file does not exist: " + P("none.exe") + "\r\n"},
    };
    for (const Case& c : cases) {
        // Lines pile up in the shared builder, so they are cleared for the comparison with exactly
        // one line.
        m_builder.m_aLines.clear();
        CCodeSigningData record;
        record.SetCodeSignSetups(1);
        record.SetCodeSigningTool(c.tool);
        record.SetCodeSignLocation(c.location);
        record.SetSPCFilename(c.certificate);
        record.SetPVKFilename(c.key);
        record.SetArguments(c.arguments);
        EXPECT_EQ(m_steps.CodeSignClient(c.executable, record), c.result) << c.line;
        EXPECT_EQ(m_builder.Numbered(), std::vector<std::string>{c.line});
    }

    // Signing is not switched on in this record, so even the missing tool, which gives 4300 above,
    // goes unnoticed.
    CCodeSigningData off;
    off.SetCodeSignLocation(P("nope"));
    m_builder.m_aLines.clear();
    EXPECT_EQ(m_steps.CodeSignClient(Exe(), off), 0);
    EXPECT_TRUE(m_builder.m_aLines.empty());
}

TEST_F(CodeSignClientTest, SignsAStampedClientThatVerifies)
{
    if (m_osslsigncode.empty())
        RV_MISSING_TOOL() << "osslsigncode is not installed";
    MakeCertificate();
    CRVResourceStampData stamp;
    stamp.SetStampExecutable(1);
    stamp.SetProductName("Acme Suite");
    stamp.SetProductVersion("4.1");
    // Stamping has to precede signing, because changing the file afterwards would invalidate the
    // signature.
    ASSERT_EQ(m_steps.StampResources(Exe(), stamp), 0);

    for (int32_t tool : {0, 1}) {
        m_builder.m_aLines.clear();
        // Signing changes the client in place, so the unsigned state is kept for the next tool.
        // The copy lies outside "out dir", where it would upset the count of entries.
        std::filesystem::copy_file(Exe(), P("stamped.exe"),
                                   std::filesystem::copy_options::overwrite_existing);
        CPasswordVariable password(kSigningPassword);
        EXPECT_EQ(m_steps.CodeSignClient(Exe(), Record(tool)), 0) << tool;
        EXPECT_TRUE(m_builder.Numbered().empty());
        ExternalToolRun verify = Verify();
        EXPECT_TRUE(verify.Succeeded()) << verify.output;
        EXPECT_NE(verify.output.find("Acme \"Updater\"; $(touch"), std::string::npos) << verify.output;
        EXPECT_FALSE(Exists("injected"));
        EXPECT_TRUE(SigningLeftNothingBehind());
        for (const std::string& line : m_builder.m_aLines)
            EXPECT_EQ(line.find(kSigningPassword), std::string::npos) << line;
        VersionStampBlock block{};
        // The stamp must still be readable from the signed file.
        ReadVersionInfo(Exe(), block);
        EXPECT_EQ(GetVersionStampText(block.productName), "Acme Suite");
        // Back to the unsigned client, so that tool 1 does not sign what tool 0 has already
        // signed.
        std::filesystem::copy_file(P("stamped.exe"), Exe(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(CodeSignClientTest, AFailedSigningLeavesTheClientAsItWas)
{
    if (m_osslsigncode.empty())
        RV_MISSING_TOOL() << "osslsigncode is not installed";
    MakeCertificate();
    const std::string before = Read("out dir/My Client.exe");
    // A wrong password and an empty variable must end the same way.
    for (const char* password : {"wrong", ""}) {
        m_builder.m_aLines.clear();
        CPasswordVariable variable(password);
        EXPECT_EQ(m_steps.CodeSignClient(Exe(), Record(0)), 4304);
        std::vector<std::string> numbered = m_builder.Numbered();
        // Asserted, not just expected, because numbered[0] is read next.
        ASSERT_EQ(numbered.size(), 1u);
        // rfind with position 0 is a prefix test; the text after the bracket is left open.
        EXPECT_EQ(numbered[0].rfind("Error 4304: Execute program error executing code signing tool - 0 (", 0),
                  0u)
            << numbered[0];
        EXPECT_GT(m_builder.m_aLines.size(), 1u); // the tool's own report reached the log
        EXPECT_EQ(Read("out dir/My Client.exe"), before);
        EXPECT_TRUE(SigningLeftNothingBehind());
    }
}

TEST_F(CodeSignClientTest, APasswordGivenByThePromptTakesPrecedence)
{
    if (m_osslsigncode.empty())
        RV_MISSING_TOOL() << "osslsigncode is not installed";
    MakeCertificate();
    // This value alone makes signing fail with 4304, as the test above shows, so success proves
    // that the password set on the steps was used.
    CPasswordVariable variable("wrong");
    m_steps.SetSigningPassword(kSigningPassword);
    EXPECT_EQ(m_steps.CodeSignClient(Exe(), Record(0)), 0);
    EXPECT_TRUE(Verify().Succeeded());
}
