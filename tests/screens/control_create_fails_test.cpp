// A control that has a window makes none without a screen or a host, and keeps none when the host
// fails to make one: it is left without a window and answers as a control that has none.
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"

#include "fake_document.h"
#include "fake_text_ctrl_windows.h"
#include "input_control_fakes.h"
#include "list_progress_radio_fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The host and screen of the input controls; each kind counts the windows made for it.
struct SInputFakes {
    CFakeHost host;
    CPreambleScreen screen;
};

// The host of the list boxes, progress bars and radio buttons.
struct SListFakes {
    // The screen is given a pointer to the document beside it, so the two must stay together.
    // Members are destroyed in reverse order, which keeps the document alive until the screen is
    // gone.
    SListFakes() { screen.SetDocument(&document); }
    CFakeDocument document;
    CFakeCtrlHost host;
    CVYXScreenBase screen;

    // One host serves three kinds, so all three window pointers are looked at; a window made for
    // the wrong kind counts as well.
    bool MadeAny() const { return host.m_pListWindow || host.m_pProgressWindow || host.m_pRadioWindow; }
};

// The host of the scrolling texts and group boxes.
struct STextFakes {
    STextFakes() { screen.SetDocument(&document); }
    CFakeDocument document;
    CFakeTextCtrlWindows ui;
    // Built from ui, so ui has to stay declared above it: members are initialized in the order of
    // their declaration.
    CFakeTextCtrlHost host{ui};
    CVYXScreenBase screen;

    bool MadeAny() const { return ui.m_pTextWnd || ui.m_pBrowserWnd || ui.m_pGroupBoxWnd; }
};

// An input control's case: the windows made for its kind, and what it answers without one.
template <class Kind, class Made> struct SInputCase {
    using Control = Kind;
    using Fakes = SInputFakes;
    // Made picks the host's record for this kind out of the four, and its count stays above zero
    // once a window has been made.
    static bool MadeAny(Fakes& fakes) { return Made::Of(fakes.host).nMade > 0; }
    // Sets the failure for this kind's record alone; the host's other kinds are not touched.
    static void Fail(Fakes& fakes) { Made::Of(fakes.host).bFail = true; }
};

// The selectors return by reference: Fail writes bFail through the result, and a copy would leave
// the host itself unchanged.
struct SButtonMade {
    static auto& Of(CFakeHost& host) { return host.m_Buttons; }
};
struct SCheckBoxMade {
    static auto& Of(CFakeHost& host) { return host.m_CheckBoxes; }
};
struct SComboBoxMade {
    static auto& Of(CFakeHost& host) { return host.m_Combos; }
};
struct SEditFieldMade {
    static auto& Of(CFakeHost& host) { return host.m_Edits; }
};

struct SButtonCase : SInputCase<CVYXCtrlButton, SButtonMade> {
    static constexpr const char* kName = "Button";
    static constexpr int32_t kID = 121;
    // Without a window the button has to answer false here.
    static void ExpectWindowless(Control& button, Fakes&) { EXPECT_FALSE(button.IsDefault()); }
};

struct SCheckBoxCase : SInputCase<CVYXCtrlCheckBox, SCheckBoxMade> {
    static constexpr const char* kName = "CheckBox";
    static constexpr int32_t kID = 1300;
    static void ExpectWindowless(Control&, Fakes&) {}
};

struct SComboBoxCase : SInputCase<CVYXCtrlComboBox, SComboBoxMade> {
    static constexpr const char* kName = "ComboBox";
    static constexpr int32_t kID = 502;
    // Both ways of adding an item have to answer -1, which cannot be mistaken for an index, as
    // indexes start at 0.
    static void ExpectWindowless(Control& combo, Fakes&)
    {
        EXPECT_EQ(combo.AddItem("x"), -1);
        EXPECT_EQ(combo.InsertItem(1, "x"), -1);
    }
};

struct SEditFieldCase : SInputCase<CVYXCtrlEditField, SEditFieldMade> {
    static constexpr const char* kName = "EditField";
    static constexpr int32_t kID = 821;
    static void ExpectWindowless(Control&, Fakes&) {}
};

// The list kinds share a single failure flag on their host, unlike the input kinds, where each has
// its own.
template <class Kind> struct SListCase {
    using Control = Kind;
    using Fakes = SListFakes;
    static bool MadeAny(Fakes& fakes) { return fakes.MadeAny(); }
    static void Fail(Fakes& fakes) { fakes.host.m_bFailCreate = true; }
};

struct SListBoxCase : SListCase<CVYXCtrlListBox> {
    static constexpr const char* kName = "ListBox";
    static constexpr int32_t kID = 1401;
    static void ExpectWindowless(Control& list, Fakes&) { EXPECT_FALSE(list.HasWindow()); }
};

struct SProgressBarCase : SListCase<CVYXCtrlProgressBar> {
    static constexpr const char* kName = "ProgressBar";
    static constexpr int32_t kID = 901;
    static void ExpectWindowless(Control&, Fakes&) {}
};

struct SRadioButtonCase : SListCase<CVYXCtrlRadioButton> {
    static constexpr const char* kName = "RadioButton";
    static constexpr int32_t kID = 605;
    static void ExpectWindowless(Control&, Fakes&) {}
};

template <class Kind> struct STextCase {
    using Control = Kind;
    using Fakes = STextFakes;
    static bool MadeAny(Fakes& fakes) { return fakes.MadeAny(); }
    static void Fail(Fakes& fakes) { fakes.ui.m_bFail = true; }
};

// Its browser window fails as its text window does.
struct SScrollingTextCase : STextCase<CVYXCtrlScrollingText> {
    static constexpr const char* kName = "ScrollingText";
    static constexpr int32_t kID = 400;
    // Runs with m_bFail still set by the test body, so the second Create, now asking for the HTML
    // form, has to fail too. The mode then has to be the one for no window.
    static void ExpectWindowless(Control& control, Fakes& fakes)
    {
        control.m_bIsHTML = true;
        EXPECT_FALSE(control.Create(&fakes.host, &fakes.screen, {}, {}));
        EXPECT_EQ(control.GetMode(), kScrollingTextNoWindow);
    }
};

// A host that makes no windows at all fails it as well.
struct SGroupBoxCase : STextCase<CVYXCtrlGroupBox> {
    static constexpr const char* kName = "GroupBox";
    static constexpr int32_t kID = 1600;
    static void ExpectWindowless(Control& group, Fakes& fakes)
    {
        // The flag is cleared first, so that the missing windows object is the only thing left
        // that can make this Create fail.
        fakes.ui.m_bFail = false;
        fakes.host.m_pWindows = nullptr;
        EXPECT_FALSE(group.Create(&fakes.host, &fakes.screen, {}, {}));
        EXPECT_EQ(group.GetWindow(), nullptr);
    }
};

class WindowedControlNames {
public:
    // GoogleTest calls this with the type's index, which is not needed: the case's own name labels
    // the test in the output instead of a number.
    template <typename Case>
    static std::string GetName(int)
    {
        return Case::kName;
    }
};

template <typename Case>
class ControlCreate : public ::testing::Test {
protected:
    // The control has its ID and rectangle before any Create, so a refusal cannot be put down to
    // either being unset.
    ControlCreate()
    {
        m_Control.SetID(Case::kID);
        m_Control.SetRect({15, 80, 105, 101}, {});
    }

    // Declared before the control, so the control is destroyed first, while the host and screen it
    // was handed still exist.
    typename Case::Fakes m_Fakes;
    typename Case::Control m_Control;
};

using WindowedControls = ::testing::Types<SButtonCase, SCheckBoxCase, SComboBoxCase, SEditFieldCase, SListBoxCase,
                                          SProgressBarCase, SRadioButtonCase, SScrollingTextCase, SGroupBoxCase>;
TYPED_TEST_SUITE(ControlCreate, WindowedControls, WindowedControlNames);

// The order matters. The calls without a screen or a host come while the host can still make
// windows, so MadeAny shows that none was asked for in vain. Only then is the host made to fail.
// ExpectWindowless comes last because it may change the fakes, as the group box case does.
TYPED_TEST(ControlCreate, FailsWithoutScreenHostOrWindow)
{
    // Members of a base class that depends on the template parameter are found only through this.
    auto& fakes = this->m_Fakes;
    auto& control = this->m_Control;
    EXPECT_FALSE(control.Create(&fakes.host, nullptr, {}, {}));
    EXPECT_FALSE(control.Create(nullptr, &fakes.screen, {}, {}));
    EXPECT_FALSE(TypeParam::MadeAny(fakes));
    TypeParam::Fail(fakes);
    EXPECT_FALSE(control.Create(&fakes.host, &fakes.screen, {}, {}));
    EXPECT_EQ(control.GetWindow(), nullptr);
    TypeParam::ExpectWindowless(control, fakes);
}

} // namespace
