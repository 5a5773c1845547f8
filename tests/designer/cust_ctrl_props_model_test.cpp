// The values, texts and rules behind the property dialogs of a Custom screen's controls.
#include "designer/cust_ctrl_props_model.h"

#include "foundation/line_ends.h"
#include "foundation/typed_integer.h"
#include "screens/control_factory.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_custom.h"
#include "tests/designer/screen_props_fixture.h"

namespace {

// Fixture with one Custom screen, on which the tests put their controls. googletest builds a new
// fixture for each test, so element numbers start again at 01 in every TEST_F, and the ids
// expected below depend only on the controls added within the same test.
class CustCtrlPropsModelTest : public ScreenPropsTest {
protected:
    // The base SetUp runs before AddKindScreen is called. The static_cast is not checked at run
    // time, so it relies on kScreenCustom yielding a CVYXScreenCustom.
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        m_pCustom = static_cast<CVYXScreenCustom*>(&AddKindScreen(kScreenCustom, "Custom"));
    }

    // Creates a control of the given type through the factory, hands it over to the screen and
    // returns a reference for the test to use. The screen owns the control from then on, so the
    // caller must not delete it.
    CVYXCtrlBase& Add(int32_t type)
    {
        std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(type);
        EXPECT_NE(control, nullptr);
        // The plain pointer has to be taken before the move, as the unique_ptr can't be relied on
        // to hold the control afterwards.
        CVYXCtrlBase* added = control.get();
        m_pCustom->AddControl(std::move(control));
        return *added;
    }

    // Does not own the screen. SetUp sets it again for each test.
    CVYXScreenCustom* m_pCustom = nullptr;
};

TEST_F(CustCtrlPropsModelTest, EachTypeOpensItsDialogWithItsCaptionAndTopic)
{
    struct SCase {
        int32_t type;
        ECustCtrlDialog dialog;
        const char* caption;
        const char* topic;
    };
    // Button, radio button and group box share one dialog, so only the caption and help topic tell
    // them apart. A type given a dialog of its own needs a row here.
    const SCase cases[] = {
        {kCtrlButton, ECustCtrlDialog::kButton, "Button Properties", "CUSTOM_BUTTON_PROPERTIES"},
        {kCtrlRadioButton, ECustCtrlDialog::kButton, "Radio Button Properties", "CUSTOM_RADIO_BUTTON_PROPERTIES"},
        {kCtrlGroupBox, ECustCtrlDialog::kButton, "Group Box Properties", "CUSTOM_GROUP_BOX_PROPERTIES"},
        {kCtrlStaticText, ECustCtrlDialog::kStaticText, "Text Properties", "CUSTOM_STATIC_TEXT_PROPERTIES"},
        {kCtrlScrollingText, ECustCtrlDialog::kScrollingText, "Scrollable Text Properties",
         "CUSTOM_SCROLLABLE_TEXT_PROPERTIES"},
        {kCtrlComboBox, ECustCtrlDialog::kComboBox, "Combo Box Properties", "CUSTOM_COMBO_BOX_PROPERTIES"},
        {kCtrlEditField, ECustCtrlDialog::kEditField, "Edit Properties", "CUSTOM_EDIT_FIELD_PROPERTIES"},
        {kCtrlProgressBar, ECustCtrlDialog::kProgressBar, "Progress Bar Properties", "CUSTOM_PROGRESS_BAR_PROPERTIES"},
        {kCtrlCheckBox, ECustCtrlDialog::kCheckBox, "Check Box Properties", "CUSTOM_CHECK_BOX_PROPERTIES"},
        {kCtrlListBox, ECustCtrlDialog::kListBox, "List Box Properties", "CUSTOM_LIST_BOX_PROPERTIES"},
    };
    for (const SCase& c : cases) {
        // Adds the type number to a failure message, since every row runs the same three checks.
        SCOPED_TRACE(c.type);
        CVYXCtrlBase& control = Add(c.type);
        EXPECT_EQ(CCustCtrlPropsModel::DialogOf(c.type), c.dialog);
        EXPECT_EQ(CCustCtrlPropsModel::CaptionOf(control), c.caption);
        EXPECT_EQ(CCustCtrlPropsModel::HelpTopicOf(c.type), c.topic);
    }
    // These control types have no properties dialog, which the model reports as kNone.
    EXPECT_EQ(CCustCtrlPropsModel::DialogOf(kCtrlSelectPackages), ECustCtrlDialog::kNone);
    EXPECT_EQ(CCustCtrlPropsModel::DialogOf(kCtrlCategory), ECustCtrlDialog::kNone);
    // A type that matches no row, such as 99, gets the button topic instead of an empty one.
    EXPECT_EQ(CCustCtrlPropsModel::HelpTopicOf(99), "CUSTOM_BUTTON_PROPERTIES");
}

// Numbers are counted separately for each control type: the second edit field gets 02, while the
// combo box added after it still gets 01. The lists are compared in order, so the order of the ids
// is checked too.
TEST_F(CustCtrlPropsModelTest, TextBoxesFollowTheControlsElementNumber)
{
    // Only takes number 01, so that the next edit field has to be 02.
    Add(kCtrlEditField);
    CVYXCtrlBase& edit = Add(kCtrlEditField);
    EXPECT_EQ(CCustCtrlPropsModel::TextIDs(edit),
              (std::vector<std::string>{"IDS_CTRL_EDIT_02", "IDS_CTRL_EDIT_MASK_02",
                                        "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_02"}));
    EXPECT_EQ(CCustCtrlPropsModel::TextIDs(Add(kCtrlComboBox)),
              (std::vector<std::string>{"IDS_CTRL_COMBOBOX_01_DEFAULT", "IDS_CTRL_COMBOBOX_01_ITEMS"}));
    EXPECT_EQ(CCustCtrlPropsModel::TextIDs(Add(kCtrlScrollingText)),
              (std::vector<std::string>{"IDS_CTRL_SCROLLTEXT_FILE_01", "IDS_CTRL_SCROLLTEXT_BODY_01"}));
    EXPECT_EQ(CCustCtrlPropsModel::TextIDs(Add(kCtrlRadioButton)),
              (std::vector<std::string>{"IDS_CTRL_RADIO_BUTTON_01"}));
}

// Each kind's values go out to the dialog and come back through Apply; the other kinds' values
// are not touched.
TEST_F(CustCtrlPropsModelTest, ApplyWritesTheKindsValuesBack)
{
    auto& check = static_cast<CVYXCtrlCheckBox&>(Add(kCtrlCheckBox));
    // Each block reads the values, changes some and applies them, so fields left alone go back as
    // they were read.
    SCustCtrlValues values = CCustCtrlPropsModel::Read(check);
    EXPECT_EQ(values.m_nChecked, 0);
    values.m_nChecked = 1;
    values.m_strVariable = "bAgree";
    values.m_bEnabled = false;
    values.m_bVisible = false;
    CCustCtrlPropsModel::Apply(values, check);
    EXPECT_EQ(check.GetChecked(), 1);
    EXPECT_EQ(check.m_strVariable, "bAgree");
    EXPECT_FALSE(check.IsEnabled());
    EXPECT_FALSE(check.IsVisible());

    auto& combo = static_cast<CVYXCtrlComboBox&>(Add(kCtrlComboBox));
    // Read replaces the whole struct, so the disabled and hidden state set for the check box is
    // not carried over to the combo box.
    values = CCustCtrlPropsModel::Read(combo);
    EXPECT_EQ(values.m_nComboType, 1);
    EXPECT_EQ(values.m_nLines, 4);
    // The new values differ from the defaults checked above, 1 and 4, so an Apply that wrote
    // nothing would fail.
    values.m_nComboType = 0;
    values.m_nLines = 12;
    values.m_bSorted = true;
    values.m_strVariable = "strChoice";
    CCustCtrlPropsModel::Apply(values, combo);
    EXPECT_EQ(combo.m_nComboType, 0);
    EXPECT_EQ(combo.m_nLines, 12);
    EXPECT_TRUE(combo.IsSorted());
    EXPECT_EQ(combo.m_strVariable, "strChoice");

    auto& edit = static_cast<CVYXCtrlEditField&>(Add(kCtrlEditField));
    values = CCustCtrlPropsModel::Read(edit);
    values.m_nMode = kEditMasked;
    values.m_nTextAlign = kEditAlignRight;
    values.m_strVariable = "strSerial";
    CCustCtrlPropsModel::Apply(values, edit);
    EXPECT_EQ(edit.m_nMode, kEditMasked);
    EXPECT_EQ(edit.m_nTextAlign, kEditAlignRight);
    EXPECT_EQ(edit.m_strVariable, "strSerial");

    auto& list = static_cast<CVYXCtrlListBox&>(Add(kCtrlListBox));
    values = CCustCtrlPropsModel::Read(list);
    // The same m_bSorted value serves the combo box and the list box; Apply has to pick the target
    // by the kind of control.
    values.m_bSorted = true;
    values.m_bMultiSelect = true;
    values.m_nListType = 1;
    CCustCtrlPropsModel::Apply(values, list);
    EXPECT_TRUE(list.m_bSorted);
    EXPECT_TRUE(list.m_bMultiSelect);
    EXPECT_EQ(list.m_nListType, 1);

    auto& progress = static_cast<CVYXCtrlProgressBar&>(Add(kCtrlProgressBar));
    values = CCustCtrlPropsModel::Read(progress);
    values.m_nStyle = 1;
    values.m_bXPStyleBars = true;
    CCustCtrlPropsModel::Apply(values, progress);
    EXPECT_EQ(progress.m_nStyle, 1);
    EXPECT_TRUE(progress.m_bXPStyleBars);

    auto& scrolling = static_cast<CVYXCtrlScrollingText&>(Add(kCtrlScrollingText));
    values = CCustCtrlPropsModel::Read(scrolling);
    EXPECT_EQ(values.m_nSpecifyType, 1);
    values.m_nIsHTML = 1;
    values.m_nSpecifyType = 0;
    CCustCtrlPropsModel::Apply(values, scrolling);
    EXPECT_TRUE(scrolling.m_bIsHTML);
    EXPECT_EQ(scrolling.m_nSpecifyType, 0);
}

// The static-text dialog has no Enabled box: its second check is the heading font.
TEST_F(CustCtrlPropsModelTest, StaticTextKeepsItsEnabledState)
{
    auto& text = static_cast<CVYXCtrlStaticText&>(Add(kCtrlStaticText));
    SCustCtrlValues values = CCustCtrlPropsModel::Read(text);
    values.m_bIsHeading = true;
    // Apply must ignore this false for static text. The control starts enabled and has to stay so,
    // while the heading flag set beside it is written.
    values.m_bEnabled = false;
    CCustCtrlPropsModel::Apply(values, text);
    EXPECT_TRUE(text.m_bIsHeading);
    EXPECT_TRUE(text.IsEnabled());
}

TEST_F(CustCtrlPropsModelTest, TextsAreExchangedInExactlyTheLanguageShown)
{
    CVYXCtrlBase& button = Add(kCtrlButton);
    // One id that has a message and one that has none, so a single store covers both replacing and
    // adding. Ids and texts are paired by position.
    const std::vector<std::string> ids = {button.GetMessageID(), "IDS_NOT_THERE"};
    ASSERT_TRUE(CCustCtrlPropsModel::StoreTexts(*m_pCustom, Language(kGerman), ids, {"Weiter", "neu"}));
    EXPECT_EQ(TextIn(*m_pCustom, kGerman, "IDS_CTRL_BUTTON_01"), "Weiter");
    EXPECT_EQ(TextIn(*m_pCustom, kGerman, "IDS_NOT_THERE"), "neu");
    // The new message went into the German table only; storing it must not create an English
    // entry.
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_NOT_THERE"), "<missing>");

    const auto english = CCustCtrlPropsModel::LoadTexts(*m_pCustom, Language(kEnglish), ids);
    // Stops the test here if nothing was loaded, because the optional is dereferenced next.
    ASSERT_TRUE(english);
    EXPECT_EQ(english->at(0), TextIn(*m_pCustom, kEnglish, "IDS_CTRL_BUTTON_01"));
    EXPECT_EQ(english->at(1), "") << "a missing message loads empty, not as its id";

    // A language the screen has no table for. Load and store must both report failure rather than
    // turn to another language, and a null language fails to load in the same way.
    CVYXLanguageMap french;
    french.m_nPrimary = 12;
    EXPECT_FALSE(CCustCtrlPropsModel::LoadTexts(*m_pCustom, &french, ids));
    EXPECT_FALSE(CCustCtrlPropsModel::StoreTexts(*m_pCustom, &french, ids, {"x", "y"}));
    EXPECT_FALSE(CCustCtrlPropsModel::LoadTexts(*m_pCustom, nullptr, ids));
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_BUTTON_01"), english->at(0)) << "no fallback table written";
}

// These rules work on plain numbers and strings, so no screen or fixture is needed.
TEST(CustCtrlPropsRules, EnablingAndLines)
{
    EXPECT_FALSE(CCustCtrlPropsModel::IsMaskEnabled(0));
    EXPECT_FALSE(CCustCtrlPropsModel::IsMaskEnabled(1));
    EXPECT_TRUE(CCustCtrlPropsModel::IsMaskEnabled(2));
    // File and text exclude each other: 0 enables only the file, 1 only the text.
    EXPECT_TRUE(CCustCtrlPropsModel::IsFileEnabled(0));
    EXPECT_FALSE(CCustCtrlPropsModel::IsTextEnabled(0));
    EXPECT_FALSE(CCustCtrlPropsModel::IsFileEnabled(1));
    EXPECT_TRUE(CCustCtrlPropsModel::IsTextEnabled(1));


    EXPECT_EQ(CrLfToLf("One\r\nTwo\r\n\r\nThree"), "One\nTwo\n\nThree");
    EXPECT_EQ(LfToCrLf("One\nTwo\n\nThree"), "One\r\nTwo\r\n\r\nThree");
    // A line end that is already CR LF stays as it is and does not become CR CR LF.
    EXPECT_EQ(LfToCrLf("A\r\nB"), "A\r\nB");

    // Spaces around the number and a leading sign are accepted, but the rest must be digits to the
    // end, so "4a" and "1.5" give no value rather than 4 or 1. 2147483647, the largest 32-bit int,
    // still parses, while 99999999999 is refused and not clamped.
    const std::pair<const char*, std::optional<int>> lines[] = {
        {"8", 8},   {" 12 ", 12}, {"-3", -3},  {"+5", 5},           {"", std::nullopt},
        {"  ", std::nullopt}, {"4a", std::nullopt}, {"1.5", std::nullopt}, {"-", std::nullopt},
        {"99999999999", std::nullopt}, {"2147483647", 2147483647},
    };
    // The quotes in the message make the empty and the blank input visible when a case fails.
    for (const auto& [text, value] : lines)
        EXPECT_EQ(ParseTypedInteger(text), value) << '"' << text << '"';
}

} // namespace
