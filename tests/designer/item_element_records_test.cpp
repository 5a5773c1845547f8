// The combo box, edit field and radio button entries of the item-list pages: their XML and binary
// forms, what a pasted element without some fields gives, and refused binary versions.
#include "designer/combo_element.h"
#include "designer/edit_element.h"
#include "designer/radio_element.h"
#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "screens/button_text_info.h"
#include "screens/check_box_info.h"
#include "tests/support/hex_bytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The record comes by non-const reference because Serialize is the one method for both directions;
// the archive it is given decides which. An archive built on a std::string, as here, writes into
// it, and one built on a string_view reads.
template <class T> std::string ItemRecordBytes(T& record)
{
    std::string out;
    CArchive ar(out);
    record.Serialize(ar);
    return out;
}

// Serialize reports trouble through the archive, not to its caller, so the result and the message
// are taken from the archive after the call. The record is left as the read left it, which lets a
// test look at what a refused read touched. An error string that is passed in is assigned on
// success too, so a message from an earlier read does not linger.
template <class T>
bool ReadItemRecordBytes(T& record, std::string_view bytes, std::string* error = nullptr)
{
    CArchive ar(bytes);
    record.Serialize(ar);
    if (error)
        *error = ar.GetError();
    return ar.IsOk();
}

// The record written under a "Rows" root, as the clipboard holds it.
template <class T> std::string ItemRecordXml(const T& record)
{
    CXmlDocument doc;
    // SaveXML adds its element below the current one, so a root has to be there first.
    doc.AddElement("Rows");
    EXPECT_TRUE(record.SaveXML(doc));
    // The cursor is back on the root, so a second record follows the first.
    EXPECT_EQ(doc.GetNodeName(), "Rows");
    return doc.GetDocumentText();
}

// Reads the first child of the root of text; false when the record refused it.
template <class T> bool ReadItemRecordXml(T& record, const std::string& text)
{
    CXmlDocument doc;
    // EXPECT and not ASSERT: the fatal gtest macros return without a value and do not compile in a
    // function that returns bool.
    EXPECT_TRUE(doc.SetDocumentText(text));
    EXPECT_TRUE(doc.FindElement());
    // The result is left unchecked on purpose of the empty-root case: for "<Rows/>" there is no
    // child, and LoadXML is still called and has to return false by itself.
    doc.FindChildElement();
    return record.LoadXML(doc);
}

// m_bVisible is not set and stays false between two flags that are true. The flag bytes are then
// 01 00 01, so a Visible flag swapped with either neighbour changes the result.
CComboElement SampleCombo()
{
    CComboElement combo;
    combo.m_nID = 3;
    combo.m_bEnabled = true;
    combo.m_bSorted = true;
    combo.m_strCaption = "IDS_CTRL_STATICTEXT_LABEL_04";
    combo.m_strVariable = "%Choice%";
    combo.m_strDefaultText = "IDS_CTRL_COMBOBOX_04_DEFAULT";
    combo.m_strItems = "IDS_CTRL_COMBOBOX_04_ITEMS";
    combo.m_nLines = 500;
    combo.m_nComboType = 1;
    return combo;
}

// m_bEnabled is left false while the button and visible flags are true. The numbers 31, 2, 1 and 4
// all differ, so two of them written in the wrong order would show in both forms.
CEditElement SampleEdit()
{
    CEditElement edit;
    edit.m_nID = 31;
    edit.m_bShowButton = true;
    edit.m_strButtonText = "IDS_CTRL_BUTTON_32";
    edit.m_bVisible = true;
    edit.m_strDefaultText = "IDS_CTRL_EDIT_32";
    edit.m_strLabelText = "IDS_CTRL_STATICTEXT_LABEL_32";
    edit.m_strMask = "(###) ###-####";
    edit.m_strPlaceholder = "_";
    edit.m_strVariable = "%Phone%";
    edit.m_nInputStyle = 2;
    edit.m_nAlignment = 1;
    edit.m_bStartNewRow = true;
    edit.m_nColumns = 4;
    return edit;
}

// The number 1 differs from the -99 of a fresh record, which lets XmlOfOtherShapes see that a
// refused element left this record alone.
CRadioElement SampleRadio()
{
    CRadioElement radio;
    radio.m_nID = 1;
    radio.m_bVisible = true;
    radio.m_strCaption = "IDS_CTRL_RADIO_BUTTON_02";
    return radio;
}

} // namespace

TEST(ItemElementRecords, ComboBoxForms)
{
    CComboElement combo = SampleCombo();
    // The layout is a four-byte version, the four-byte number, one byte for each of enabled,
    // visible and sorted, four texts, then lines and combo type. Integers go low byte first: 500
    // is 0x1f4 and becomes f4010000. Each text has its length in one byte before its characters:
    // the caption has 28, hence 1c. Moving a field in Serialize changes these bytes, and with them
    // what stored version 1 data means.
    EXPECT_EQ(BytesToHex(ItemRecordBytes(combo)),
              "01000000" "03000000" "01" "00" "01"
              "1c" + BytesToHex("IDS_CTRL_STATICTEXT_LABEL_04") +
              "08" + BytesToHex("%Choice%") +
              "1c" + BytesToHex("IDS_CTRL_COMBOBOX_04_DEFAULT") +
              "1a" + BytesToHex("IDS_CTRL_COMBOBOX_04_ITEMS") +
              "f4010000" "01000000");
    // "Variable" twice, both with the record's variable.
    EXPECT_EQ(ItemRecordXml(combo),
              "<Rows>\r\n<ComboBox>\r\n<ID>3</ID>\r\n<Enabled>1</Enabled>\r\n"
              "<Visible>0</Visible>\r\n"
              "<Sorted>1</Sorted>\r\n<Caption>IDS_CTRL_STATICTEXT_LABEL_04</Caption>\r\n"
              "<Variable>%Choice%</Variable>\r\n"
              "<DefaultText>IDS_CTRL_COMBOBOX_04_DEFAULT</DefaultText>\r\n"
              "<Items>IDS_CTRL_COMBOBOX_04_ITEMS</Items>\r\n<Variable>%Choice%</Variable>\r\n"
              "<Lines>500</Lines>\r\n<ComboType>1</ComboType>\r\n</ComboBox>\r\n</Rows>\r\n");

    CComboElement fromXml;
    ASSERT_TRUE(ReadItemRecordXml(fromXml, ItemRecordXml(combo)));
    // The records are compared through their bytes, so one check covers each serialized field.
    // That is worth something because the bytes themselves are pinned to literals above; a field
    // missing from Serialize would go unnoticed here.
    EXPECT_EQ(ItemRecordBytes(fromXml), ItemRecordBytes(combo));
    CComboElement fromBytes;
    ASSERT_TRUE(ReadItemRecordBytes(fromBytes, ItemRecordBytes(combo)));
    EXPECT_EQ(ItemRecordBytes(fromBytes), ItemRecordBytes(combo));
}

// The writer puts the same value into both Variable elements, so a round trip cannot tell which
// one the reader uses. Two different values can: a reader that assigned on each match would end
// with %Second%.
TEST(ItemElementRecords, ComboBoxReadsTheFirstVariable)
{
    CComboElement combo;
    ASSERT_TRUE(ReadItemRecordXml(combo, "<Rows><ComboBox><Variable>%First%</Variable>"
                                         "<Items>x</Items><Variable>%Second%</Variable>"
                                         "</ComboBox></Rows>"));
    EXPECT_EQ(combo.m_strVariable, "%First%");
}

TEST(ItemElementRecords, EditFieldForms)
{
    CEditElement edit = SampleEdit();
    // The flags are not grouped as in the combo box: enabled and show-button (00 01) follow the
    // number 1f000000, but visible comes after the button text, and start-new-row sits between
    // alignment and columns. The mask has 14 characters, hence 0e, and the placeholder one, hence
    // 01.
    EXPECT_EQ(BytesToHex(ItemRecordBytes(edit)),
              "01000000" "1f000000" "00" "01"
              "12" + BytesToHex("IDS_CTRL_BUTTON_32") + "01" +
              "10" + BytesToHex("IDS_CTRL_EDIT_32") +
              "1c" + BytesToHex("IDS_CTRL_STATICTEXT_LABEL_32") +
              "0e" + BytesToHex("(###) ###-####") + "01" + BytesToHex("_") +
              "07" + BytesToHex("%Phone%") + "02000000" "01000000" "01" "04000000");
    EXPECT_EQ(ItemRecordXml(edit),
              "<Rows>\r\n<EditField>\r\n<ID>31</ID>\r\n<Enabled>0</Enabled>\r\n"
              "<ShowButton>1</ShowButton>\r\n<ButtonText>IDS_CTRL_BUTTON_32</ButtonText>\r\n"
              "<Visible>1</Visible>\r\n<DefaultText>IDS_CTRL_EDIT_32</DefaultText>\r\n"
              "<LabelText>IDS_CTRL_STATICTEXT_LABEL_32</LabelText>\r\n"
              "<Mask>(###) ###-####</Mask>\r\n"
              "<Placeholder>_</Placeholder>\r\n<Variable>%Phone%</Variable>\r\n"
              "<InputStyle>2</InputStyle>\r\n<Alignment>1</Alignment>\r\n"
              "<StartNewRow>1</StartNewRow>\r\n<Columns>4</Columns>\r\n</EditField>\r\n"
              "</Rows>\r\n");

    CEditElement fromXml;
    ASSERT_TRUE(ReadItemRecordXml(fromXml, ItemRecordXml(edit)));
    EXPECT_EQ(ItemRecordBytes(fromXml), ItemRecordBytes(edit));
    CEditElement fromBytes;
    ASSERT_TRUE(ReadItemRecordBytes(fromBytes, ItemRecordBytes(edit)));
    EXPECT_EQ(ItemRecordBytes(fromBytes), ItemRecordBytes(edit));
}

TEST(ItemElementRecords, RadioButtonForms)
{
    CRadioElement radio = SampleRadio();
    // The first 01000000 is the version and the second the record's number, which happens to be 1
    // as well. The caption's 24 characters give the length byte 18.
    EXPECT_EQ(BytesToHex(ItemRecordBytes(radio)),
              "01000000" "01000000" "00" "01" "18" + BytesToHex("IDS_CTRL_RADIO_BUTTON_02"));
    EXPECT_EQ(ItemRecordXml(radio),
              "<Rows>\r\n<RadioButton>\r\n<ID>1</ID>\r\n<Enabled>0</Enabled>\r\n"
              "<Visible>1</Visible>\r\n"
              "<Caption>IDS_CTRL_RADIO_BUTTON_02</Caption>\r\n</RadioButton>\r\n</Rows>\r\n");

    CRadioElement fromXml;
    ASSERT_TRUE(ReadItemRecordXml(fromXml, ItemRecordXml(radio)));
    EXPECT_EQ(ItemRecordBytes(fromXml), ItemRecordBytes(radio));
    CRadioElement fromBytes;
    ASSERT_TRUE(ReadItemRecordBytes(fromBytes, ItemRecordBytes(radio)));
    EXPECT_EQ(ItemRecordBytes(fromBytes), ItemRecordBytes(radio));
}

// A pasted element that names only its caption: the page's own entries come out disabled, hidden
// and without a number; the screen model's entries enabled, visible and numbered 0.
TEST(ItemElementRecords, MissingFieldsKeepTheDefaults)
{
    CComboElement combo;
    // An absent child is no error: LoadXML returns true with a single field present. The number
    // -99 is the one a default-built record has, and it stands for an item without a number.
    ASSERT_TRUE(
        ReadItemRecordXml(combo, "<Rows><ComboBox><Caption>c</Caption></ComboBox></Rows>"));
    EXPECT_EQ(combo.m_nID, -99);
    EXPECT_FALSE(combo.m_bEnabled);
    EXPECT_FALSE(combo.m_bVisible);
    EXPECT_EQ(combo.m_strCaption, "c");

    CEditElement edit;
    ASSERT_TRUE(
        ReadItemRecordXml(edit, "<Rows><EditField><LabelText>l</LabelText></EditField></Rows>"));
    EXPECT_EQ(edit.m_nID, -99);
    EXPECT_FALSE(edit.m_bEnabled);
    EXPECT_FALSE(edit.m_bVisible);
    EXPECT_EQ(edit.m_nColumns, 0);

    CRadioElement radio;
    ASSERT_TRUE(
        ReadItemRecordXml(radio, "<Rows><RadioButton><Caption>r</Caption></RadioButton></Rows>"));
    EXPECT_EQ(radio.m_nID, -99);
    EXPECT_FALSE(radio.m_bEnabled);
    EXPECT_FALSE(radio.m_bVisible);

    // The screen model's records pass through the same helper but start from other defaults, so a
    // fresh CCheckBoxInfo cannot stand in for a fresh page entry. Their caption child is also
    // named differently, LocCaption instead of Caption.
    CCheckBoxInfo check;
    ASSERT_TRUE(
        ReadItemRecordXml(check, "<Rows><CheckBox><LocCaption>k</LocCaption></CheckBox></Rows>"));
    EXPECT_EQ(check.m_nID, 0);
    EXPECT_TRUE(check.m_bEnabled);
    EXPECT_TRUE(check.m_bVisible);

    // The record's element and its caption field are both called ButtonText, so the nested pair is
    // meant: the outer one is the item, the inner one its text.
    CButtonTextInfo button;
    ASSERT_TRUE(ReadItemRecordXml(
        button, "<Rows><ButtonText><ButtonText>b</ButtonText></ButtonText></Rows>"));
    EXPECT_EQ(button.m_nID, 0);
    EXPECT_TRUE(button.m_bEnabled);
    EXPECT_TRUE(button.m_bVisible);
}

// Clipboard text of any shape: the reader takes what it can and never fails the paste badly.
TEST(ItemElementRecords, XmlOfOtherShapes)
{
    // Another kind's element is refused and nothing is read.
    CRadioElement radio = SampleRadio();
    EXPECT_FALSE(ReadItemRecordXml(radio, "<Rows><CheckBox><ID>7</ID></CheckBox></Rows>"));
    EXPECT_EQ(radio.m_nID, 1);
    // An empty root: no child to read.
    EXPECT_FALSE(ReadItemRecordXml(radio, "<Rows/>"));

    // Fields in any order, unknown children ignored, numbers that are not numbers read as the
    // decimal readers read them.
    CEditElement edit;
    // The 5 sits inside Junk, so a search that went below the direct children would find it before
    // the 12. "2x" gives its leading digits, 2; "yes" has none and counts as 0, so the flag is
    // false; 7 is not 0, so the flag is true. The mask arrives with its entities decoded.
    ASSERT_TRUE(ReadItemRecordXml(edit, "<Rows><EditField><Junk><ID>5</ID></Junk>"
                                        "<Columns>2x</Columns>"
                                        "<Visible>yes</Visible><ID>12</ID><Enabled>7</Enabled>"
                                        "<Mask>&lt;#&gt;</Mask></EditField></Rows>"));
    EXPECT_EQ(edit.m_nID, 12);
    EXPECT_EQ(edit.m_nColumns, 2);
    EXPECT_FALSE(edit.m_bVisible);
    EXPECT_TRUE(edit.m_bEnabled);
    EXPECT_EQ(edit.m_strMask, "<#>");
}

// The reader also reads the element under the cursor itself, and leaves the cursor on the parent
// with the element as the child position, so a loop over the children goes on from there.
TEST(ItemElementRecords, ReadsTheCurrentElementAndLeavesItAsTheChild)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Rows><ComboBox><ID>1</ID></ComboBox><ComboBox><ID>2</ID>"
                                    "</ComboBox></Rows>"));
    ASSERT_TRUE(doc.FindElement("Rows"));
    ASSERT_TRUE(doc.FindChildElement("ComboBox"));
    // With this step the cursor stands on the ComboBox itself. ReadItemRecordXml stops one step
    // earlier, on the parent with the child found, and LoadXML has to cope with both.
    ASSERT_TRUE(doc.IntoElement());
    CComboElement first;
    ASSERT_TRUE(first.LoadXML(doc));
    EXPECT_EQ(first.m_nID, 1);
    EXPECT_EQ(doc.GetNodeName(), "Rows");
    // The search goes on after the element just read. Had LoadXML left no child position, this
    // would find the first ComboBox again and a loop over the children would not end.
    ASSERT_TRUE(doc.FindChildElement("ComboBox"));
    CComboElement second;
    // Here the child is found but not entered, so this load takes the other way in and still
    // leaves the cursor where the last search finds no third element.
    ASSERT_TRUE(second.LoadXML(doc));
    EXPECT_EQ(second.m_nID, 2);
    EXPECT_FALSE(doc.FindChildElement("ComboBox"));

    // A record element that is the root itself.
    ASSERT_TRUE(doc.SetDocumentText("<RadioButton><ID>4</ID></RadioButton>"));
    // New text replaces the tree the cursor was in, so it has to be put on the new root. This root
    // has no parent to return to, unlike the elements above.
    ASSERT_TRUE(doc.FindElement());
    CRadioElement radio;
    ASSERT_TRUE(radio.LoadXML(doc));
    EXPECT_EQ(radio.m_nID, 4);
}

TEST(ItemElementRecords, AnotherBinaryVersionIsRefused)
{
    CComboElement combo = SampleCombo();
    std::string bytes = ItemRecordBytes(combo);
    // The version is the first four bytes, low byte first, so changing byte 0 turns 1 into 2.
    bytes[0] = 2;
    CComboElement read;
    std::string error;
    EXPECT_FALSE(ReadItemRecordBytes(read, bytes, &error));
    EXPECT_EQ(error, "Unknown version 2 of a combo box entry");
    // Still the default -99 and not the sample's 3: the version is checked before any field is
    // taken from the bytes.
    EXPECT_EQ(read.m_nID, -99);

    CEditElement edit = SampleEdit();
    bytes = ItemRecordBytes(edit);
    // A lower version is refused just as a higher one is; there is no reading of older forms.
    bytes[0] = 0;
    CEditElement readEdit;
    EXPECT_FALSE(ReadItemRecordBytes(readEdit, bytes, &error));
    EXPECT_EQ(error, "Unknown version 0 of an edit field entry");
    EXPECT_TRUE(readEdit.m_strMask.empty());

    CRadioElement radio = SampleRadio();
    bytes = ItemRecordBytes(radio);
    // Byte 0 keeps its 1 and byte 3 becomes the highest byte, so the version is 0x01000001, or
    // 16777216 + 1 = 16777217. A reader that looked at the low byte alone would accept it.
    bytes[3] = 1;
    CRadioElement readRadio;
    EXPECT_FALSE(ReadItemRecordBytes(readRadio, bytes, &error));
    EXPECT_EQ(error, "Unknown version 16777217 of a radio button entry");
}

// A snapshot cut short fails the archive; nothing reads past the end.
TEST(ItemElementRecords, CutShortBytesFailTheArchive)
{
    CEditElement edit = SampleEdit();
    const std::string bytes = ItemRecordBytes(edit);
    // The cuts fall before anything, inside the four-byte version, after version, number and the
    // enabled flag (4 + 4 + 1 = 9), and one byte short of the end. That last missing byte is a
    // zero, the top byte of the columns 04000000, and its absence must still fail.
    for (size_t length : {size_t{0}, size_t{3}, size_t{9}, bytes.size() - 1}) {
        CEditElement read;
        EXPECT_FALSE(ReadItemRecordBytes(read, std::string_view(bytes).substr(0, length)))
            << length;
    }
}

// Owned lists in snapshots hold the entries tagged with their class names.
TEST(ItemElementRecords, ListsOfEntriesRoundTrip)
{
    std::vector<std::unique_ptr<CRadioElement>> list;
    list.push_back(std::make_unique<CRadioElement>(SampleRadio()));
    // A default-built entry goes along, so that the negative number -99 has to survive the trip
    // too.
    list.push_back(std::make_unique<CRadioElement>());
    std::string out;
    {
        // The block ends the writing archive before its output is searched and read.
        CArchive ar(out);
        ar.WriteObjectList(list);
    }
    EXPECT_NE(out.find("CRadioElement"), std::string::npos);
    std::vector<std::unique_ptr<CRadioElement>> read;
    // The string_view picks the reading constructor; out itself would open the string for writing.
    // With parentheses in place of the braces the line would declare a function. The view does not
    // own the characters, so out has to outlive the archive.
    CArchive in{std::string_view(out)};
    ASSERT_TRUE(in.ReadObjectList(read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(ItemRecordBytes(*read[0]), ItemRecordBytes(*list[0]));
    EXPECT_EQ(read[1]->m_nID, -99);
}
