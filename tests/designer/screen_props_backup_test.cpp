// The copy of a screen taken before its properties sheet: read back, the project is as before.
#include "designer/screen_props_backup.h"
#include "screens/qm_event.h"
#include "screens/vyx_ctrl_base.h"
#include "tests/designer/screen_props_fixture.h"

namespace {

class ScreenPropsBackupTest : public ScreenPropsTest {};

} // namespace

TEST_F(ScreenPropsBackupTest, RestoreAfterEditsLeavesTheProjectByteIdentical)
{
    m_pScreen->m_nLastPropertyPage = 2;
    m_pScreen->GetLanguageSelector().SelectLanguage(kGerman, {});
    // Bookmarks are in the project file but not in the screen's binary form.
    m_pScreen->m_aEvents.front()->m_aBookmarks = {3, 7};
    const std::string before = Save("before.rv2");
    CScreenPropsBackup backup(*m_pScreen);
    m_pScreen->m_strName = "Renamed";
    m_pScreen->m_nBannerStyle = kBannerNone;
    m_pScreen->FindControlByID(100)->SetVisible(false);
    m_pScreen->GetLanguageSelector().SelectLanguage(kEnglish, {});
    m_pScreen->GetLanguageSelector().SetText("IDS_WINDOW_TITLE", "Changed");
    m_pScreen->m_aEvents.front()->m_strScript = "-- changed";
    m_pScreen->m_aEvents.front()->m_aBookmarks.clear();
    m_pScreen->m_nLastPropertyPage = 3;
    ASSERT_NE(Save("changed.rv2"), before);

    EXPECT_TRUE(backup.Restore());
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_EQ(m_pScreen->m_nLastPropertyPage, 2);
    // The language shown before is the selector's again.
    ASSERT_NE(m_pScreen->GetLanguageSelector().GetCurrent(), nullptr);
    EXPECT_EQ(m_pScreen->GetLanguageSelector().GetCurrent()->m_Language.m_nPrimary, kGerman);
}
