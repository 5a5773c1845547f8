#pragma once
// Screens in record tests: the screen kinds registered, and screen lists holding screens of two
// different kinds.
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_custom.h"
#include "screens/vyx_screen_static_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class T> std::unique_ptr<T> NamedScreen(const std::string& name)
{
    auto screen = std::make_unique<T>();
    screen->m_strName = name;
    return screen;
}

// "Client Screens", expanded, with a Static Text screen "Welcome" (its "On Preload" script
// names %ProductName%) and a Custom screen "Finish".
inline std::unique_ptr<CScreenListData> TwoKindScreenList(const std::string& name = "Client Screens")
{
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = name;
    list->m_bExpanded = 1;
    auto welcome = NamedScreen<CVYXScreenStaticText>("Welcome");
    welcome->AddEvent("On Preload", "", "");
    welcome->FindEvent("On Preload")->m_strScript = "-- %ProductName%";
    list->m_aScreens.push_back(std::move(welcome));
    list->m_aScreens.push_back(NamedScreen<CVYXScreenCustom>("Finish"));
    return list;
}

// Screens can be made, read and written.
class ScreenRecordTest : public ::testing::Test {
protected:
    ScreenRecordTest() { RegisterScreenModelKinds(); }
};
