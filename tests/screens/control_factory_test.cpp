/*
 * Checks the table that maps a control's type code to the function that makes it. The tests
 * register a creator, ask the factory for a control by code and look at what comes back: nothing
 * for a refused or removed code, the right class for a registered one. The table is shared by the
 * whole program, so a test that changes an entry has to take care of what was there before.
 */
#include "screens/control_factory.h"

#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"
#include "tests/screens/scoped_kind_registry.h"
#include "tests/screens/screen_test_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

// The refused codes lie below the valid range, in the gap at 8 and 9, and above it from 13 on. The
// creator itself works, so a refusal can only come from the code.
TEST(ControlFactory, OnlyCodesWithAKindCanBeRegistered)
{
    auto creator = [] { return std::make_unique<CVYXCtrlBase>(kCtrlCategory); };
    for (int32_t type : {-1, 0, 8, 9, 13, 100}) {
        EXPECT_FALSE(CControlFactory::Register(type, creator)) << type;
        EXPECT_EQ(CControlFactory::Create(type), nullptr) << type;
    }
}

TEST(ControlFactory, CreatesRegisteredKindsAndRemovesThem)
{
    // Kept so that the last line can put the entry back for the tests that follow.
    CControlFactory::Creator saved = CControlFactory::GetCreator(kCtrlListBox);
    // Type and ID together show that the control came from this creator: 1400 is set nowhere else
    // in the test.
    ASSERT_TRUE(CControlFactory::Register(kCtrlListBox, [] {
        return std::make_unique<CTestCtrl>(kCtrlListBox, 1400);
    }));
    std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(kCtrlListBox);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetType(), kCtrlListBox);
    EXPECT_EQ(control->GetID(), 1400);

    ASSERT_TRUE(CControlFactory::Register(kCtrlListBox, {})); // an empty creator removes it
    EXPECT_EQ(CControlFactory::Create(kCtrlListBox), nullptr);
    CControlFactory::Register(kCtrlListBox, saved);
}

// Each kind registers itself under its type code; what the factory makes for that code is that
// kind, and an ID gives it the names the kind derives from it. An empty name is not checked.
TEST(ControlFactory, EachKindIsMadeByItsTypeCode)
{
    struct SCase {
        const char* kind;
        std::function<bool()> registerKind;
        int32_t type;
        std::function<bool(CVYXCtrlBase*)> isKind;
        int32_t id;
        std::string messageID;
        std::string constantName;
        std::string defaultText;
    };
    // Turns a typed null pointer into a check for that class. Only the pointer's type is used, not
    // its value. A null control fails the check too, since dynamic_cast of null gives null.
    auto is = [](auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        return [](CVYXCtrlBase* control) { return dynamic_cast<T*>(control) != nullptr; };
    };
    const SCase cases[] = {
        {"group box", CVYXCtrlGroupBox::RegisterKind, kCtrlGroupBox, is((CVYXCtrlGroupBox*)nullptr), 0, "", "", ""},
        {"list box", CVYXCtrlListBox::RegisterKind, kCtrlListBox, is((CVYXCtrlListBox*)nullptr), 1400,
         "IDS_CTRL_LISTBOX_01", "CTRL_LIST_BOX_01", ""},
        {"progress bar", CVYXCtrlProgressBar::RegisterKind, kCtrlProgressBar, is((CVYXCtrlProgressBar*)nullptr), 900,
         "IDS_CTRL_PROGRESS_BAR_01", "", ""},
        {"radio button", CVYXCtrlRadioButton::RegisterKind, kCtrlRadioButton, is((CVYXCtrlRadioButton*)nullptr), 605,
         "IDS_CTRL_RADIO_BUTTON_02", "", "Option 02"},
        {"scrolling text", CVYXCtrlScrollingText::RegisterKind, kCtrlScrollingText,
         is((CVYXCtrlScrollingText*)nullptr), 0, "", "", ""},
        {"static text", CVYXCtrlStaticText::RegisterKind, kCtrlStaticText, is((CVYXCtrlStaticText*)nullptr), 0, "",
         "", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Lives for one pass: it is set up before the kind is registered and destroyed after the
        // control, also when the pass ends early through continue.
        const CScopedKindRegistry saved;
        ASSERT_TRUE(c.registerKind());
        std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(c.type);
        ASSERT_TRUE(c.isKind(control.get()));
        EXPECT_EQ(control->GetType(), c.type);
        // ID 0 marks a kind whose row has no names to compare.
        if (c.id == 0)
            continue;
        control->SetID(c.id);
        const std::pair<std::string, std::string> names[] = {
            {control->GetMessageID(), c.messageID},
            {control->GetConstantName(), c.constantName},
            {control->GetDefaultText(), c.defaultText},
        };
        for (const auto& [actual, expected] : names) {
            // For example, the progress bar's row compares only its message ID.
            if (!expected.empty()) {
                EXPECT_EQ(actual, expected);
            }
        }
    }
}
