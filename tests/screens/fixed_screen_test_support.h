#pragma once
// Helpers for tests of the screen kinds with fixed controls: a default-language table holding a
// kind's default texts, the XML a kind writes inside "Screen" and a whole screen's XML.
#include "tests/support/scratch_folder.h"
#include "binary_helpers.h"
#include "default_table_support.h"
#include "scoped_kind_registry.h"
#include "screen_xml_support.h"

#include "foundation/xml_document.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// Installs the control kinds the screens are made of, so that their XML can be read back, for
// as long as it lives.
class CFixedControlKinds {
public:
    CFixedControlKinds()
    {
        EXPECT_TRUE(CVYXCtrlButton::RegisterKind());
        EXPECT_TRUE(CVYXCtrlStaticText::RegisterKind());
        EXPECT_TRUE(CVYXCtrlScrollingText::RegisterKind());
        EXPECT_TRUE(CVYXCtrlProgressBar::RegisterKind());
        EXPECT_TRUE(CVYXCtrlListBox::RegisterKind());
        EXPECT_TRUE(CVYXCtrlRadioButton::RegisterKind());
        EXPECT_TRUE(CVYXCtrlComboBox::RegisterKind());
    }

private:
    CScopedKindRegistry m_saved;
};

// n lines of one character each, CR LF between them.
inline std::string Lines(int n)
{
    std::string text = "a";
    for (int i = 1; i < n; ++i)
        text += "\r\na";
    return text;
}

// The scrolling text (ID 400) of the screens that show one.
inline CVYXCtrlScrollingText& Body(CVYXScreenBase& screen)
{
    auto* body = dynamic_cast<CVYXCtrlScrollingText*>(screen.FindControlByID(400));
    EXPECT_NE(body, nullptr);
    return *body;
}


