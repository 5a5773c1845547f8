/*
 * Checks a screen of up to 32 elements, each made of a label, an edit field and a browse button,
 * between a top and a bottom instruction text. Reset creates the controls of all 32 at once, and a
 * list of slots says which elements are in use and in which order. That order drives the stored
 * forms, the tab orders and the placing on a four-column grid. The message tables are pruned to
 * the elements in use for saving and filled up again afterwards. Small helpers find an element's
 * controls from its zero-based number.
 */
#include "screens/vyx_screen_edit_fields.h"

#include "binary_helpers.h"
#include "fake_document.h"
#include "fake_screen_host.h"
#include "fake_text_measurer.h"
#include "screen_kind_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Fills one number into a printf format. A doubled percent sign gives a single one, so
// "%%EditVar%.2d%%" with 6 yields "%EditVar06%". Text beyond 63 characters would be cut off.
std::string Numbered(const char* format, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Elements count from 0, and each control type has its own run of IDs: element 5 has label 216,
// edit field 826 and button 126. The numbers in texts and message ids count from 1, so the same
// element is "06" there.
CVYXCtrlStaticText& FieldLabel(CVYXScreenBase& screen, int32_t e)
{
    return Control<CVYXCtrlStaticText>(screen, 211 + e);
}
CVYXCtrlEditField& Edit(CVYXScreenBase& screen, int32_t e)
{
    return Control<CVYXCtrlEditField>(screen, 821 + e);
}
CVYXCtrlButton& Browse(CVYXScreenBase& screen, int32_t e)
{
    return Control<CVYXCtrlButton>(screen, 121 + e);
}

// The state an edit field has after Reset. RemoveEditField must bring back the same values, so
// both tests share this check.
void ExpectResetEditField(CVYXScreenBase& screen, int32_t e)
{
    const CVYXCtrlEditField& edit = Edit(screen, e);
    EXPECT_EQ(edit.m_nTextAlign, 0);
    EXPECT_FALSE(edit.m_bVertScroll);
    EXPECT_FALSE(edit.m_bHorizScroll);
    EXPECT_FALSE(edit.m_bRTLReadingOrder);
    EXPECT_EQ(edit.m_nStyle, 0);
    EXPECT_EQ(edit.m_nMode, 0);
    EXPECT_EQ(edit.m_nMaskReturnMode, 1);
    EXPECT_FALSE(edit.m_bReadOnly);
    EXPECT_TRUE(edit.m_bStartNewRow);
    EXPECT_EQ(edit.m_nSizeColumns, 4);
    EXPECT_EQ(edit.m_strVariable, Numbered("%%EditVar%.2d%%", e + 1));
}

} // namespace

TEST(EditFieldsScreen, ResetMakesThreeControlsPerElementBetweenTheTexts)
{
    CFakeDocument document;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 120);
    EXPECT_EQ(screen.GetScreenTypeName(), "Edit Fields");
    EXPECT_EQ(screen.GetElements().GetCount(), 0);
    // -99 marks an empty slot. 0 could not serve for that, because it is the number of the first
    // element.
    for (int32_t k = 0; k < 32; ++k)
        EXPECT_EQ(screen.GetElements().GetSlot(k), -99);
    // Four navigation buttons, the top text, three controls for each of the 32 elements and the
    // bottom text: 102 in all.
    ASSERT_EQ(screen.GetControls().size(), 4u + 1 + 3 * 32 + 1);

    const auto& top = Control<CVYXCtrlStaticText>(screen, 203);
    EXPECT_EQ(top.GetTabOrder(), 0);
    EXPECT_TRUE(top.IsVisible() && top.IsEnabled());
    EXPECT_FALSE(top.HasMnemonic());
    // The elements take tab orders 1 to 96, so the bottom text comes right after them with 97.
    const auto& bottom = Control<CVYXCtrlStaticText>(screen, 204);
    EXPECT_EQ(bottom.GetTabOrder(), 97);
    EXPECT_TRUE(bottom.IsVisible() && bottom.IsEnabled());
    EXPECT_FALSE(bottom.HasMnemonic());
    EXPECT_EQ(screen.GetControls().back()->GetID(), 204);

    // The first two elements show the step of three between tab orders, and the last one checks
    // the end of the range: 94, 95 and 96 for element 31.
    for (int32_t e : {0, 1, 31}) {
        SCOPED_TRACE(e);
        const auto& label = FieldLabel(screen, e);
        EXPECT_EQ(label.GetTabOrder(), 1 + 3 * e);
        EXPECT_FALSE(label.IsVisible() || label.IsEnabled());
        EXPECT_FALSE(label.m_bIsHeading);
        // Without a message table a text is its message id.
        EXPECT_EQ(label.GetText(), Numbered("IDS_CTRL_STATICTEXT_LABEL_%.2d", e + 1));
        const auto& edit = Edit(screen, e);
        EXPECT_EQ(edit.GetTabOrder(), 2 + 3 * e);
        EXPECT_FALSE(edit.IsVisible() || edit.IsEnabled());
        EXPECT_EQ(edit.GetText(), Numbered("IDS_CTRL_EDIT_%.2d", e + 1));
        EXPECT_EQ(edit.GetMask(), Numbered("IDS_CTRL_EDIT_MASK_%.2d", e + 1));
        ExpectResetEditField(screen, e);
        // Unlike label and edit field, the button is only hidden and not disabled, so showing it
        // is enough to make it usable.
        const auto& button = Browse(screen, e);
        EXPECT_EQ(button.GetTabOrder(), 3 + 3 * e);
        EXPECT_FALSE(button.IsVisible());
        EXPECT_TRUE(button.IsEnabled());
        EXPECT_FALSE(button.m_bFTButton);
        EXPECT_EQ(button.GetText(), Numbered("IDS_CTRL_BUTTON_%.2d", e + 1));

        // The entry names the message ids and the variable of an element; they must agree with
        // what the controls were given above.
        const auto& ids = screen.GetEntry(e);
        EXPECT_EQ(ids.strLabel, Numbered("IDS_CTRL_STATICTEXT_LABEL_%.2d", e + 1));
        EXPECT_EQ(ids.strVariable, Numbered("%%EditVar%.2d%%", e + 1));
        EXPECT_EQ(ids.strPlaceholder, Numbered("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d", e + 1));
    }
    EXPECT_EQ(CVYXScreenEditFields::CreateKind(EScreenMadeFor::New)->m_nType, 120);
}

TEST(EditFieldsScreen, DefaultTexts)
{
    CFakeDocument document;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    CMessageList messages;
    screen.AddDefaultTexts(messages);
    // Seven texts come from the common part of the screen, two are the instructions, and each
    // element adds five: label, edit text, button, mask and placeholder. That makes 169.
    ASSERT_EQ(messages.size(), 7u + 2 + 5 * 32);
    const std::pair<std::string, std::string> expected[] = {
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Please provide the following information: "},
        {"IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", ""},
        {"IDS_CTRL_STATICTEXT_LABEL_01", "Prompt 01:"},
        {"IDS_CTRL_EDIT_01", ""},
        {"IDS_CTRL_BUTTON_01", "..."},
        {"IDS_CTRL_EDIT_MASK_01", ""},
        {"IDS_CTRL_EDIT_MASK_PLACE_HOLDER_01", ""},
        {"IDS_CTRL_STATICTEXT_LABEL_02", "Prompt 02:"},
    };
    // The screen's own texts start at index 7, after the common ones. The list covers both
    // instructions, the whole first group of five and the start of the second.
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(messages[7 + i].m_strID, expected[i].first);
        EXPECT_EQ(messages[7 + i].m_strText, expected[i].second);
    }
    // The last group of five starts with its label, so the fifth entry from the end is the prompt
    // of element 31.
    EXPECT_EQ(messages[messages.size() - 5].m_strText, "Prompt 32:");
}

TEST(EditFieldsScreen, ListOfElementsInUse)
{
    CFakeDocument document;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    // With a table present, the controls can get real texts such as "Prompt 31:" when a field is
    // removed, instead of their message ids.
    AddDefaultTable(screen);
    // Adding from 31 down to 0 puts element 31 - k in slot k, so slot number and element number
    // differ and cannot be mixed up unnoticed.
    for (int32_t e = 0; e < 32; ++e)
        ASSERT_TRUE(screen.AddEditField(31 - e));
    EXPECT_FALSE(screen.AddEditField(40));
    EXPECT_EQ(screen.GetElements().GetCount(), 32);
    EXPECT_TRUE(screen.IsElementInUse(0));
    EXPECT_FALSE(screen.IsElementInUse(40));

    // The designer hides and changes a field; removing it brings back what Reset gave, shown.
    FieldLabel(screen, 30).m_bIsHeading = true;
    Edit(screen, 30).m_nSizeColumns = 2;
    Edit(screen, 30).m_bStartNewRow = false;
    Edit(screen, 30).m_nMode = 2;
    Edit(screen, 30).m_strVariable = "%Other%";
    Browse(screen, 30).SetVisible(true);
    Browse(screen, 30).SetEnabled(false);
    // Element 30 sits in slot 1. The later entries move up by one: 29 goes to slot 1, 0 to slot
    // 30, and slot 31 becomes empty.
    screen.RemoveEditField(30);
    EXPECT_EQ(screen.GetElements().GetCount(), 31);
    EXPECT_EQ(screen.GetElements().GetSlot(0), 31);
    EXPECT_EQ(screen.GetElements().GetSlot(1), 29);
    EXPECT_EQ(screen.GetElements().GetSlot(30), 0);
    EXPECT_EQ(screen.GetElements().GetSlot(31), -99);
    EXPECT_FALSE(screen.IsElementInUse(30));
    EXPECT_EQ(FieldLabel(screen, 30).GetText(), "Prompt 31:");
    EXPECT_FALSE(FieldLabel(screen, 30).m_bIsHeading);
    EXPECT_TRUE(FieldLabel(screen, 30).IsVisible() && FieldLabel(screen, 30).IsEnabled());
    EXPECT_TRUE(Edit(screen, 30).IsVisible() && Edit(screen, 30).IsEnabled());
    ExpectResetEditField(screen, 30);
    EXPECT_EQ(Browse(screen, 30).GetText(), "...");
    EXPECT_FALSE(Browse(screen, 30).IsVisible());
    EXPECT_TRUE(Browse(screen, 30).IsEnabled());

    // Removing an element that is no longer in use must not shift the list or lower the count a
    // second time.
    screen.RemoveEditField(30);
    EXPECT_EQ(screen.GetElements().GetCount(), 31);
    screen.ClearEditFields();
    EXPECT_EQ(screen.GetElements().GetCount(), 31);
    EXPECT_EQ(screen.GetElements().GetSlot(0), -99);
}

TEST(EditFieldsScreen, ListInXmlAndBinaryForms)
{
    CFakeDocument document;
    const CScreenControlKinds kinds;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // The elements are added out of numerical order so that the stored forms show the order of the
    // slots.
    for (int32_t e : {2, 0, 5})
        screen.AddEditField(e);
    // The number in the tag is the slot and the content is the element, so Edit0 holds 2. Only the
    // slots in use are written.
    EXPECT_EQ(KindXml(screen), "<Screen>\r\n<NumEditFields>3</NumEditFields>\r\n<Edit0>2</Edit0>\r\n"
                               "<Edit1>0</Edit1>\r\n<Edit2>5</Edit2>\r\n</Screen>\r\n");
    // Version 1, the count 3, then the elements 2, 0 and 5, each as a little-endian 32-bit number.
    EXPECT_EQ(BytesToHex(KindBytes(screen)), "01000000" "03000000" "02000000" "00000000" "05000000");

    CVYXScreenEditFields fromXml;
    fromXml.SetDocument(&document);
    const std::string xml = ScreenXml(screen);
    ASSERT_TRUE(LoadScreenXml(fromXml, xml));
    EXPECT_EQ(fromXml.GetElements().GetCount(), 3);
    EXPECT_EQ(fromXml.GetElements().GetSlot(2), 5);
    // Saving the loaded screen again must give the same text, which covers the common part as well
    // as the list.
    EXPECT_EQ(ScreenXml(fromXml), xml);

    CVYXScreenEditFields fromBytes;
    fromBytes.SetDocument(&document);
    const std::string bytes = StoreBytes(screen);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(fromBytes.GetElements().GetSlot(0), 2);
    EXPECT_EQ(StoreBytes(fromBytes), bytes);
}

// Saving keeps in the tables only the texts of the elements in use; the screen in memory gets the
// others back with their default texts.
TEST(EditFieldsScreen, SavedTablesHoldOnlyTheElementsInUse)
{
    CFakeDocument document;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // Only element 1 is in use, so the ids ending in 02 must survive the pruning while those of 01
    // and 32 go.
    screen.AddEditField(1);
    CLanguageSelector& texts = screen.GetLanguageSelector();
    // Element 0 is not in use. Its own text lets the end of the test tell a restored default from
    // a text that was merely left alone.
    texts.SetText("IDS_CTRL_STATICTEXT_LABEL_01", "Name:");
    screen.PruneStringIDs();
    const CVYXLanguageFile& table = *screen.m_aLanguageFiles[0];
    for (const char* id : {"IDS_CTRL_STATICTEXT_LABEL_01", "IDS_CTRL_EDIT_01", "IDS_CTRL_BUTTON_01",
                           "IDS_CTRL_EDIT_MASK_01", "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_01",
                           "IDS_CTRL_STATICTEXT_LABEL_32"})
        EXPECT_EQ(table.FindMessage(id), nullptr) << id;
    EXPECT_NE(table.FindMessage("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_02"), nullptr);
    EXPECT_NE(table.FindMessage("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"), nullptr);
    // Pruning discards "Name:" for good: the id returns with the default "Prompt 01:".
    screen.AddStringIDs();
    EXPECT_EQ(texts.GetText("IDS_CTRL_STATICTEXT_LABEL_01"), "Prompt 01:");
    EXPECT_EQ(texts.GetText("IDS_CTRL_BUTTON_32"), "...");
    EXPECT_EQ(texts.GetText("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_32"), "");
}

// A screen read from a file gets the ids its tables lack, in the order and with the texts that
// adding them one by one to the tables as read gives: a long table, a repeated id (the first one
// counts) and an id the file already holds with a text of its own.
TEST(EditFieldsScreen, TablesReadFromAFileGetTheMissingIdsAsAddedOneByOne)
{
    CFakeDocument document;
    const CScreenControlKinds kinds;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    screen.AddEditField(3);
    CMessageList& messages = screen.m_aLanguageFiles[0]->m_aMessages;
    // The extra messages make the table long and mix ids foreign to the screen with its own, so
    // their place in the order is checked too.
    for (int n = 0; n < 40; ++n)
        messages.emplace_back(Numbered("IDS_EXTRA_%.2d", n), "x");
    messages.emplace_back("IDS_EXTRA_03", "second");
    messages.emplace_back("IDS_CTRL_BUTTON_07", "Browse");
    // This table holds just one message of its own, so every element text has to be filled in for
    // it.
    auto german = std::make_unique<CVYXLanguageFile>();
    german->m_Language.m_nPrimary = 7;
    german->m_aMessages.emplace_back("IDS_GERMAN_ONLY", "Feld");
    screen.m_aLanguageFiles.push_back(std::move(german));
    // Saving writes the tables without the unused elements' ids, then adds those back one by one.
    const std::string xml = ScreenXml(screen);

    CVYXScreenEditFields read;
    read.SetDocument(&document);
    ASSERT_TRUE(LoadScreenXml(read, xml));
    ASSERT_EQ(read.m_aLanguageFiles.size(), screen.m_aLanguageFiles.size());
    // Compares table by table and entry by entry, because the order of the messages must match as
    // well as their texts.
    for (size_t t = 0; t < screen.m_aLanguageFiles.size(); ++t) {
        const CMessageList& expected = screen.m_aLanguageFiles[t]->m_aMessages;
        const CMessageList& got = read.m_aLanguageFiles[t]->m_aMessages;
        ASSERT_EQ(got.size(), expected.size()) << t;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].m_strID, expected[i].m_strID) << t << " " << i;
            EXPECT_EQ(got[i].m_strText, expected[i].m_strText) << t << " " << i;
        }
    }
    const CVYXLanguageFile& table = *read.m_aLanguageFiles[0];
    // Makes sure the table really is a long one, with more entries than the 160 element texts
    // alone.
    EXPECT_GT(table.m_aMessages.size(), 160u);
    EXPECT_EQ(table.FindMessage("IDS_EXTRA_03")->m_strText, "x");
    EXPECT_EQ(table.FindMessage("IDS_CTRL_BUTTON_07")->m_strText, "Browse");
    EXPECT_EQ(read.m_aLanguageFiles[1]->FindMessage("IDS_GERMAN_ONLY")->m_strText, "Feld");
    // Its own message plus five ids for each of the 32 elements: 1 + 160.
    EXPECT_EQ(read.m_aLanguageFiles[1]->m_aMessages.size(), 161u);
}

// Counts read from files are kept within the 32 slots; a count the data cannot hold fails.
TEST(EditFieldsScreen, StoredCountsAreClamped)
{
    CFakeDocument document;
    std::string xml = "<Screen><NumEditFields>40</NumEditFields>";
    // The values stay within 0 to 31, so only the count of 40 is out of bounds. Slots past the
    // 32nd are not taken over.
    for (int k = 0; k < 40; ++k)
        xml += "<Edit" + std::to_string(k) + ">" + std::to_string(k % 32) + "</Edit" +
               std::to_string(k) + ">";
    xml += "</Screen>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(xml));
    CVYXScreenEditFields fromXml;
    fromXml.SetDocument(&document);
    // Loads only the part this kind adds, so the small document needs none of the common screen
    // elements.
    fromXml.LoadKindXML(doc);
    EXPECT_EQ(fromXml.GetElements().GetCount(), 32);
    EXPECT_EQ(fromXml.GetElements().GetSlot(31), 31);

    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    // The qualified call writes only the common part of the form. Each case then adds its own
    // tail, as if the kind's block had been stored that way. The inner block ends the archive
    // before the bytes are used.
    std::string base;
    {
        CArchive ar(base);
        screen.CVYXScreenBase::Serialize(ar);
    }
    struct Case {
        const char* label;
        std::string tail;
        bool bOk;
        int32_t nCount;
    };
    // Version 1 and the count 0x28 = 40, followed by forty entries that all name element 7.
    std::string forty = "01000000" "28000000";
    for (int k = 0; k < 40; ++k)
        forty += "07000000";
    // Of forty entries 32 are kept, but all forty are read. ffffffff is -1 and counts as 0. The
    // last count is the largest positive 32-bit number with one entry behind it, so the read fails
    // and the list stays empty.
    const Case cases[] = {
        {"forty stored", forty, true, 32},
        {"negative", "01000000" "ffffffff", true, 0},
        {"more than the data holds", "01000000" "ffffff7f" "07000000", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVYXScreenEditFields read;
        read.SetDocument(&document);
        const std::string bytes = base + HexToBytes(c.tail);
        CArchive ar{std::string_view(bytes)};
        read.Serialize(ar);
        EXPECT_EQ(ar.IsOk(), c.bOk);
        EXPECT_EQ(read.GetElements().GetCount(), c.nCount);
        // Only a successful read must end exactly at the end of the data; the surplus entries have
        // to be consumed too, or whatever followed would be misread.
        if (c.bOk) {
            EXPECT_EQ(ar.GetBytesLeft(), 0u);
        }
    }
}

TEST(EditFieldsScreen, LayoutGivesTextsTabOrdersAndMasks)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    // Element 5 is bound to this variable, since its number in names is 06.
    document.m_SessionVars.SetVar("%EditVar06%", "C:\\Data", 0);
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // Element 5 is added first, so it comes before element 2 in the tab order in spite of its
    // higher number.
    screen.AddEditField(5);
    screen.AddEditField(2);
    CLanguageSelector& texts = screen.GetLanguageSelector();
    // Element 5 has both a text and a variable with a value. The value must win, so this text may
    // not appear.
    texts.SetText("IDS_CTRL_EDIT_06", "unused");
    texts.SetText("IDS_CTRL_EDIT_03", "typed");
    texts.SetText("IDS_CTRL_EDIT_MASK_03", "###-##");
    texts.SetText("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_03", "_");
    texts.SetText("IDS_CTRL_BUTTON_03", "Browse");
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);

    // A variable with a value fills the field; without one the field shows its text.
    EXPECT_EQ(Edit(screen, 5).GetText(), "C:\\Data");
    EXPECT_EQ(Edit(screen, 2).GetText(), "typed");
    EXPECT_EQ(Edit(screen, 2).GetMask(), "###-##");
    EXPECT_EQ(Edit(screen, 2).GetPlaceholder(), "_");
    EXPECT_EQ(Browse(screen, 2).GetText(), "Browse");
    EXPECT_EQ(FieldLabel(screen, 5).GetText(), "Prompt 06:");
    // Slot by slot, label, edit field and button take the next three numbers: 1 to 3 for element
    // 5, 4 to 6 for element 2. Label 211 belongs to an element not in use and keeps the 1 that
    // Reset gave it, and the instructions keep 0 and 97.
    const int32_t tabs[][2] = {{216, 1}, {826, 2}, {126, 3}, {213, 4}, {823, 5}, {123, 6},
                               {211, 1}, {203, 0}, {204, 97}};
    for (const auto& [nID, nTab] : tabs)
        EXPECT_EQ(Control<CVYXCtrlBase>(screen, nID).GetTabOrder(), nTab) << nID;
}

// The fake measurer: 11 pixels a line, 5 a character; "Prompt nn:" one line, "..." 15 wide. The
// control area is (15, 79, 482, 296); the columns are 113 wide and start at 15, 133, 251, 369.
// An edit field is 8 + 2 + 11 = 21 high, a row 11 + 21 + 10 = 42 with its gap.
TEST(EditFieldsScreen, LayoutPlacesTheFieldsOnTheGrid)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    const std::string longCaption(40, 'x');
    // What goes into one field and the three rectangles expected from it. nSpan is the number of
    // grid columns, and bButton says whether the browse button is shown.
    struct Field {
        int32_t nElement;
        int32_t nSpan;
        bool bNewRow;
        bool bButton;
        std::string caption;
        std::string label;
        CRect rcLabel, rcEdit, rcButton;
    };
    struct Case {
        const char* label;
        std::vector<Field> fields;
        int32_t nRowsHeight;
    };
    // The top text ends at 90, and 5 pixels further, at 95, the first row begins. Its label ends
    // at 106, the field runs from 111 to 132 and the next row starts at 95 + 42 = 137. Two columns
    // are 2 * 113 + 5 = 231 wide, from 15 to 246. A hidden button still gets its rectangle but
    // takes no width from the field. For the long caption, half of 113 is 56, less 5 is 51: the
    // button runs from 77 to 128 and the field ends at 72.
    const Case cases[] = {
        {"full-width fields take a row each",
         {{5, 4, true, false, "...", "Prompt", {15, 95, 482, 106}, {15, 111, 482, 132},
           {445, 110, 482, 133}},
          {2, 4, true, false, "...", "Prompt", {15, 137, 482, 148}, {15, 153, 482, 174},
           {445, 152, 482, 175}}},
         84},
        // The third label has two lines but ends above the row's fields like the others.
        {"four quarter fields share a row",
         {{0, 1, true, false, "...", "Prompt", {15, 95, 128, 106}, {15, 111, 128, 132},
           {91, 110, 128, 133}},
          {1, 1, false, false, "...", "Prompt", {133, 95, 246, 106}, {133, 111, 246, 132},
           {209, 110, 246, 133}},
          {2, 1, false, false, "...", "Two\r\nlines", {251, 95, 364, 106}, {251, 111, 364, 132},
           {327, 110, 364, 133}},
          {3, 1, false, false, "...", "Prompt", {369, 95, 482, 106}, {369, 111, 482, 132},
           {445, 110, 482, 133}}},
         42},
        {"a new row although columns are left",
         {{0, 2, true, false, "...", "Prompt", {15, 95, 246, 106}, {15, 111, 246, 132},
           {209, 110, 246, 133}},
          {1, 2, true, false, "...", "Prompt", {15, 137, 246, 148}, {15, 153, 246, 174},
           {209, 152, 246, 175}}},
         84},
        {"two halves share a row",
         {{0, 2, true, false, "...", "Prompt", {15, 95, 246, 106}, {15, 111, 246, 132},
           {209, 110, 246, 133}},
          {1, 2, false, false, "...", "Prompt", {251, 95, 482, 106}, {251, 111, 482, 132},
           {445, 110, 482, 133}}},
         42},
        // A shown button narrows its field; a long caption gets at most half the field - 5.
        {"browse buttons",
         {{0, 4, true, true, "...", "Prompt", {15, 95, 482, 106}, {15, 111, 440, 132},
           {445, 110, 482, 133}},
          {1, 1, true, true, longCaption, "Prompt", {15, 137, 128, 148}, {15, 153, 72, 174},
           {77, 152, 128, 175}},
          {2, 3, false, false, "...", "Prompt", {133, 137, 482, 148}, {133, 153, 482, 174},
           {445, 152, 482, 175}}},
         84},
        // Sizes outside 1 to 4 count as the nearest: 0 as one column, 9 as the rest of the row.
        {"sizes outside the grid",
         {{0, 0, true, false, "...", "Prompt", {15, 95, 128, 106}, {15, 111, 128, 132},
           {91, 110, 128, 133}},
          {1, 9, false, false, "...", "Prompt", {133, 95, 482, 106}, {133, 111, 482, 132},
           {445, 110, 482, 133}}},
         42},
    };
    // A fresh screen for each case keeps the slots in the order of the case's fields, which is
    // also the order on the grid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVYXScreenEditFields screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        for (const Field& field : c.fields) {
            const int32_t e = field.nElement;
            screen.AddEditField(e);
            Edit(screen, e).m_nSizeColumns = field.nSpan;
            Edit(screen, e).m_bStartNewRow = field.bNewRow;
            Browse(screen, e).SetVisible(field.bButton);
            screen.GetLanguageSelector().SetText(Numbered("IDS_CTRL_BUTTON_%.2d", e + 1),
                                                 field.caption);
            screen.GetLanguageSelector().SetText(
                Numbered("IDS_CTRL_STATICTEXT_LABEL_%.2d", e + 1), field.label);
        }
        CFakeScreenHost host;
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        // Counts whole rows with their gaps: 42 for one row and 84 for two, however many fields
        // share a row.
        EXPECT_EQ(screen.GetRowsHeight(&host), c.nRowsHeight);
        EXPECT_EQ(RectOf(screen, 203), (CRect{15, 79, 482, 90}));
        // The bottom text is empty, so it gets no height and lies on the lower edge of the control
        // area.
        EXPECT_EQ(RectOf(screen, 204), (CRect{15, 296, 482, 296}));
        for (const Field& field : c.fields) {
            SCOPED_TRACE(field.nElement);
            EXPECT_EQ(FieldLabel(screen, field.nElement).GetRect(), field.rcLabel);
            EXPECT_EQ(Edit(screen, field.nElement).GetRect(), field.rcEdit);
            EXPECT_EQ(Browse(screen, field.nElement).GetRect(), field.rcButton);
        }
    }
    // Without a host nothing can be measured, so the height is 0 even though a field is in use.
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    screen.AddEditField(0);
    EXPECT_EQ(screen.GetRowsHeight(nullptr), 0);
}

TEST(EditFieldsScreen, FieldsBelowTheAreaAreHiddenAndSoIsTheBottomText)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // Reset leaves labels and edit fields hidden. They are shown first, so that a hidden one at
    // the end is the work of Layout.
    for (int32_t e = 0; e < 6; ++e) {
        screen.AddEditField(e);
        FieldLabel(screen, e).SetVisible(true);
        Edit(screen, e).SetVisible(true);
    }
    CFakeScreenHost host;
    // Control area (15, 79, 482, 289). Six rows need 252 pixels: the top text gives up its
    // height; the fifth field ends on the area's bottom edge and still fits.
    screen.Layout(&host, true, {0, 0, 497, 355}, 0);
    // The area is 289 - 79 = 210 high, exactly five rows of 42. With the top text at no height,
    // the first label starts at 84 and its field at 100.
    EXPECT_EQ(RectOf(screen, 203), (CRect{15, 79, 482, 79}));
    for (int32_t e = 0; e < 5; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Edit(screen, e).GetRect(), (CRect{15, 100 + 42 * e, 482, 121 + 42 * e}));
        EXPECT_TRUE(Edit(screen, e).IsVisible());
        EXPECT_TRUE(FieldLabel(screen, e).IsVisible());
    }
    // The sixth field ends at 331, past the area's edge at 289. It still gets its rectangle, but
    // it is hidden together with its label.
    EXPECT_EQ(Edit(screen, 5).GetRect(), (CRect{15, 310, 482, 331}));
    EXPECT_FALSE(Edit(screen, 5).IsVisible());
    EXPECT_FALSE(FieldLabel(screen, 5).IsVisible());
    EXPECT_FALSE(Control<CVYXCtrlStaticText>(screen, 204).IsVisible());
}

TEST(EditFieldsScreen, WithNoFieldShownTheFirstLabelTakesTheArea)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    CVYXScreenEditFields screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    screen.AddEditField(3);
    // Shown beforehand, so that the check for a hidden field below has something to prove.
    Edit(screen, 3).SetVisible(true);
    CFakeScreenHost host;
    // Control area (15, 79, 482, 99): the field ends at 121.
    screen.Layout(&host, true, {0, 0, 497, 165}, 0);
    EXPECT_FALSE(Edit(screen, 3).IsVisible());
    // With the only field hidden, the top text has its line back. The label starts 5 pixels below
    // it and is cut at the area's edge, 99, where a full line would reach 106.
    EXPECT_EQ(RectOf(screen, 203), (CRect{15, 79, 482, 90}));
    EXPECT_EQ(FieldLabel(screen, 3).GetRect(), (CRect{15, 95, 482, 99}));
    EXPECT_TRUE(FieldLabel(screen, 3).IsVisible());
    EXPECT_FALSE(Control<CVYXCtrlStaticText>(screen, 204).IsVisible());
}

TEST(EditFieldsScreen, BottomTextPlacement)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    // Thirty lines need 330 pixels, more than the whole area of 217, so the text must be cut to
    // the room that is left.
    std::string thirtyLines = "1";
    for (int i = 2; i <= 30; ++i)
        thirtyLines += "\r\n" + std::to_string(i);
    struct Case {
        const char* label;
        int32_t nFields;
        std::string bottom;
        CRect rcBottom;
    };
    // A single line sits on the lower edge: 296 - 11 = 285. A text that is too tall starts no
    // higher than 5 pixels below the top text, at 95, or after the rows of two fields, at 95 + 84
    // = 179.
    const Case cases[] = {
        {"no fields: at the area's bottom", 0, "Bottom", {15, 285, 482, 296}},
        {"no fields: never above the top text", 0, thirtyLines, {15, 95, 482, 296}},
        {"below the last field", 2, thirtyLines, {15, 179, 482, 296}},
        {"fields leave room", 2, "Bottom", {15, 285, 482, 296}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVYXScreenEditFields screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        for (int32_t e = 0; e < c.nFields; ++e)
            screen.AddEditField(e);
        screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", c.bottom);
        CFakeScreenHost host;
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        EXPECT_EQ(RectOf(screen, 204), c.rcBottom);
        EXPECT_TRUE(Control<CVYXCtrlStaticText>(screen, 204).IsVisible());
    }
}

TEST(EditFieldsScreen, LayoutStopsWithoutAnInstructionText)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    for (int32_t nMissing : {203, 204}) {
        SCOPED_TRACE(nMissing);
        CVYXScreenEditFields screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        screen.AddEditField(3);
        // Takes one instruction text out of the list after everything else is set up, so its
        // absence is the only reason for Layout to stop.
        std::erase_if(screen.GetControls(),
                      [nMissing](const auto& control) { return control->GetID() == nMissing; });
        CFakeScreenHost host;
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        // Neither texts nor tab orders nor rectangles: what Reset gave stays.
        EXPECT_EQ(Edit(screen, 3).GetRect(), CRect{});
        // 1 + 3 * 3 = 10 is Reset's number; a finished layout would have given 1 to the label of
        // the only element in use. The text is still the message id, because Reset ran before the
        // table was added.
        EXPECT_EQ(FieldLabel(screen, 3).GetTabOrder(), 10);
        EXPECT_EQ(FieldLabel(screen, 3).GetText(), "IDS_CTRL_STATICTEXT_LABEL_04");
    }
}
