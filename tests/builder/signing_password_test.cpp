// The password of the code-signing files: which files need one before a build from the windows,
// how the builder carries a typed one to the signing step for one build, and that it is wiped.
#include "builder/client_executable_steps.h"
#include "builder/project_builder.h"
#include "builder/signing_file_check.h"
#include "foundation/secret_text.h"
#include "project/code_signing_data.h"
#include "tests/builder/external_tool.h"
#include "tests/builder/headless_build_fixture.h"
#include "tests/support/files_containing.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::string kPassword = "Typed 9#pass";

class SigningFileCheckTest : public HeadlessBuildTest {
protected:
    void SetUp() override
    {
        HeadlessBuildTest::SetUp();
        m_openssl = FindTool("openssl");
        if (m_openssl.empty())
            GTEST_SKIP() << "openssl is not installed";
    }
    void OpenSsl(const std::vector<std::string>& args)
    {
        ExternalToolRun run = RunTool(m_openssl, args);
        ASSERT_TRUE(run.Succeeded()) << run.output;
    }
    // A certificate and its key (P-256: quick to make), as a protected and an open PKCS#12 file
    // and as keys in every form the signing tool takes.
    void MakeFiles()
    {
        fs::create_directories(m_root / "cert");
        const std::string pass = "pass:" + kPassword;
        OpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                 P("cert/key.pem"), "-out", P("cert/cert.pem"), "-days", "2", "-subj", "/CN=Check"});
        OpenSsl({"pkcs12", "-export", "-out", P("cert/protected.p12"), "-inkey", P("cert/key.pem"), "-in",
                 P("cert/cert.pem"), "-passout", pass});
        OpenSsl({"pkcs12", "-export", "-out", P("cert/open.p12"), "-inkey", P("cert/key.pem"), "-in",
                 P("cert/cert.pem"), "-passout", "pass:"});
        OpenSsl({"pkey", "-in", P("cert/key.pem"), "-aes256", "-passout", pass, "-out", P("cert/key.enc.pem")});
        OpenSsl({"pkcs8", "-topk8", "-in", P("cert/key.pem"), "-outform", "DER", "-passout", pass, "-out",
                 P("cert/key.enc.der")});
        OpenSsl({"pkcs8", "-topk8", "-nocrypt", "-in", P("cert/key.pem"), "-outform", "DER", "-out",
                 P("cert/key.der")});
    }

    std::string m_openssl;
};

} // namespace

TEST(SecretTextTest, ClearingAndMovingLeaveNoCopyBehind)
{
    CSecretText secret;
    secret.Assign("a longer secret than a short string holds");
    const char* buffer = secret.Get().data();
    const size_t capacity = secret.Get().capacity();
    secret.Clear();
    EXPECT_TRUE(secret.IsEmpty());
    // The buffer is still the string's own (cleared strings keep it): every byte is zero.
    EXPECT_EQ(secret.Get().data(), buffer);
    EXPECT_EQ(std::string(buffer, capacity), std::string(capacity, '\0'));

    CSecretText shortSecret;
    shortSecret.Assign("short");
    const char* inside = shortSecret.Get().data();
    CSecretText moved(std::move(shortSecret));
    EXPECT_EQ(moved.Get(), "short");
    EXPECT_TRUE(shortSecret.IsEmpty());
    EXPECT_EQ(std::string(inside, 5), std::string(5, '\0'));
}

TEST_F(SigningFileCheckTest, FilesThatNeedAPasswordAsATable)
{
    ASSERT_NO_FATAL_FAILURE(MakeFiles());
    Write("cert/garbage.bin", "not a certificate");
    struct SCase {
        int32_t tool;
        const char* file;
        bool needed;
    };
    const SCase cases[] = {
        {0, "cert/protected.p12", true},
        {0, "cert/open.p12", false},
        {0, "cert/missing.p12", false},
        {0, "cert/garbage.bin", false},
        {1, "cert/key.enc.pem", true},
        {1, "cert/key.enc.der", true},
        {1, "cert/key.pem", false},
        {1, "cert/key.der", false},
        {1, "cert/garbage.bin", false},
        {2, "cert/protected.p12", false},
    };
    for (const SCase& c : cases) {
        CCodeSigningData record;
        record.SetCodeSigningTool(c.tool);
        (c.tool == 1 ? record.SetPVKFilename(P(c.file)) : record.SetSPCFilename(P(c.file)));
        EXPECT_EQ(CSigningFileCheck::IsProtected(record), c.needed) << c.tool << " " << c.file;
    }
}

TEST_F(SigningFileCheckTest, OnlyAProtectedFileWithSigningOnAndNoVariableAsks)
{
    ASSERT_NO_FATAL_FAILURE(MakeFiles());
    MakeProject();
    fs::copy_file(P("cert/protected.p12"), P("project/signing.p12"));
    CDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
    CRVBuildData& build = doc.m_ProjectData.m_BuildData;
    build.m_CodeSigningData.SetCodeSigningTool(0);
    build.m_CodeSigningData.SetSPCFilename("#PROJECTFILEDIR#\\signing.p12");
    CScopedEnv noVariable(CClientExecutableSteps::kPasswordVariable, nullptr);
    EXPECT_FALSE(CSigningFileCheck::IsPasswordNeeded(doc, build));
    build.m_CodeSigningData.SetCodeSignSetups(1);
    EXPECT_TRUE(CSigningFileCheck::IsPasswordNeeded(doc, build));
    CScopedEnv variable(CClientExecutableSteps::kPasswordVariable, kPassword.c_str());
    EXPECT_FALSE(CSigningFileCheck::IsPasswordNeeded(doc, build));
}

// The typed password signs the client of one build and is gone afterwards: the next build of
// the same builder's kind has none, and no file of the build holds it.
TEST_F(SigningFileCheckTest, ATypedPasswordSignsOneBuildAndIsWipedAfterIt)
{
    const std::string osslsigncode = FindTool("osslsigncode");
    if (osslsigncode.empty())
        GTEST_SKIP() << "osslsigncode is not installed";
    ASSERT_NO_FATAL_FAILURE(MakeFiles());
    MakeProject([&](CDesignDoc& doc) {
        CCodeSigningData& signing = doc.m_ProjectData.m_BuildData.m_CodeSigningData;
        signing.SetCodeSignSetups(1);
        signing.SetCodeSigningTool(0);
        signing.SetCodeSignLocation(osslsigncode);
        signing.SetSPCFilename(P("cert/protected.p12"));
    });
    CScopedEnv noVariable(CClientExecutableSteps::kPasswordVariable, nullptr);
    CDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
    CRVBuildData& build = doc.m_ProjectData.m_BuildData;

    CProjectBuilder signedBuild;
    CSecretText typed;
    typed.Assign(kPassword);
    signedBuild.SetSigningPassword(std::move(typed));
    EXPECT_TRUE(typed.IsEmpty());
    ASSERT_EQ(signedBuild.Build(doc, &build), 0) << signedBuild.GetErrorText();
    EXPECT_TRUE(signedBuild.GetSigningPassword().IsEmpty());
    const ExternalToolRun verify =
        RunTool(osslsigncode, {"verify", "-CAfile", P("cert/cert.pem"), "-in", P(Output(sample_project::kClientFilename))});
    EXPECT_TRUE(verify.Succeeded()) << verify.output;

    CProjectBuilder unsignedBuild;
    EXPECT_EQ(unsignedBuild.Build(doc, &build), CClientExecutableSteps::kSignFailed);
    EXPECT_EQ(FilesContaining(m_root, kPassword), std::vector<std::string>{});
}
