#pragma once
// The names of a screen's events, in the screen's order, for tests to compare in one go.
#include "screens/vyx_screen_base.h"

#include <string>
#include <vector>

inline std::vector<std::string> EventNames(const CVYXScreenBase& screen)
{
    std::vector<std::string> names;
    for (const auto& event : screen.m_aEvents)
        names.push_back(event->m_strName);
    return names;
}
