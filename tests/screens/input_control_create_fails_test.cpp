// An input control makes no window without a screen or a parent, and keeps none when the host fails to make
// one: it is left without a window and answers as a control that has none.
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"

#include "input_control_fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case struct gives the typed test what differs between kinds: the control class, an ID, the
// host's record of windows made, and a check of how the control answers without a window.
struct SButtonCase {
    using Control = CVYXCtrlButton;
    static constexpr int32_t kID = 121;
    static auto& Made(CFakeHost& host) { return host.m_Buttons; }
    static void ExpectWindowless(Control& button) { EXPECT_FALSE(button.IsDefault()); }
};

struct SCheckBoxCase {
    using Control = CVYXCtrlCheckBox;
    static constexpr int32_t kID = 1300;
    static auto& Made(CFakeHost& host) { return host.m_CheckBoxes; }
    static void ExpectWindowless(Control&) {}
};

struct SComboBoxCase {
    using Control = CVYXCtrlComboBox;
    static constexpr int32_t kID = 502;
    static auto& Made(CFakeHost& host) { return host.m_Combos; }
    static void ExpectWindowless(Control& combo)
    {
        // The fake list answers with an index of 0 or more, or -2 when it refuses an item, so -1
        // is not an answer of the list.
        EXPECT_EQ(combo.AddItem("x"), -1);
        EXPECT_EQ(combo.InsertItem(1, "x"), -1);
    }
};

struct SEditFieldCase {
    using Control = CVYXCtrlEditField;
    static constexpr int32_t kID = 821;
    static auto& Made(CFakeHost& host) { return host.m_Edits; }
    static void ExpectWindowless(Control&) {}
};

class InputControlNames {
public:
    // GoogleTest calls this with each type of the list to name its tests; a type that matches no
    // check is the edit field.
    template <typename Case>
    static std::string GetName(int)
    {
        if (std::is_same_v<Case, SButtonCase>)
            return "Button";
        if (std::is_same_v<Case, SCheckBoxCase>)
            return "CheckBox";
        if (std::is_same_v<Case, SComboBoxCase>)
            return "ComboBox";
        return "EditField";
    }
};

template <typename Case>
class InputControlCreate : public ::testing::Test {
protected:
    InputControlCreate()
    {
        m_Control.SetID(Case::kID);
        m_Control.SetRect({15, 80, 105, 101}, {});
    }

    // The host is declared before the control because members are destroyed in reverse order: a
    // fake window writes its calls into the host's history when it is deleted.
    CFakeHost m_Host;
    CPreambleScreen m_Screen;
    typename Case::Control m_Control;
};

using InputControls = ::testing::Types<SButtonCase, SCheckBoxCase, SComboBoxCase, SEditFieldCase>;
TYPED_TEST_SUITE(InputControlCreate, InputControls, InputControlNames);

TYPED_TEST(InputControlCreate, FailsWithoutScreenParentOrWindow)
{
    auto& made = TypeParam::Made(this->m_Host);
    EXPECT_FALSE(this->m_Control.Create(&this->m_Host, nullptr, {}, {}));
    EXPECT_FALSE(this->m_Control.Create(nullptr, &this->m_Screen, {}, {}));
    // Make raises the count before it looks at bFail, so zero shows that neither call got as far
    // as asking for a window.
    EXPECT_EQ(made.nMade, 0);
    // From here the host counts the request but returns null, which is the third way to fail.
    made.bFail = true;
    EXPECT_FALSE(this->m_Control.Create(&this->m_Host, &this->m_Screen, {}, {}));
    EXPECT_EQ(this->m_Control.GetWindow(), nullptr);
    TypeParam::ExpectWindowless(this->m_Control);
}

}  // namespace
