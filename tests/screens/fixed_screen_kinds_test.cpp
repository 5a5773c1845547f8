/*
 * Checks that seven screen kinds can each be installed in the screen loader under a fixed type
 * code, and that a screen made from that code reports the expected class name and type. The
 * loader's registry is shared, so each pass saves the creator for the code and restores it at the
 * end.
 */
#include "screens/screen_loader.h"
#include "screens/vyx_screen_license_agreement.h"
#include "screens/vyx_screen_list_box.h"
#include "screens/vyx_screen_progress_bars.h"
#include "screens/vyx_screen_scrolling_text.h"
#include "screens/vyx_screen_scrolling_text_progress.h"
#include "screens/vyx_screen_select_shortcut_folder.h"
#include "screens/vyx_screen_static_text.h"


#include <gtest/gtest.h>

#include <string>

TEST(FixedScreenKinds, EachKindRegistersItsTypeCode)
{
    struct Case {
        int32_t nType;
        bool (*registerKind)();
        const char* className;
    };
    const Case cases[] = {
        {100, &CVYXScreenStaticText::RegisterKind, "CVYXScreenStaticText"},
        {105, &CVYXScreenScrollingText::RegisterKind, "CVYXScreenScrollingText"},
        {115, &CVYXScreenSelectShortcutFolder::RegisterKind, "CVYXScreenSelectShortcutFolder"},
        {125, &CVYXScreenLicenseAgreement::RegisterKind, "CVYXScreenLicenseAgreement"},
        {130, &CVYXScreenProgressBars::RegisterKind, "CVYXScreenProgressBars"},
        {155, &CVYXScreenScrollingTextProgress::RegisterKind, "CVYXScreenScrollingTextProgress"},
        {160, &CVYXScreenListBox::RegisterKind, "CVYXScreenListBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const CScreenLoader::Creator before = CScreenLoader::GetCreator(c.nType);
        // An empty creator displaces any earlier registration, so the screen made below can come
        // only from this kind's own RegisterKind.
        CScreenLoader::RegisterKind(c.nType, {});
        ASSERT_TRUE(c.registerKind());
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(c.nType);
        ASSERT_NE(screen, nullptr);
        // Wrapping the name in std::string compares the characters; two char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(screen->GetRuntimeClass()->m_lpszClassName), c.className);
        EXPECT_EQ(screen->m_nType, c.nType);
        CScreenLoader::RegisterKind(c.nType, before);
    }
}
