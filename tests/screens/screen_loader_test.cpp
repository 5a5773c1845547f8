#include "screens/screen_loader.h"

#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

namespace {

// A registry entry of this test, removed again when the test ends.
class ScopedKind {
public:
    ScopedKind(int32_t nType, CScreenLoader::Creator creator)
        : m_nType(nType), m_previous(CScreenLoader::IsRegistered(nType))
    {
        EXPECT_FALSE(m_previous) << "type " << nType << " already registered";
        CScreenLoader::RegisterKind(nType, std::move(creator));
    }
    ~ScopedKind()
    {
        if (!m_previous)
            CScreenLoader::RegisterKind(m_nType, {});
    }

private:
    int32_t m_nType;
    bool m_previous;
};

std::unique_ptr<CVYXScreenBase> MakeBase(int32_t nType)
{
    auto screen = std::make_unique<CVYXScreenBase>();
    screen->m_nType = nType;
    return screen;
}

} // namespace

TEST(ScreenLoaderFactory, OnlyCodesWithAKindCanBeRegistered)
{
    struct Case {
        int32_t type;
        bool hasKind;
    };
    const Case cases[] = {{95, false},  {100, true},  {101, false}, {140, true},
                          {145, false}, {150, true},  {170, true},  {175, false},
                          {0, false},   {-100, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CScreenLoader::HasKind(c.type), c.hasKind) << c.type;
        if (!c.hasKind) {
            EXPECT_FALSE(CScreenLoader::RegisterKind(c.type, [] { return MakeBase(0); }))
                << c.type;
            EXPECT_EQ(CScreenLoader::CreateScreen(c.type), nullptr) << c.type;
        }
    }
}

TEST(ScreenLoaderFactory, CreatesThroughTheRegisteredCreatorUntilRemoved)
{
    // 145 is never a kind; use an unlikely-to-be-registered code the test owns for its duration.
    const int32_t type = 125;
    if (CScreenLoader::IsRegistered(type))
        GTEST_SKIP() << "a real kind is registered for " << type;
    {
        ScopedKind kind(type, [] { return MakeBase(type); });
        auto screen = CScreenLoader::CreateScreen(type);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_nType, type);
        EXPECT_NE(CScreenLoader::CreateScreen(type), screen);
    }
    EXPECT_FALSE(CScreenLoader::IsRegistered(type));
    EXPECT_EQ(CScreenLoader::CreateScreen(type), nullptr);
}
