// The import dialog's checks and the completion of its output path.
#include "../foundation/temp_tree.h"
#include "foundation/app_context.h"
#include "import_v1/legacy_import_browse_folders.h"
#include "import_v1/legacy_import_choice_check.h"

namespace {

// Checks the rules behind the import dialog without opening it: how an output path gets its
// extension, in which order the entries are validated, and which folder each Browse button starts
// in. The fixture works on real files in a temporary tree, as the checks depend on what exists on
// disk. Several paths contain spaces and an accented letter, so these are covered along the way.
class LegacyImportChoiceCheckTest : public TempTree {};

// The extension is added unless it is already there in any letter case, and then the user's
// spelling is kept. A lone trailing dot is not doubled, another extension is kept in front, and a
// dot in a folder name does not count, with either kind of slash.
TEST_F(LegacyImportChoiceCheckTest, OutputPathCompletion)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x", "x.rv2"},          {"x.", "x.rv2"},           {"x.txt", "x.txt.rv2"},
        {"x.RV2", "x.RV2"},      {"x.rv2", "x.rv2"},        {"dir.d/x", "dir.d/x.rv2"},
        {"dir.d\\x", "dir.d\\x.rv2"}, {"/a b/é.Rv2", "/a b/é.Rv2"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(CLegacyImportChoiceCheck::CompleteOutputPath(path), expected) << path;
}

TEST_F(LegacyImportChoiceCheckTest, ChecksRunInOrderAndStopAtTheFirstFailure)
{
    Write("in é/p.rvp", "x");
    Write("in é/s.uif", "x");
    // A folder with a project's extension exists but must still be reported as not found.
    std::filesystem::create_directories(m_root / "folder.rvp");
    using Check = CLegacyImportChoiceCheck;
    struct Case {
        std::string client, server;
        bool protect;
        std::string password, output;
        Check::EField field;
        std::string message;
    };
    const std::string client = P("in é/p.rvp"), server = P("in é/s.uif");
    // Each row gets past one more check, while later entries may be wrong as well: the missing
    // server file is reported although password and output are empty too. An empty password
    // matters only with protection on.
    const std::vector<Case> cases = {
        {"", "", false, "", "", Check::FieldClientProject, "Client project file cannot be found."},
        {P("folder.rvp"), server, false, "", "o", Check::FieldClientProject, "Client project file cannot be found."},
        {client, P("none.uif"), true, "", "", Check::FieldServerFile, "Server file cannot be found."},
        {client, server, true, "", "", Check::FieldPassword, "Enter a password."},
        {client, server, true, "pw", "", Check::FieldOutputProject, "Ravolin project file cannot be empty."},
        {client, server, false, "", "out", Check::FieldNone, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        // Not const, since a successful check also completes the output path in place. After a
        // failure it must stay as typed, so \"o\" does not become \"o.rv2\".
        CLegacyImportChoice choice{test.client, test.server, test.protect, test.password, test.output};
        std::string message;
        EXPECT_EQ(Check::Validate(choice, &message), test.field);
        EXPECT_EQ(message, test.message);
        EXPECT_EQ(choice.m_strOutputPath, test.field == Check::FieldNone ? "out.rv2" : test.output);
    }
}

// The three Browse buttons: two folders of their own, the output's shared with File > Open and
// falling back on the projects folder; a remembered folder that is gone is ignored.
TEST_F(LegacyImportChoiceCheckTest, BrowseFoldersAreRememberedPerButton)
{
    using Folders = CLegacyImportBrowseFolders;
    CAppContext context;
    context.SetSettingsFolder(P("settings"));
    // Opened before the first folder call, because the remembered folders are kept in this
    // context's settings; declared after the context, so it ends first.
    const ScopedService<CAppContext> contextScope(context);
    std::filesystem::create_directories(m_root / "projects é");
    // The projects folder is a fallback for the output button alone, and only if it exists.
    EXPECT_EQ(Folders::StartFolder(Folders::ClientProject, P("projects é")), "");
    EXPECT_EQ(Folders::StartFolder(Folders::OutputProject, P("projects é")), P("projects é"));
    EXPECT_EQ(Folders::StartFolder(Folders::OutputProject, P("no projects")), "");

    Write("old v1/p.rvp", "x");
    Write("servers/s.uif", "x");
    Folders::Remember(Folders::ClientProject, P("old v1/p.rvp"));
    Folders::Remember(Folders::ServerFile, P("servers/s.uif"));
    Folders::Remember(Folders::OutputProject, P("projects é/new.rv2"));
    // A bare file name has no folder to remember, so the earlier one must survive.
    Folders::Remember(Folders::ServerFile, "bare.uif");
    EXPECT_EQ(Folders::StartFolder(Folders::ClientProject, ""), P("old v1"));
    EXPECT_EQ(Folders::StartFolder(Folders::ServerFile, ""), P("servers"));
    // The folder is stored without the file name, and new.rv2 need not exist.
    EXPECT_EQ(context.GetProfileString("Defaults", "LastFileOpenDir", ""), P("projects é"));

    // Existence is tested when the folder is asked for, not only when it is remembered.
    std::filesystem::remove_all(m_root / "old v1");
    EXPECT_EQ(Folders::StartFolder(Folders::ClientProject, ""), "");
}

} // namespace
