// The password of the code-signing files: which files need one before a build from the windows,
// how the builder carries a typed one to the signing step for one build, and that it is wiped.
#include "builder/client_executable_steps.h"
#include "builder/project_builder.h"
#include "builder/signing_file_check.h"
#include "foundation/secret_text.h"
#include "project/code_signing_data.h"
#include "tests/builder/external_tool.h"
#include "tests/builder/headless_build_fixture.h"
#include "tests/support/fifo_watchdog.h"
#include "tests/support/files_containing.h"
#include "tests/support/outside_tool.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/project/test_design_doc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The same text protects the files made below, is typed into the builder and is then searched for
// in the build's files, so these places must share this constant.
const std::string kPassword = "Typed 9#pass";

// The files live in one static scratch folder that all the tests read. A null folder pointer means
// that openssl is missing or that one of its commands failed, and SetUp reports that through
// RV_MISSING_TOOL.
class SigningFileCheckTest : public HeadlessBuildTest {
protected:
    // A certificate and its key (P-256: quick to make), as a protected and an open PKCS#12 file
    // and as keys in every form the signing tool takes; made once for all the tests.
    static void SetUpTestSuite()
    {
        // Returning here leaves s_pFiles null, which SetUp reads as the missing tool.
        if (FindTool("openssl").empty())
            return;
        s_pFiles = std::make_unique<CScratchFolder>("signing_files");
        const std::string pass = "pass:" + kPassword;
        // The order matters: the first command makes the key and certificate that the later ones
        // read. Cert looks into the scratch folder, so the folder must exist before this list is
        // built.
        const std::vector<std::vector<std::string>> commands = {
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
             Cert("key.pem"), "-out", Cert("cert.pem"), "-days", "2", "-subj", "/CN=Check"},
            {"pkcs12", "-export", "-out", Cert("protected.p12"), "-inkey", Cert("key.pem"), "-in", Cert("cert.pem"),
             "-passout", pass},
            {"pkcs12", "-export", "-out", Cert("open.p12"), "-inkey", Cert("key.pem"), "-in", Cert("cert.pem"),
             "-passout", "pass:"},
            {"pkey", "-in", Cert("key.pem"), "-aes256", "-passout", pass, "-out", Cert("key.enc.pem")},
            {"pkcs8", "-topk8", "-in", Cert("key.pem"), "-outform", "DER", "-passout", pass, "-out",
             Cert("key.enc.der")},
            {"pkcs8", "-topk8", "-nocrypt", "-in", Cert("key.pem"), "-outform", "DER", "-out", Cert("key.der")},
        };
        // One failed command drops the folder, so no test meets half a set of files. The loop may
        // run on after that, because the paths were worked out beforehand and resetting a null
        // pointer does nothing.
        for (const std::vector<std::string>& args : commands) {
            if (!RunTool(FindTool("openssl"), args).Succeeded())
                s_pFiles.reset();
        }
        if (s_pFiles)
            s_pFiles->Write("garbage.bin", "not a certificate");
    }
    static void TearDownTestSuite() { s_pFiles.reset(); }

    void SetUp() override
    {
        HeadlessBuildTest::SetUp();
        if (!s_pFiles)
            RV_MISSING_TOOL() << "openssl is not installed or could not make the files";
    }

    // Needs a live s_pFiles, which it dereferences without a check.
    static std::string Cert(const std::string& name) { return s_pFiles->PathOf(name); }

    static std::unique_ptr<CScratchFolder> s_pFiles;
};

std::unique_ptr<CScratchFolder> SigningFileCheckTest::s_pFiles;

} // namespace

TEST(SecretTextTest, ClearingAndMovingLeaveNoCopyBehind)
{
    CSecretText secret;
    secret.Assign("a longer secret than a short string holds");
    const char* buffer = secret.Get().data();
    // The capacity, not the length, so that the comparison below also covers the bytes after the
    // text.
    const size_t capacity = secret.Get().capacity();
    secret.Clear();
    EXPECT_TRUE(secret.IsEmpty());
    // The buffer is still the string's own (cleared strings keep it): every byte is zero.
    EXPECT_EQ(secret.Get().data(), buffer);
    EXPECT_EQ(std::string(buffer, capacity), std::string(capacity, '\0'));

    CSecretText shortSecret;
    shortSecret.Assign("short");
    // Text this short sits inside the string object itself, so a move has to copy the characters.
    // The pointer watches the place they came from, which stays valid because shortSecret lives
    // until the test ends.
    const char* inside = shortSecret.Get().data();
    CSecretText moved(std::move(shortSecret));
    EXPECT_EQ(moved.Get(), "short");
    EXPECT_TRUE(shortSecret.IsEmpty());
    EXPECT_EQ(std::string(inside, 5), std::string(5, '\0'));
}

TEST_F(SigningFileCheckTest, FilesThatNeedAPasswordAsATable)
{
    struct SCase {
        int32_t tool;
        const char* file;
        bool needed;
    };
    // A missing file and one that is neither a certificate nor a key count as needing no password.
    // Tool 2 needs none even when it is given the protected file.
    const SCase cases[] = {
        {0, "protected.p12", true},
        {0, "open.p12", false},
        {0, "missing.p12", false},
        {0, "garbage.bin", false},
        {1, "key.enc.pem", true},
        {1, "key.enc.der", true},
        {1, "key.pem", false},
        {1, "key.der", false},
        {1, "garbage.bin", false},
        {2, "protected.p12", false},
    };
    for (const SCase& c : cases) {
        CCodeSigningData record;
        // The tool decides which field gets the file: the key field for tool 1, the certificate
        // field for 0 and 2.
        record.SetCodeSigningTool(c.tool);
        (c.tool == 1 ? record.SetPVKFilename(Cert(c.file)) : record.SetSPCFilename(Cert(c.file)));
        EXPECT_EQ(CSigningFileCheck::IsProtected(record), c.needed) << c.tool << " " << c.file;
    }
}

TEST_F(SigningFileCheckTest, APipeWhereTheFileShouldBeNeedsNoPasswordAndNeverWaits)
{
    const CScratchFolder folder("signing_fifo");
    const std::string fifo = folder.PathOf("cert.p12");
    // Without the pipe the checks below would see a missing file, answer false as well and prove
    // nothing, so the test stops here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer comes, so a check that opened it
    // plainly would hang.
    CFifoWatchdog watchdog(fifo);
    EXPECT_FALSE(CSigningFileCheck::IsProtectedPkcs12(fifo));
    EXPECT_FALSE(CSigningFileCheck::IsProtectedKey(fifo));
    EXPECT_FALSE(watchdog.Finish()) << "the check waited on the pipe";
}

TEST_F(SigningFileCheckTest, OnlyAProtectedFileWithSigningOnAndNoVariableAsks)
{
    MakeProject();
    fs::copy_file(Cert("protected.p12"), P("project/signing.p12"));
    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
    CRVBuildData& build = doc.ProjectData().m_BuildData;
    build.m_CodeSigningData.SetCodeSigningTool(0);
    // The expected yes below depends on the placeholder and the backslash being resolved to the
    // copy in the project's folder; an unresolved path would count as a missing file.
    build.m_CodeSigningData.SetSPCFilename("#PROJECTFILEDIR#\\signing.p12");
    // A password variable already set in the environment would turn the expected yes into a no.
    CScopedEnv noVariable(CClientExecutableSteps::kPasswordVariable, nullptr);
    EXPECT_FALSE(CSigningFileCheck::IsPasswordNeeded(doc, build));
    build.m_CodeSigningData.SetCodeSignSetups(1);
    EXPECT_TRUE(CSigningFileCheck::IsPasswordNeeded(doc, build));
    // Nothing about the file or the project changes here; the variable alone makes the question
    // needless.
    CScopedEnv variable(CClientExecutableSteps::kPasswordVariable, kPassword.c_str());
    EXPECT_FALSE(CSigningFileCheck::IsPasswordNeeded(doc, build));
}

// The typed password signs the client of one build and is gone once the build has ended; no file
// of the build holds it.
TEST_F(SigningFileCheckTest, ATypedPasswordSignsOneBuildAndIsWipedAfterIt)
{
    const std::string osslsigncode = FindTool("osslsigncode");
    if (osslsigncode.empty())
        RV_MISSING_TOOL() << "osslsigncode is not installed";
    MakeProject([&](CDesignDoc& doc) {
        CCodeSigningData& signing = doc.ProjectData().m_BuildData.m_CodeSigningData;
        signing.SetCodeSignSetups(1);
        signing.SetCodeSigningTool(0);
        signing.SetCodeSignLocation(osslsigncode);
        signing.SetSPCFilename(Cert("protected.p12"));
    });
    // Leaves the typed password as the one source, so a signed client proves that it reached the
    // signing step.
    CScopedEnv noVariable(CClientExecutableSteps::kPasswordVariable, nullptr);
    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
    CRVBuildData& build = doc.ProjectData().m_BuildData;

    CProjectBuilder signedBuild;
    CSecretText typed;
    typed.Assign(kPassword);
    signedBuild.SetSigningPassword(std::move(typed));
    EXPECT_TRUE(typed.IsEmpty());
    ASSERT_EQ(signedBuild.Build(doc, &build), 0) << signedBuild.GetErrorText();
    EXPECT_TRUE(signedBuild.GetSigningPassword().IsEmpty());
    // The certificate is self-signed, so it has to be handed over as its own authority for the
    // signature to verify.
    const ExternalToolRun verify =
        RunTool(osslsigncode, {"verify", "-CAfile", Cert("cert.pem"), "-in", P(Output(sample_project::kClientFilename))});
    EXPECT_TRUE(verify.Succeeded()) << verify.output;

    // Searched after the build, when whatever it left behind is in place. Comparing with an empty
    // list makes a failure print the names of the files that hold the password.
    EXPECT_EQ(FilesContaining(m_root, kPassword), std::vector<std::string>{});
}
