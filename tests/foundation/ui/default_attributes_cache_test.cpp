/*
 * A counting callback stands in for the toolkit query, and events sent straight to the frame must
 * make the cache call it again.
 */
#include "foundation/ui/default_attributes_cache.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/frame.h>

// The default look is asked of the toolkit once, and again after each change that can alter it.
TEST(DefaultAttributesCache, AsksOnceUntilTheSystemsColoursOrResolutionChange)
{
    auto frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "Look");
    const CDefaultAttributesCache cache(*frame);
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        wxVisualAttributes attributes;
        // The red channel carries the call's number, which tells a stored answer from a fresh one.
        attributes.colBg = wxColour(asked, 0, 0);
        return attributes;
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cache.Get(ask).colBg, wxColour(1, 0, 0));
    EXPECT_EQ(asked, 1);

    const std::function<void()> changes[] = {
        [&] {
            wxSysColourChangedEvent event;
            event.SetEventObject(frame.get());
            frame->ProcessWindowEvent(event);
        },
        [&] {
            wxDPIChangedEvent event(wxSize(96, 96), wxSize(192, 192));
            event.SetEventObject(frame.get());
            frame->ProcessWindowEvent(event);
        },
    };
    for (const auto& change : changes) {
        // For the first change seen is 1: the first Get asks again and gives red 2, the second
        // reuses it, and asked ends at 2.
        const int seen = asked;
        change();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(cache.Get(ask).colBg, wxColour(seen + 1, 0, 0));
        EXPECT_EQ(asked, seen + 1);
    }
}
