/*
 * Checks that a theme part cache renders one image for a given part, state and size, and does not
 * keep a failed one. The tests draw through Draw into an off-screen bitmap while the counting
 * binding logs the renders the cache asks for, so a log that does not grow means the image came
 * from the cache. The binding can also be told to fail or to report the classic look.
 */
#include "screens/ui/theme_part_cache.h"
#include "screens/ui/ux_theme_colors.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

// Counts the renderings and fails them on demand.
class CCountingBinding : public CUxThemeColors {
public:
    bool DrawThemeBackground(wxWindow* window, wxDC& dc, std::string_view className, int nPart,
                             int nState, const wxRect& rect) override
    {
        // Logged ahead of the failure switch, so a failed attempt counts as a render too.
        m_aRendered.emplace_back(nPart, nState);
        if (m_bFail)
            return false;
        return CUxThemeColors::DrawThemeBackground(window, dc, className, nPart, nState, rect);
    }

    std::vector<std::pair<int, int>> m_aRendered;
    bool m_bFail = false;
};

class ThemePartCacheTest : public ::testing::Test {
protected:
    ThemePartCacheTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, "cache")), m_Target(120, 40)
    {
        m_DC.SelectObject(m_Target);
    }
    ~ThemePartCacheTest() override
    {
        // The bitmap is released from the device context before both are destroyed. The frame is a
        // top-level window, which wxWidgets wants ended with Destroy, not delete.
        m_DC.SelectObject(wxNullBitmap);
        m_pFrame->Destroy();
    }
    bool Draw(CThemePartCache& cache, wxRect rect, int nPart, int nState)
    {
        return cache.DrawPart(m_pFrame, rect, rect, m_DC, nPart, nState, *wxWHITE);
    }

    wxFrame* m_pFrame;
    wxBitmap m_Target;
    wxMemoryDC m_DC;
    CCountingBinding m_Binding;
};

} // namespace

TEST_F(ThemePartCacheTest, OneRenderPerPartStateAndSize)
{
    CThemePartCache cache("BUTTON", m_Binding);
    const wxRect rect(0, 0, 80, 24);
    EXPECT_TRUE(Draw(cache, rect, 1, 1));
    EXPECT_TRUE(Draw(cache, rect, 1, 1));
    EXPECT_EQ(m_Binding.m_aRendered.size(), 1u);
    // Another state, then another part in the same state: each its own image.
    EXPECT_TRUE(Draw(cache, rect, 1, 2));
    EXPECT_TRUE(Draw(cache, rect, 3, 2));
    EXPECT_EQ(m_Binding.m_aRendered.size(), 3u);
    // One pixel wider: everything is rendered anew.
    const wxRect wider(0, 0, 81, 24);
    // Both states were already drawn at 80 pixels, yet neither image serves 81: 3 + 2 = 5 renders.
    EXPECT_TRUE(Draw(cache, wider, 1, 1));
    EXPECT_TRUE(Draw(cache, wider, 1, 2));
    EXPECT_EQ(m_Binding.m_aRendered.size(), 5u);
}

TEST_F(ThemePartCacheTest, AFailedRenderIsNotKept)
{
    CThemePartCache cache("BUTTON", m_Binding);
    const wxRect rect(0, 0, 80, 24);
    m_Binding.m_bFail = true;
    EXPECT_FALSE(Draw(cache, rect, 1, 3));
    m_Binding.m_bFail = false;
    EXPECT_TRUE(Draw(cache, rect, 1, 3));
    // The failed attempt and the good one. A remembered failure would have left the count at 1.
    EXPECT_EQ(m_Binding.m_aRendered.size(), 2u);
}

TEST_F(ThemePartCacheTest, UnknownClassesAndTheClassicLookDrawNothing)
{
    CThemePartCache unknown("NOSUCHCLASS", m_Binding);
    EXPECT_FALSE(Draw(unknown, wxRect(0, 0, 20, 20), 1, 1));
    CThemePartCache cache("BUTTON", m_Binding);
    m_Binding.SetAppThemed(false);
    EXPECT_FALSE(Draw(cache, wxRect(0, 0, 20, 20), 1, 1));
    uint32_t nColor = 0x123456;
    EXPECT_FALSE(m_Binding.GetThemeColor("PROGRESS", 3, nColor));
    // A failed lookup leaves the caller's color as it was.
    EXPECT_EQ(nColor, 0x123456u);
    m_Binding.SetAppThemed(true);
    EXPECT_TRUE(m_Binding.GetThemeColor("PROGRESS", 3, nColor));
}
