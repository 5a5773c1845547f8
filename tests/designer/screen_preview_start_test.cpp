// Showing a screen in the live preview, without a window: the start screen, "On Preload" (a
// progress page marked running meanwhile), the Visible flags, the focus and the window title.
#include "designer/screen_preview_start.h"

#include "screens/qm_event.h"
#include "screens/screen_tab_order.h"
#include "screens/vyx_screen_progress_bars.h"
#include "screens/vyx_screen_static_text.h"
#include "tests/screens/fake_document.h"
#include "tests/screens/input_control_fakes.h"

#include <gtest/gtest.h>

namespace {

// Records each script run instead of performing it. The "|running" suffix is added from m_bRunning
// at the moment of the call, so a test can tell a flag that was set during the script from one
// that was merely set before or after it.
class CPreloadProgressScreen final : public CVYXScreenProgressBars {
public:
    void RunEventScript(const std::string& title, const std::string& script,
                        const std::string& preamble) override
    {
        m_aCalls.push_back(title + "|" + script + "|" + preamble + (m_bRunning ? "|running" : ""));
    }
    std::vector<std::string> m_aCalls;
};

// Makes one Static Text screen per name, in the given order, duplicates included. The returned
// vector owns the screens, so a test can compare a found pointer with the element at an index.
std::vector<std::unique_ptr<CVYXScreenBase>> NamedScreens(std::vector<std::string> names)
{
    std::vector<std::unique_ptr<CVYXScreenBase>> screens;
    for (const std::string& name : names) {
        screens.push_back(std::make_unique<CVYXScreenStaticText>());
        screens.back()->m_strName = name;
    }
    return screens;
}

} // namespace

TEST(ScreenPreviewStartTest, StartsAtTheNamedScreenElseTheFirst)
{
    // Two names differ only in case and one occurs twice, which tells an exact match from a
    // case-blind one and the first match from the last.
    const auto screens = NamedScreens({"Welcome", "Finish", "finish", "Finish"});
    struct Case {
        const char* name;
        size_t expected;
    };
    // "Finish" must give index 1 and not its twin at 3, and "finish" gives 2 because case counts.
    // "FINISH" and "Nowhere" match no name and fall back to index 0, as does the empty name.
    const Case cases[] = {{"", 0}, {"finish", 2}, {"Finish", 1}, {"FINISH", 0}, {"Nowhere", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CScreenPreviewStart::FindStartScreen(screens, c.name), screens[c.expected].get())
            << c.name;
    // With no screens there is no first one to fall back to, so the result is null.
    EXPECT_EQ(CScreenPreviewStart::FindStartScreen({}, "Welcome"), nullptr);
}

TEST(ScreenPreviewStartTest, PreloadRunsWithTheProgressPageMarkedRunning)
{
    CPreloadProgressScreen screen;
    screen.m_strName = "Installing";
    screen.FindEvent("On Preload")->m_strScript = "x = 1";
    CScreenPreviewStart::RunPreload(screen);
    // The two bars side by side enclose an empty preamble; "running" at the end shows that the
    // flag was already set when the script was handed over.
    EXPECT_EQ(screen.m_aCalls, std::vector<std::string>{"Installing > On Preload|x = 1||running"});
    EXPECT_FALSE(screen.m_bRunning);

    // KeepEvents drops "On Preload", so the second run must add no call and the count stays at 1.
    screen.KeepEvents({"On Cancel"});
    CScreenPreviewStart::RunPreload(screen);
    EXPECT_EQ(screen.m_aCalls.size(), 1u);
}

TEST(ScreenPreviewStartTest, VisibleFlagsFocusAndTitle)
{
    CFakeDocument document;
    // The title message holds this variable's name; WindowTitle expands it below, from
    // "%ProductName% Setup" to "Quill Setup".
    document.m_SessionVars.SetVar("%ProductName%", "Quill", 0);
    CFakeHost host;
    CVYXScreenStaticText screen;
    screen.SetDocument(&document);
    auto table = std::make_unique<CVYXLanguageFile>();
    table->m_Language.m_nPrimary = 9;
    table->m_Language.m_bDefault = 1;
    CVYXScreenBase::SetMessageText(table->m_aMessages, "IDS_WINDOW_TITLE", "%ProductName% Setup");
    screen.GetLanguageFiles().push_back(std::move(table));
    screen.GetLanguageSelector().SelectLanguage(9, {});
    screen.Layout(&host, false, host.GetClientRect(), 0);
    // The casts to CFakeButtonWindow below rely on the windows having been created on the fake
    // host here.
    CScreenTabOrder::CreateControlWindows(screen, &host, {}, {});
    auto& help = *static_cast<CFakeButtonWindow*>(screen.FindControlByID(kCtrlIDHelp)->GetWindow());
    screen.FindControlByID(kCtrlIDHelp)->SetVisible(false);
    // Forgets the calls recorded so far, so that a "Hide" found afterwards can only come from
    // ApplyVisibleFlags.
    help.m_aCalls.clear();
    CScreenPreviewStart::ApplyVisibleFlags(screen);
    EXPECT_TRUE(help.Called("Hide"));
    EXPECT_TRUE(static_cast<CFakeButtonWindow*>(screen.FindControlByID(kCtrlIDNext)->GetWindow())
                    ->Called("Show"));

    // The first tab stop, remembered; the remembered one while its window lives.
    const std::vector<CVYXCtrlBase*> stops = CScreenTabOrder::TabStops(screen);
    // The test reads stops[1] below, so a shorter list has to end it here.
    ASSERT_GE(stops.size(), 2u);
    EXPECT_EQ(CScreenPreviewStart::FocusControl(screen), stops.front());
    EXPECT_EQ(screen.GetFocusWindow(), stops.front()->GetWindow());
    screen.SetFocusWindow(stops[1]->GetWindow());
    EXPECT_EQ(CScreenPreviewStart::FocusControl(screen), stops[1]);
    // The remembered window now counts as gone, so the focus must return to the first stop instead
    // of a dead window.
    static_cast<CFakeButtonWindow*>(stops[1]->GetWindow())->m_bAlive = false;
    EXPECT_EQ(CScreenPreviewStart::FocusControl(screen), stops.front());

    EXPECT_EQ(CScreenPreviewStart::WindowTitle(screen), "Quill Setup");
    // Without the message the title is empty; no placeholder or message ID takes its place.
    screen.RemoveStringID("IDS_WINDOW_TITLE");
    EXPECT_EQ(CScreenPreviewStart::WindowTitle(screen), "");
}
