// Each kind of control writes its golden XML and binary forms, reads each back into the same
// fields and writes it again byte for byte; read from XML it holds what its binary form holds, the
// reader is left where the next control starts, elements left out keep the fields they would set,
// and a binary form cut short fails the archive.
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"

#include "binary_helpers.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case: the control filled for its XML and for its binary form (the same sample unless the
// forms show different fields), the golden forms, what each read must give, a control element
// that lacks some of the kind's elements with the fields set beforehand that it must keep, and how
// many bytes are cut off the binary form.

struct SButton {
    using Control = CVYXCtrlButton;
    static constexpr const char* kName = "Button";
    // Handed to SaveXML; with false the golden text has no Rect element between TabOrder and the
    // kind's own elements.
    static constexpr bool kXmlWithRect = false;
    static void XmlSample(Control& button)
    {
        button.SetID(121);
        button.SetTabOrder(3);
        button.m_bFTButton = true;
    }
    // The elements up to TabOrder come from the base part, and the kind's own follow. Next stands
    // outside Control, as the sibling that SavedXml adds.
    static constexpr const char* kXml = "<Controls>\r\n<Control>\r\n<Type>1</Type>\r\n"
                                        "<ID>121</ID>\r\n<Visible>1</Visible>\r\n"
                                        "<Enabled>1</Enabled>\r\n<TabOrder>3</TabOrder>\r\n"
                                        "<FTButton>1</FTButton>\r\n</Control>\r\n<Next/>\r\n</Controls>\r\n";
    static void ExpectXmlRead(Control& button) { EXPECT_TRUE(button.m_bFTButton); }
    static void BinarySample(Control& button) { XmlSample(button); }
    // Numbers are four bytes, lowest byte first: version 1, type 1, ID 0x79 = 121, visible,
    // enabled, tab order 3. The kind's block then starts with its own version 1, followed by
    // FTButton 1.
    static constexpr const char* kBinary = "01000000 01000000 79000000 01000000 01000000 03000000"
                                           "01000000 01000000";
    static void ExpectBinaryRead(Control& button)
    {
        EXPECT_TRUE(button.m_bFTButton);
        EXPECT_EQ(button.GetID(), 121);
    }
    static constexpr const char* kPartialXml = "<Type>1</Type>";
    // Set to true so that a read which wrote 0 for the absent element would be noticed.
    static void Preset(Control& button) { button.m_bFTButton = true; }
    static void ExpectPartialRead(Control& button) { EXPECT_TRUE(button.m_bFTButton); }
    // Leaves 31 of 32 bytes, so the last number is the one that cannot be read whole.
    static constexpr size_t kCut = 1;
};

struct SCheckBox {
    using Control = CVYXCtrlCheckBox;
    static constexpr const char* kName = "CheckBox";
    static constexpr bool kXmlWithRect = false;
    // Both fields of the kind are set, so both its elements and both parts of its binary block
    // carry sample data.
    static void XmlSample(Control& checkBox)
    {
        checkBox.SetID(1301);
        checkBox.SetChecked(1);
        checkBox.m_strVariable = "check02";
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n<Type>10</Type>\r\n<ID>1301</ID>\r\n"
        "<Visible>1</Visible>\r\n<Enabled>1</Enabled>\r\n<TabOrder>0</TabOrder>\r\n"
        "<Checked>1</Checked>\r\n<Variable>check02</Variable>\r\n</Control>\r\n<Next/>\r\n"
        "</Controls>\r\n";
    static void ExpectXmlRead(Control& checkBox)
    {
        EXPECT_EQ(checkBox.GetChecked(), 1);
        EXPECT_EQ(checkBox.m_strVariable, "check02");
    }
    static void BinarySample(Control& checkBox) { XmlSample(checkBox); }
    // ID 0x515 is 1301. After version 1 and Checked 1 the text is stored as a length byte, 07, and
    // its seven characters, with no terminator.
    static constexpr const char* kBinary = "01000000 0a000000 15050000 01000000 01000000 00000000"
                                           "01000000 01000000 07 636865636b3032";
    // Both forms are filled from one sample, so the same expectations hold for either read.
    static void ExpectBinaryRead(Control& checkBox) { ExpectXmlRead(checkBox); }
    // Checked is present and Variable is not: one read has to set the first and leave the second
    // alone.
    static constexpr const char* kPartialXml = "<Type>10</Type><Checked>1</Checked>";
    static void Preset(Control& checkBox) { checkBox.m_strVariable = "kept"; }
    static void ExpectPartialRead(Control& checkBox)
    {
        EXPECT_EQ(checkBox.GetChecked(), 1);
        EXPECT_EQ(checkBox.m_strVariable, "kept");
    }
    // Into the variable's text.
    static constexpr size_t kCut = 3;
};

struct SComboBox {
    using Control = CVYXCtrlComboBox;
    static constexpr const char* kName = "ComboBox";
    static constexpr bool kXmlWithRect = false;
    static void XmlSample(Control& combo)
    {
        combo.SetID(502);
        combo.SetSorted(true);
        // A new combo box has true here, as the partial read below shows, so false proves that the
        // value was really written and read.
        combo.m_bPerUser = false;
        combo.m_strVariable = "Color";
        combo.m_nLines = 6;
        combo.m_nComboType = 2;
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n<Type>4</Type>\r\n<ID>502</ID>\r\n"
        "<Visible>1</Visible>\r\n<Enabled>1</Enabled>\r\n<TabOrder>0</TabOrder>\r\n"
        "<Sorted>1</Sorted>\r\n<ShowShortcutFolders>0</ShowShortcutFolders>\r\n"
        "<PerUser>0</PerUser>\r\n<Variable>Color</Variable>\r\n<Lines>6</Lines>\r\n"
        "<ComboType>2</ComboType>\r\n</Control>\r\n<Next/>\r\n</Controls>\r\n";
    static void ExpectXmlRead(Control& combo)
    {
        EXPECT_FALSE(combo.m_bPerUser) << "PerUser 0 reads back as 0";
        EXPECT_TRUE(combo.IsSorted());
        EXPECT_EQ(combo.m_strVariable, "Color");
        EXPECT_EQ(combo.m_nLines, 6);
        EXPECT_EQ(combo.m_nComboType, 2);
    }
    static void BinarySample(Control& combo) { XmlSample(combo); }
    static constexpr const char* kBinary = "01000000 04000000 f6010000 01000000 01000000 00000000"
                                           "01000000 01000000 00000000 00000000 05 436f6c6f72"
                                           "06000000 02000000";
    static void ExpectBinaryRead(Control& combo)
    {
        EXPECT_TRUE(combo.IsSorted());
        EXPECT_FALSE(combo.m_bPerUser);
        EXPECT_EQ(combo.m_strVariable, "Color");
    }
    static constexpr const char* kPartialXml = "<Type>4</Type><ID>503</ID><Lines>9</Lines>";
    // Nothing is set beforehand, so the partial read checks the values a new combo box starts
    // with: PerUser true and ComboType 1.
    static void Preset(Control&) {}
    static void ExpectPartialRead(Control& combo)
    {
        EXPECT_EQ(combo.m_nLines, 9);
        EXPECT_TRUE(combo.m_bPerUser);
        EXPECT_EQ(combo.m_nComboType, 1);
    }
    // Cuts into ComboType, the last number, after the text has been read whole.
    static constexpr size_t kCut = 1;
};

struct SEditField {
    using Control = CVYXCtrlEditField;
    static constexpr const char* kName = "EditField";
    static constexpr bool kXmlWithRect = false;
    // VertScroll, StartNewRow and SizeColumns are left as the constructor sets them. The golden
    // forms show them as 1, 1 and 4, so a change to those starting values breaks the goldens too.
    static void XmlSample(Control& edit)
    {
        edit.SetID(821);
        edit.m_nTextAlign = kEditAlignRight;
        edit.m_nStyle = kEditMultiLine;
        edit.m_nMode = kEditMasked;
        edit.m_nMaskReturnMode = 1;
        edit.m_strVariable = "name";
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n<Type>6</Type>\r\n<ID>821</ID>\r\n"
        "<Visible>1</Visible>\r\n<Enabled>1</Enabled>\r\n<TabOrder>0</TabOrder>\r\n"
        "<TextAlign>2</TextAlign>\r\n<VertScroll>1</VertScroll>\r\n"
        "<HorizScroll>0</HorizScroll>\r\n<RTLReadingOrder>0</RTLReadingOrder>\r\n"
        "<Style>1</Style>\r\n<Mode>2</Mode>\r\n<MaskReturnMode>1</MaskReturnMode>\r\n"
        "<ReadOnly>0</ReadOnly>\r\n<StartNewRow>1</StartNewRow>\r\n"
        "<SizeColumns>4</SizeColumns>\r\n<Variable>name</Variable>\r\n</Control>\r\n<Next/>\r\n"
        "</Controls>\r\n";
    static void ExpectXmlRead(Control& edit)
    {
        EXPECT_EQ(edit.m_nTextAlign, kEditAlignRight);
        EXPECT_EQ(edit.m_nStyle, kEditMultiLine);
        EXPECT_EQ(edit.m_nMode, kEditMasked);
        EXPECT_EQ(edit.m_nMaskReturnMode, 1);
        EXPECT_EQ(edit.m_strVariable, "name");
    }
    static void BinarySample(Control& edit) { XmlSample(edit); }
    // ID 0x335 is 821. After the version come the kind's numbers in the order of the XML elements,
    // from TextAlign 2 to SizeColumns 4, and the variable's text with its length 4 closes the
    // form.
    static constexpr const char* kBinary =
        "01000000 06000000 35030000 01000000 01000000 00000000"
        "01000000 02000000 01000000 00000000 00000000 01000000 02000000 01000000 00000000"
        "01000000 04000000 04 6e616d65";
    // Looks at one number and the text at the very end; had a field in between been read with the
    // wrong size, the text would not come out as written.
    static void ExpectBinaryRead(Control& edit)
    {
        EXPECT_EQ(edit.m_nMode, kEditMasked);
        EXPECT_EQ(edit.m_strVariable, "name");
    }
    static constexpr const char* kPartialXml = "<Type>6</Type><Mode>1</Mode>";
    static void Preset(Control& edit)
    {
        edit.m_strVariable = "kept";
        // A new field has 4 columns, so 7 tells a kept value from one reset to its starting value.
        edit.m_nSizeColumns = 7;
    }
    static void ExpectPartialRead(Control& edit)
    {
        EXPECT_EQ(edit.m_nMode, 1);
        EXPECT_EQ(edit.m_strVariable, "kept");
        EXPECT_EQ(edit.m_nSizeColumns, 7);
    }
    // The last byte belongs to the text: its length says 4, but only three characters are left.
    static constexpr size_t kCut = 1;
};

struct SListBox {
    using Control = CVYXCtrlListBox;
    static constexpr const char* kName = "ListBox";
    static constexpr bool kXmlWithRect = false;
    // Differs from the binary sample: the list is disabled, of type 2 and allows multiple
    // selection. Between them the two forms show both values of the enabled and multiple selection
    // flags.
    static void XmlSample(Control& list)
    {
        list.SetID(1402);
        list.SetEnabled(false);
        list.SetTabOrder(3);
        list.SetSorted(true);
        list.m_nListType = 2;
        list.m_bMultiSelect = true;
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n<Type>11</Type>\r\n<ID>1402</ID>\r\n<Visible>1</Visible>\r\n"
        "<Enabled>0</Enabled>\r\n<TabOrder>3</TabOrder>\r\n<Sorted>1</Sorted>\r\n"
        "<ListType>2</ListType>\r\n<MultiSelect>1</MultiSelect>\r\n</Control>\r\n<Next/>\r\n</Controls>\r\n";
    static void ExpectXmlRead(Control& list)
    {
        EXPECT_TRUE(list.IsSorted());
        EXPECT_EQ(list.m_nListType, 2);
        EXPECT_TRUE(list.m_bMultiSelect);
    }
    // Enabled and multiple selection stay as the constructor sets them, which the golden form
    // shows as 1 and 0.
    static void BinarySample(Control& list)
    {
        list.SetID(1402);
        list.SetTabOrder(3);
        list.SetSorted(true);
        list.m_nListType = 1;
    }
    // ID 0x57a is 1402. The kind's block is version 1, Sorted 1, ListType 1, MultiSelect 0.
    static constexpr const char* kBinary = "01000000 0b000000 7a050000 01000000 01000000 03000000"
                                           "01000000 01000000 01000000 00000000";
    static void ExpectBinaryRead(Control& list)
    {
        EXPECT_EQ(list.GetID(), 1402);
        EXPECT_TRUE(list.IsSorted());
        EXPECT_EQ(list.m_nListType, 1);
        EXPECT_FALSE(list.m_bMultiSelect);
    }
    static constexpr const char* kPartialXml = "<Type>11</Type><ListType>1</ListType>";
    // Sorted has no element in the partial form and has to survive the read; MultiSelect is not
    // set here and has to stay at its starting value.
    static void Preset(Control& list) { list.SetSorted(true); }
    static void ExpectPartialRead(Control& list)
    {
        EXPECT_EQ(list.m_nListType, 1);
        EXPECT_TRUE(list.IsSorted());
        EXPECT_FALSE(list.m_bMultiSelect);
    }
    // The kind's two fields.
    static constexpr size_t kCut = 8;
};

struct SProgressBar {
    using Control = CVYXCtrlProgressBar;
    static constexpr const char* kName = "ProgressBar";
    static constexpr bool kXmlWithRect = false;
    // Starts from the binary sample and then hides the bar and turns on XPStyleBars, so the XML
    // form covers the flags in the state the binary golden does not.
    static void XmlSample(Control& bar)
    {
        BinarySample(bar);
        bar.SetVisible(false);
        bar.m_bXPStyleBars = true;
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n<Type>7</Type>\r\n<ID>902</ID>\r\n<Visible>0</Visible>\r\n"
        "<Enabled>1</Enabled>\r\n<TabOrder>0</TabOrder>\r\n<Style>1</Style>\r\n<Min>-5</Min>\r\n"
        "<Max>250</Max>\r\n<XPStyleBars>1</XPStyleBars>\r\n</Control>\r\n<Next/>\r\n</Controls>\r\n";
    static void ExpectXmlRead(Control& bar)
    {
        EXPECT_EQ(bar.m_nStyle, 1);
        // A negative minimum shows that the sign survives being written as text and read back.
        EXPECT_EQ(bar.m_nMin, -5);
        EXPECT_EQ(bar.m_nMax, 250);
        EXPECT_TRUE(bar.m_bXPStyleBars);
    }
    static void BinarySample(Control& bar)
    {
        bar.SetID(902);
        bar.m_nStyle = 1;
        bar.m_nMin = -5;
        bar.m_nMax = 250;
    }
    // ID 0x386 is 902. Min -5 is fbffffff, the two's complement pattern with its lowest byte
    // first; Max 250 is fa000000. The closing 0 is XPStyleBars, which the binary sample leaves
    // unset.
    static constexpr const char* kBinary = "01000000 07000000 86030000 01000000 01000000 00000000"
                                           "01000000 01000000 fbffffff fa000000 00000000";
    static void ExpectBinaryRead(Control& bar)
    {
        EXPECT_EQ(bar.m_nMin, -5);
        EXPECT_EQ(bar.m_nMax, 250);
    }
    static constexpr const char* kPartialXml = "<Type>7</Type><Max>250</Max>";
    // Min has to stay at -5 although Max, its neighbour, is read from the text.
    static void Preset(Control& bar) { bar.m_nMin = -5; }
    static void ExpectPartialRead(Control& bar)
    {
        EXPECT_EQ(bar.m_nMax, 250);
        EXPECT_EQ(bar.m_nMin, -5);
    }
    static constexpr size_t kCut = 1;
};

struct SRadioButton {
    using Control = CVYXCtrlRadioButton;
    static constexpr const char* kName = "RadioButton";
    // The XML form has a Rect element here, so the position is written and read back as well.
    static constexpr bool kXmlWithRect = true;
    static void XmlSample(Control& radio)
    {
        BinarySample(radio);
        radio.SetTabOrder(7);
        // The corners are left, top, right, bottom, while the XML holds sizes: width 100 - 10 = 90
        // and height 38 - 20 = 18.
        radio.SetRect({10, 20, 100, 38}, {0, 0});
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n<Type>5</Type>\r\n<ID>606</ID>\r\n<Visible>1</Visible>\r\n"
        "<Enabled>1</Enabled>\r\n<TabOrder>7</TabOrder>\r\n"
        "<Rect Left=\"10\" Top=\"20\" Width=\"90\" Height=\"18\"/>\r\n<Group>1</Group>\r\n"
        "<StartID>604</StartID>\r\n<EndID>635</EndID>\r\n</Control>\r\n<Next/>\r\n</Controls>\r\n";
    static void ExpectXmlRead(Control& radio)
    {
        EXPECT_TRUE(radio.m_bGroup);
        EXPECT_EQ(radio.m_nStartID, 604);
        EXPECT_EQ(radio.m_nEndID, 635);
    }
    static void BinarySample(Control& radio)
    {
        radio.SetID(606);
        radio.m_bGroup = true;
        radio.m_nStartID = 604;
        radio.m_nEndID = 635;
    }
    // ID 0x25e is 606. The kind's block is version 1, Group 1, StartID 0x25c = 604 and EndID 0x27b
    // = 635. The rectangle has no place in the binary form, so only the XML golden can show it.
    static constexpr const char* kBinary = "01000000 05000000 5e020000 01000000 01000000 00000000"
                                           "01000000 01000000 5c020000 7b020000";
    static void ExpectBinaryRead(Control& radio)
    {
        EXPECT_TRUE(radio.m_bGroup);
        EXPECT_EQ(radio.m_nEndID, 635);
    }
    static constexpr const char* kPartialXml = "<Type>5</Type><EndID>635</EndID>";
    // StartID is set beforehand and EndID comes from the text: each end of the range has to be
    // read independently of the other.
    static void Preset(Control& radio) { radio.m_nStartID = 604; }
    static void ExpectPartialRead(Control& radio)
    {
        EXPECT_EQ(radio.m_nEndID, 635);
        EXPECT_EQ(radio.m_nStartID, 604);
    }
    static constexpr size_t kCut = 1;
};

struct SScrollingText {
    using Control = CVYXCtrlScrollingText;
    static constexpr const char* kName = "ScrollingText";
    static constexpr bool kXmlWithRect = false;
    // Each of the kind's fields is assigned, so neither golden form rests on the constructor's
    // values for them.
    static void XmlSample(Control& control)
    {
        control.SetID(401);
        control.SetTabOrder(2);
        control.m_bIsHTML = true;
        control.m_nTextAlign = 2;
        control.m_bVertScroll = false;
        control.m_bHorizScroll = true;
        control.m_bRTLReadingOrder = true;
        control.m_nStyle = 0;
        control.m_bReadOnly = true;
        control.m_nSpecifyType = 0;
        control.m_strVariable = "lic";
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n"
        "<Type>3</Type>\r\n<ID>401</ID>\r\n<Visible>1</Visible>\r\n"
        "<Enabled>1</Enabled>\r\n<TabOrder>2</TabOrder>\r\n"
        "<IsHTML>1</IsHTML>\r\n<TextAlign>2</TextAlign>\r\n"
        "<VertScroll>0</VertScroll>\r\n<HorizScroll>1</HorizScroll>\r\n"
        "<RTLReadingOrder>1</RTLReadingOrder>\r\n<Style>0</Style>\r\n"
        "<ReadOnly>1</ReadOnly>\r\n<SpecifyType>0</SpecifyType>\r\n"
        "<Variable>lic</Variable>\r\n"
        "</Control>\r\n<Next/>\r\n</Controls>\r\n";
    // Every field is held by the binary form, which the read is compared with.
    static void ExpectXmlRead(Control&) {}
    static void BinarySample(Control& control) { XmlSample(control); }
    // Base block (version, type 3, ID 401, visible, enabled, tab order 2), then version, IsHTML
    // 1, TextAlign 2, VertScroll 0, HorizScroll 1, RTLReadingOrder 1, Style 0, ReadOnly 1,
    // SpecifyType 0, Variable "lic".
    static constexpr const char* kBinary = "01000000 03000000 91010000 01000000 01000000 02000000"
                                           "01000000 01000000 02000000 00000000 01000000 01000000"
                                           "00000000 01000000 00000000 03 6c6963";
    // SpecifyType and the text stand last in the form, so they come out right only if the numbers
    // before them were read in step.
    static void ExpectBinaryRead(Control& control)
    {
        EXPECT_EQ(control.GetID(), 401);
        EXPECT_EQ(control.m_nTextAlign, 2);
        EXPECT_EQ(control.m_nSpecifyType, 0);
        EXPECT_EQ(control.m_strVariable, "lic");
    }
    // Style 7 has to come back as it stands in the text. VertScroll, absent here and not preset,
    // has to keep its starting value, true.
    static constexpr const char* kPartialXml = "<Type>3</Type><Style>7</Style>";
    static void Preset(Control& control) { control.m_strVariable = "kept"; }
    static void ExpectPartialRead(Control& control)
    {
        EXPECT_EQ(control.m_nStyle, 7);
        EXPECT_EQ(control.m_strVariable, "kept");
        EXPECT_TRUE(control.m_bVertScroll);
    }
    // Into the variable's text.
    static constexpr size_t kCut = 2;
};

struct SStaticText {
    using Control = CVYXCtrlStaticText;
    static constexpr const char* kName = "StaticText";
    static constexpr bool kXmlWithRect = false;
    static void XmlSample(Control& label)
    {
        label.SetID(212);
        // Hidden on purpose: a reader that ignored the base part's Visible element would leave the
        // label visible.
        label.SetVisible(false);
        label.SetTabOrder(3);
        label.m_bIsHeading = true;
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n"
        "<Type>2</Type>\r\n<ID>212</ID>\r\n<Visible>0</Visible>\r\n"
        "<Enabled>1</Enabled>\r\n<TabOrder>3</TabOrder>\r\n"
        "<IsHeading>1</IsHeading>\r\n"
        "</Control>\r\n<Next/>\r\n</Controls>\r\n";
    static void ExpectXmlRead(Control& label)
    {
        EXPECT_TRUE(label.m_bIsHeading);
        EXPECT_FALSE(label.IsVisible());
    }
    static void BinarySample(Control& label) { XmlSample(label); }
    // Base block (version, type 2, ID 212, visible 0, enabled, tab order 3), version, IsHeading 1.
    static constexpr const char* kBinary = "01000000 02000000 d4000000 00000000 01000000 03000000"
                                           "01000000 01000000";
    static void ExpectBinaryRead(Control& label) { EXPECT_TRUE(label.m_bIsHeading); }
    static constexpr const char* kPartialXml = "<Type>2</Type>";
    // With only Type in the partial form, nothing in the text may clear the flag.
    static void Preset(Control& label) { label.m_bIsHeading = true; }
    static void ExpectPartialRead(Control& label) { EXPECT_TRUE(label.m_bIsHeading); }
    static constexpr size_t kCut = 1;
};

// The kind has no elements of its own: after the base part the reader is back in the parent.
struct SGroupBox {
    using Control = CVYXCtrlGroupBox;
    static constexpr const char* kName = "GroupBox";
    static constexpr bool kXmlWithRect = true;
    // The rectangle is not set, so the golden XML shows the one a new group box has: 100 by 100 at
    // the origin.
    static void XmlSample(Control& group)
    {
        group.SetID(1601);
        group.SetEnabled(false);
        group.SetTabOrder(4);
    }
    static constexpr const char* kXml =
        "<Controls>\r\n<Control>\r\n"
        "<Type>12</Type>\r\n<ID>1601</ID>\r\n<Visible>1</Visible>\r\n"
        "<Enabled>0</Enabled>\r\n<TabOrder>4</TabOrder>\r\n"
        "<Rect Left=\"0\" Top=\"0\" Width=\"100\" Height=\"100\"/>\r\n"
        "</Control>\r\n<Next/>\r\n</Controls>\r\n";
    static void ExpectXmlRead(Control& group) { EXPECT_FALSE(group.IsEnabled()); }
    static void BinarySample(Control& group) { XmlSample(group); }
    // Base block only: version, type 12, ID 1601, visible, enabled 0, tab order 4.
    static constexpr const char* kBinary = "01000000 0c000000 41060000 01000000 00000000 04000000";
    static void ExpectBinaryRead(Control&) {}
    static constexpr const char* kPartialXml = "<Type>12</Type>";
    // The kind has no field of its own to keep, so a base field, the tab order, takes that part in
    // the check.
    static void Preset(Control& group) { group.SetTabOrder(4); }
    static void ExpectPartialRead(Control& group) { EXPECT_EQ(group.GetTabOrder(), 4); }
    // Cuts into the tab order, so here it is the base block that has to report the failure.
    static constexpr size_t kCut = 1;
};

class ControlKindNames {
public:
    // GoogleTest passes the type's index; the case's name is used instead, so that a failing kind
    // can be told from the test's name.
    template <typename Case>
    static std::string GetName(int)
    {
        return Case::kName;
    }
};

// The control and a sibling after it, as a screen's list of controls holds them.
std::string SavedXml(const CVYXCtrlBase& control, bool withRect)
{
    CXmlDocument doc;
    doc.AddElement("Controls");
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a string. SaveXML has to close its Control element: were it left open, Next would
    // land inside it and the golden comparison would fail.
    EXPECT_TRUE(control.SaveXML(doc, withRect));
    doc.AddElement("Next", nullptr, false, true);
    return doc.GetDocumentText();
}

// Reads the control, then finds the sibling after it.
bool LoadXml(CVYXCtrlBase& control, const std::string& text)
{
    CXmlDocument doc;
    // The steps run in this order and stop at the first that fails. LoadXML is called with the
    // reader on Controls, the parent, and finds the Control element from there.
    if (!doc.SetDocumentText(text) || !doc.FindElement("Controls") || !control.LoadXML(doc))
        return false;
    // Next is a child of Controls, so it is found only if the read has gone back up to the parent.
    // A reader left inside Control would look among the wrong children.
    EXPECT_TRUE(doc.FindChildElement("Next")) << "the read left the reader away from the next control";
    return true;
}

// Holds nothing: each test makes its own controls, since a field set by one read could hide what
// the next one fails to set.
template <typename Case>
class ControlForms : public ::testing::Test {};

using ControlKinds = ::testing::Types<SButton, SCheckBox, SComboBox, SEditField, SListBox, SProgressBar, SRadioButton,
                                      SScrollingText, SStaticText, SGroupBox>;
TYPED_TEST_SUITE(ControlForms, ControlKinds, ControlKindNames);

// Writing, reading and writing again closes the circle. The second save also catches fields that
// ExpectXmlRead does not name, among them the rectangle. The binary comparison then covers what
// the binary form holds. Both sides are turned to hex so that a mismatch can be read in the
// output.
TYPED_TEST(ControlForms, XmlIsTheGoldenAndReadsBackWhole)
{
    typename TypeParam::Control sample;
    TypeParam::XmlSample(sample);
    EXPECT_EQ(SavedXml(sample, TypeParam::kXmlWithRect), TypeParam::kXml);

    typename TypeParam::Control read;
    // Stops the test on failure, since checks on a control that was not read would only add
    // misleading messages.
    ASSERT_TRUE(LoadXml(read, TypeParam::kXml));
    TypeParam::ExpectXmlRead(read);
    EXPECT_EQ(SavedXml(read, TypeParam::kXmlWithRect), TypeParam::kXml);
    EXPECT_EQ(BytesToHex(StoreBytes(read)), BytesToHex(StoreBytes(sample)));
}

TYPED_TEST(ControlForms, MissingElementsKeepTheirFields)
{
    typename TypeParam::Control read;
    // Has to come before the read: the point is that values already in the control outlast it.
    TypeParam::Preset(read);
    // Next is part of the text because LoadXml looks for it after the control; without it each
    // kind would report a misplaced reader.
    ASSERT_TRUE(LoadXml(read, std::string("<Controls><Control>") + TypeParam::kPartialXml + "</Control><Next/></Controls>"));
    TypeParam::ExpectPartialRead(read);
}

// The golden bytes, not the bytes just written, are what is read back. A writer and a reader that
// changed in the same way would still agree with each other, but not with the golden form.
TYPED_TEST(ControlForms, BinaryIsTheGoldenReadsBackAndFailsCutShort)
{
    typename TypeParam::Control sample;
    TypeParam::BinarySample(sample);
    // The spaces in the literal only group the digits for the reader; the bytes they stand for are
    // joined without gaps.
    const std::string golden = HexToBytes(TypeParam::kBinary);
    EXPECT_EQ(BytesToHex(StoreBytes(sample)), BytesToHex(golden));

    typename TypeParam::Control read;
    ASSERT_TRUE(LoadBytes(read, golden));
    TypeParam::ExpectBinaryRead(read);
    EXPECT_EQ(BytesToHex(StoreBytes(read)), BytesToHex(golden));

    // A new control, so that the failed read does not start from fields the complete one has
    // filled.
    typename TypeParam::Control cut;
    // The cut has to be at least 1 and no longer than the form: with 0 nothing is missing, and a
    // larger value would wrap around and make substr return everything. The temporary string lives
    // until the call has returned, which is as long as the view of it is used.
    EXPECT_FALSE(LoadBytes(cut, golden.substr(0, golden.size() - TypeParam::kCut)));
}

} // namespace
