// Screens that add nothing to the screen base store exactly the base's forms, in bytes and in XML,
// and read them back unchanged.
#include "screens/vyx_screen_list_box.h"
#include "screens/vyx_screen_scrolling_text.h"
#include "screens/vyx_screen_static_text.h"

#include "fake_document.h"
#include "fixed_screen_test_support.h"

#include <gtest/gtest.h>

namespace {

// Typed tests are parameterised by types alone, so the expected type number travels as a constant
// inside a type that also names the screen.
template <typename Screen, int32_t Type>
struct SScreenCase {
    using TScreen = Screen;
    static constexpr int32_t kType = Type;
};

using ScreensOfTheBaseAlone = ::testing::Types<SScreenCase<CVYXScreenStaticText, kScreenStaticText>,
                                               SScreenCase<CVYXScreenListBox, kScreenListBox>,
                                               SScreenCase<CVYXScreenScrollingText, kScreenScrollingText>>;

class ScreenCaseNames {
public:
    // Googletest calls this with the index of the case, which is not needed here. A screen that
    // matches neither comparison is named ScrollingText, so a new case needs its own branch.
    template <typename Case>
    static std::string GetName(int)
    {
        if (std::is_same_v<typename Case::TScreen, CVYXScreenStaticText>)
            return "StaticText";
        if (std::is_same_v<typename Case::TScreen, CVYXScreenListBox>)
            return "ListBox";
        return "ScrollingText";
    }
};

template <typename Case>
class ScreenOfTheBaseAlone : public ::testing::Test {};

TYPED_TEST_SUITE(ScreenOfTheBaseAlone, ScreensOfTheBaseAlone, ScreenCaseNames);

TYPED_TEST(ScreenOfTheBaseAlone, FormsAreTheScreenBasesAlone)
{
    using Screen = typename TypeParam::TScreen;
    const CFixedControlKinds kinds;
    CFakeDocument document;
    Screen screen;
    screen.SetDocument(&document);
    screen.m_strName = "Welcome";
    AddDefaultTable(screen);
    std::string base;
    {
        CArchive ar(base);
        // The qualified name calls the base's own Serialize even if the screen overrides it, which
        // gives the bytes to compare the full form with.
        screen.CVYXScreenBase::Serialize(ar);
    }
    const std::string bytes = StoreBytes(screen);
    EXPECT_EQ(bytes, base);
    Screen fromBytes;
    fromBytes.SetDocument(&document);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(fromBytes.m_nType, TypeParam::kType);
    // Storing the loaded screen again shows that the load kept everything the byte form holds.
    EXPECT_EQ(StoreBytes(fromBytes), bytes);

    // An empty element means the kind wrote nothing of its own.
    EXPECT_EQ(KindXml(screen), "<Screen/>\r\n");
    const std::string xml = ScreenXml(screen);
    // Gets no default table, so its second save can match the first only if loading restored the
    // texts from the XML.
    Screen fromXml;
    fromXml.SetDocument(&document);
    ASSERT_TRUE(LoadScreenXml(fromXml, xml));
    EXPECT_EQ(ScreenXml(fromXml), xml);
}

}  // namespace
