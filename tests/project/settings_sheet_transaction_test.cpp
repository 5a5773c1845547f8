/*
 * Checks how a settings sheet can edit the project in place and still be cancelled. A
 * CSettingsSheetTransaction is made before the edits and remembers the state at that moment; the
 * test then changes the document directly and calls either Rollback or Commit. Rollback is judged
 * by saving the project before and after and comparing the bytes. Commit is judged by the modified
 * flag, the undo count and the counters of the fake designer and view, which show whether the
 * theme or the plugin actions were refreshed.
 */
#include "project/settings_sheet_transaction.h"

#include "project/bc_var.h"
#include "project/upload_location.h"
#include "tests/project/design_doc_fixture.h"

#include <fstream>
#include <iterator>

namespace {

// Binary mode keeps line ends untouched, and the stream buffer iterators do not skip white space,
// so the comparison sees the exact bytes. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class SettingsSheetTransactionTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        m_host.m_pView = &m_view;
        CRVBuildData& build = m_doc->ProjectData().m_BuildData;
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = "Site";
        location->m_strLocation = "ftp.example.com/updates";
        location->m_strPassword = "secret";
        build.m_aUploadLocations.push_back(std::move(location));
        build.m_aVars.push_back(std::make_unique<CBCVar>("#VERSION#", "1.0"));
        m_doc->ClientData().m_aPluginNames = {"Alpha", "Beta"};
        // Comes last, so that the setup above does not count as a change and each test starts from
        // an unmodified project.
        m_doc->SetModifiedFlag(false);
    }

    std::string Save(const std::string& name)
    {
        const std::string path = P(name);
        EXPECT_TRUE(m_doc->SaveProject(path, false));
        return ReadBytes(path);
    }

    // Edits every list that the sheet's pages change in place.
    void EditListsOf(ESettingsSheet sheet)
    {
        CRVBuildData& build = m_doc->ProjectData().m_BuildData;
        switch (sheet) {
        case ESettingsSheet::kProjectSettings:
            m_doc->ClientData().m_aServerFileLocations.push_back(
                std::make_unique<CServerFileLocation>());
            m_doc->SessionVars().SetVar("%Added%", "1", 1);
            // Changes an object that is already in the list, as the upload date does further down.
            // Undoing this takes copies of the objects themselves; remembering just the list would
            // bring back the changed value.
            build.m_aVars.front()->SetValue("2.0");
            m_doc->SetProjectThemeName("Ravolin Slate");
            break;
        case ESettingsSheet::kResources:
            m_doc->IncludeList().RemoveAll();
            m_doc->ClientData().m_aPluginNames = {"Gamma"};
            break;
        case ESettingsSheet::kLanguages:
            m_doc->Languages().List().clear();
            break;
        case ESettingsSheet::kBuildSettings:
            build.m_aVars.clear();
            build.m_aUploadLocations.front()->m_nLastUploadDate = 1234;
            build.m_aUploadLocations.push_back(std::make_unique<CUploadLocation>());
            break;
        }
    }

    CFakeDesignView m_view;
};

TEST_F(SettingsSheetTransactionTest, CancelAfterEditsLeavesEverySheetsProjectByteIdentical)
{
    for (ESettingsSheet sheet : {ESettingsSheet::kProjectSettings, ESettingsSheet::kResources,
                                 ESettingsSheet::kLanguages, ESettingsSheet::kBuildSettings}) {
        const std::string before = Save("before.rv2");
        const size_t undo = m_doc->GetUndoCount();
        CSettingsSheetTransaction transaction(*m_doc, sheet);
        EditListsOf(sheet);
        // Proves that the edits reach the saved file. Without this check the comparison after the
        // rollback would also pass if nothing had been changed.
        ASSERT_NE(Save("edited.rv2"), before) << static_cast<int>(sheet);
        std::string error;
        ASSERT_TRUE(transaction.Rollback(&error)) << error;
        EXPECT_EQ(Save("after.rv2"), before) << static_cast<int>(sheet);
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_EQ(m_doc->GetUndoCount(), undo);
    }
    // The loop changed the theme name and the plugin names too, but a cancelled sheet must not
    // refresh the designer or the view.
    EXPECT_EQ(m_designer.m_nThemeChanges, 0);
    EXPECT_EQ(m_view.m_nActionReloads, 0);
}

// Commit does not look for differences: even an untouched sheet marks the project as modified and
// adds exactly one undo step. The undo count is taken before the transaction is made, so a step
// added by the constructor would be noticed as well.
TEST_F(SettingsSheetTransactionTest, OkWithoutEditsMarksModifiedWithOneCheckpoint)
{
    for (ESettingsSheet sheet : {ESettingsSheet::kProjectSettings, ESettingsSheet::kResources,
                                 ESettingsSheet::kLanguages, ESettingsSheet::kBuildSettings}) {
        m_doc->SetModifiedFlag(false);
        const size_t undo = m_doc->GetUndoCount();
        CSettingsSheetTransaction transaction(*m_doc, sheet);
        transaction.Commit();
        EXPECT_TRUE(m_doc->IsModified()) << static_cast<int>(sheet);
        EXPECT_EQ(m_doc->GetUndoCount(), undo + 1) << static_cast<int>(sheet);
    }
    EXPECT_EQ(m_designer.m_nThemeChanges, 0);
    EXPECT_EQ(m_view.m_nActionReloads, 0);
}

// Setting the same name again, or a new name that is rolled back, leaves the counter at 0. A new
// name that is committed raises it to 1. The blocks end each transaction before the next one
// records its starting state.
TEST_F(SettingsSheetTransactionTest, ThemeIsAppliedAnewOnlyForANewName)
{
    const std::string old = m_doc->GetProjectThemeName();
    ASSERT_FALSE(old.empty());
    {
        CSettingsSheetTransaction same(*m_doc, ESettingsSheet::kProjectSettings);
        m_doc->SetProjectThemeName(old);
        same.Commit();
    }
    EXPECT_EQ(m_designer.m_nThemeChanges, 0);
    {
        CSettingsSheetTransaction cancelled(*m_doc, ESettingsSheet::kProjectSettings);
        m_doc->SetProjectThemeName("Ravolin Slate");
        ASSERT_TRUE(cancelled.Rollback());
    }
    EXPECT_EQ(m_doc->GetProjectThemeName(), old);
    EXPECT_EQ(m_designer.m_nThemeChanges, 0);
    CSettingsSheetTransaction renamed(*m_doc, ESettingsSheet::kProjectSettings);
    m_doc->SetProjectThemeName("Ravolin Slate");
    renamed.Commit();
    EXPECT_EQ(m_doc->GetProjectThemeName(), "Ravolin Slate");
    EXPECT_EQ(m_designer.m_nThemeChanges, 1);
}

// The names are compared as a set: a different order causes no reload, while a removed, replaced
// or added name does. Case matters, so alpha in place of Alpha counts as a change.
TEST_F(SettingsSheetTransactionTest, PluginActionsReloadOnlyWhenTheNamesChanged)
{
    struct Case {
        std::vector<std::string> after;
        bool reloads;
    };
    for (const Case& c : {Case{{"Beta", "Alpha"}, false}, Case{{"Alpha", "Beta"}, false}, Case{{"Alpha"}, true},
                          Case{{"Alpha", "Gamma"}, true}, Case{{"Alpha", "Beta", "Gamma"}, true},
                          Case{{"alpha", "Beta"}, true}}) {
        // The starting names must be in place before the transaction is made, since Commit
        // compares with the names found at that time.
        m_doc->ClientData().m_aPluginNames = {"Alpha", "Beta"};
        const int reloads = m_view.m_nActionReloads;
        CSettingsSheetTransaction transaction(*m_doc, ESettingsSheet::kResources);
        m_doc->ClientData().m_aPluginNames = c.after;
        transaction.Commit();
        EXPECT_EQ(m_view.m_nActionReloads - reloads, c.reloads ? 1 : 0) << c.after.size();
    }
}

TEST_F(SettingsSheetTransactionTest, BuildSettingsCancelRestoresTheUploadLocationsWithTheirPasswords)
{
    // This reference is used again after the rollback, so Rollback has to refill the same build
    // data object and not put another in its place. Pointers to single upload locations do not
    // last, because the list is cleared.
    CRVBuildData& build = m_doc->ProjectData().m_BuildData;
    CSettingsSheetTransaction transaction(*m_doc, ESettingsSheet::kBuildSettings);
    build.m_aUploadLocations.clear();
    build.m_strCliFolder = "elsewhere"; // a page's copy is written back only by OK
    ASSERT_TRUE(transaction.Rollback());
    ASSERT_EQ(build.m_aUploadLocations.size(), 1u);
    EXPECT_EQ(build.m_aUploadLocations[0]->m_strID, "Site");
    EXPECT_EQ(build.m_aUploadLocations[0]->m_strPassword, "secret");
    ASSERT_EQ(build.m_aVars.size(), 1u);
    EXPECT_EQ(build.m_aVars[0]->GetValue(), "1.0");
}
