/*
 * Checks the license screen: a read-only scrolling text above an agree button (602) and a
 * do-not-agree button (603). The choice lives in m_nChecked, which Layout turns into the checked
 * state of the two buttons and DestroyWindows reads back from their windows, so it survives
 * closing and reopening the screen. The same value is written to and read from the XML and binary
 * forms. The fixture prepares a screen with a document and default texts; its tests change the
 * state first and then lay the screen out.
 */
#include "screens/vyx_screen_license_agreement.h"

#include "fake_document.h"
#include "fake_text_measurer.h"
#include "fixed_screen_test_support.h"
#include "list_progress_radio_fakes.h"

#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"

#include <gtest/gtest.h>

namespace {

// The cast checks the control's class as well as its id, so a control of another kind under that
// id is reported too.
CVYXCtrlRadioButton& AgreementRadio(CVYXScreenBase& screen, int32_t nID)
{
    auto* radio = dynamic_cast<CVYXCtrlRadioButton*>(screen.FindControlByID(nID));
    EXPECT_NE(radio, nullptr) << nID;
    return *radio;
}

CVYXCtrlScrollingText& Agreement(CVYXScreenBase& screen)
{
    auto* text = dynamic_cast<CVYXCtrlScrollingText*>(screen.FindControlByID(400));
    EXPECT_NE(text, nullptr);
    return *text;
}

// m_Screen is declared last and therefore destroyed first, while the document and the host it was
// given still exist. Keep that order when adding members.
class LicenseAgreementLayout : public ::testing::Test {
protected:
    LicenseAgreementLayout()
    {
        m_Screen.SetDocument(&m_Document);
        // With a value set for %ProductName%, the file test can tell text that was left alone from
        // text that was expanded.
        m_Document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 0);
        AddDefaultTable(m_Screen);
    }

    void Lay() { m_Screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0); }

    CFakeDocument m_Document;
    CFakeTextMeasurer m_Measurer;
    CFakeCtrlHost m_Host;
    CVYXScreenLicenseAgreement m_Screen;
};

} // namespace

TEST(LicenseAgreementScreen, ResetMakesTheTextAndTheTwoButtons)
{
    CFakeDocument document;
    CVYXScreenLicenseAgreement screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 125);
    EXPECT_EQ(screen.GetScreenTypeName(), "License Agreement");
    EXPECT_EQ(screen.m_nChecked, 0);
    ASSERT_EQ(screen.GetControls().size(), 7u);
    EXPECT_EQ(screen.GetControls()[4]->GetID(), 400);
    EXPECT_EQ(screen.GetControls()[5]->GetID(), 602);
    EXPECT_EQ(screen.GetControls()[6]->GetID(), 603);
    CVYXCtrlScrollingText& text = Agreement(screen);
    EXPECT_TRUE(text.m_bReadOnly);
    EXPECT_TRUE(text.m_bVertScroll);
    EXPECT_FALSE(text.m_bHorizScroll);
    EXPECT_EQ(text.m_nStyle, 1);
    EXPECT_EQ(text.GetTabOrder(), 1);
    struct Expected {
        int32_t nID;
        bool bGroup;
        int32_t nTabOrder;
    };
    // Both buttons name the same range, 602 to 603, but only the first one opens the group. Tab
    // orders 2 and 3 follow the text's 1.
    for (const Expected& e : {Expected{602, true, 2}, Expected{603, false, 3}}) {
        CVYXCtrlRadioButton& radio = AgreementRadio(screen, e.nID);
        EXPECT_TRUE(radio.IsVisible());
        EXPECT_TRUE(radio.IsEnabled());
        EXPECT_EQ(radio.m_bGroup, e.bGroup);
        EXPECT_EQ(radio.m_nStartID, 602);
        EXPECT_EQ(radio.m_nEndID, 603);
        EXPECT_EQ(radio.GetTabOrder(), e.nTabOrder);
    }

    // Reset leaves the choice alone.
    screen.m_nChecked = 1;
    screen.Reset();
    EXPECT_EQ(screen.m_nChecked, 1);

    CMessageList messages;
    screen.AddDefaultTexts(messages);
    const std::pair<const char*, const char*> kinds[] = {
        {"IDS_CTRL_SCROLLTEXT_BODY", "Insert your license agreement text here..."},
        {"IDS_CTRL_SCROLLTEXT_FILE", ""},
        {"IDS_CTRL_RADIOBTN_AGREE", "I agree to the terms of this license agreement"},
        {"IDS_CTRL_RADIOBTN_DISAGREE", "I do not agree to the terms of this license agreement"},
    };
    ASSERT_EQ(messages.size(), 7u + std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(messages[7 + i].m_strID, kinds[i].first);
        EXPECT_EQ(messages[7 + i].m_strText, kinds[i].second);
    }
}

TEST(LicenseAgreementScreen, CheckedTravelsThroughBothForms)
{
    const CFixedControlKinds kinds;
    CFakeDocument document;
    CVYXScreenLicenseAgreement screen;
    screen.SetDocument(&document);
    screen.m_strName = "License";
    // Neither 0 nor 1, and negative: the stored forms must carry the number as it is, sign
    // included, without reducing it to a yes or no.
    screen.m_nChecked = -2;
    AddDefaultTable(screen);
    std::string base;
    {
        // The qualified call writes the base part alone, and the block ends the archive before the
        // result is used. The full form must be exactly these bytes followed by the screen's own
        // eight.
        CArchive ar(base);
        screen.CVYXScreenBase::Serialize(ar);
    }
    const std::string bytes = StoreBytes(screen);
    // The choice is a 32-bit little-endian number at the very end: -2 is FFFFFFFE, stored as fe ff
    // ff ff.
    EXPECT_EQ(bytes, base + HexToBytes("01000000 feffffff"));
    CVYXScreenLicenseAgreement fromBytes;
    fromBytes.SetDocument(&document);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(fromBytes.m_nChecked, -2);
    EXPECT_EQ(StoreBytes(fromBytes), bytes);

    EXPECT_EQ(KindXml(screen), "<Screen>\r\n<Checked>-2</Checked>\r\n</Screen>\r\n");
    const std::string xml = ScreenXml(screen);
    CVYXScreenLicenseAgreement fromXml;
    fromXml.SetDocument(&document);
    ASSERT_TRUE(LoadScreenXml(fromXml, xml));
    EXPECT_EQ(fromXml.m_nChecked, -2);
    EXPECT_EQ(ScreenXml(fromXml), xml);

    // "Checked" is found among other elements; without it the value stays.
    EXPECT_TRUE(LoadKindXml(fromXml, "<Screen>\r\n<Name>x</Name>\r\n<Checked>1</Checked>\r\n"
                                     "</Screen>\r\n"));
    EXPECT_EQ(fromXml.m_nChecked, 1);
    EXPECT_TRUE(LoadKindXml(fromXml, "<Screen>\r\n<Other>0</Other>\r\n</Screen>\r\n"));
    // The 1 from the previous load is still there, so a missing element does not bring back the
    // initial 0.
    EXPECT_EQ(fromXml.m_nChecked, 1);
}

TEST(LicenseAgreementScreen, ShortBinaryFormFailsTheArchive)
{
    CFakeDocument document;
    CVYXScreenLicenseAgreement screen;
    screen.SetDocument(&document);
    std::string bytes = StoreBytes(screen);
    // The form ends with the four bytes of the choice, so dropping two cuts that number in half.
    // The load has to report failure instead of accepting a partial value.
    bytes.resize(bytes.size() - 2);
    CVYXScreenLicenseAgreement read;
    read.SetDocument(&document);
    EXPECT_FALSE(LoadBytes(read, bytes));
}

// The radio buttons' font is 11 high: r = 11 + 2. The control area is (15, 79, 482, 296).
TEST_F(LicenseAgreementLayout, ButtonsSitBelowTheText)
{
    // The places follow from the bottom upwards. The lower button is 13 high and ends at 301, so
    // it starts at 288; 5 pixels above it the other one runs from 270 to 283; the text gets what
    // remains, down to 270 - 5 = 265.
    Lay();
    EXPECT_EQ(AgreementRadio(m_Screen, 603).GetRect(), (CRect{15, 288, 482, 301}));
    EXPECT_EQ(AgreementRadio(m_Screen, 602).GetRect(), (CRect{15, 270, 482, 283}));
    EXPECT_EQ(Agreement(m_Screen).GetRect(), (CRect{15, 79, 482, 265}));
    EXPECT_EQ(AgreementRadio(m_Screen, 602).GetText(),
              "I agree to the terms of this license agreement");
    EXPECT_EQ(Agreement(m_Screen).GetText(), "Insert your license agreement text here...");
}

TEST_F(LicenseAgreementLayout, CheckedChoosesTheButton)
{
    // Only 0 means agree; 1, 7 and -1 all select the other button. One screen is used throughout,
    // so going from 0 to 1 also shows that the earlier button is unchecked again.
    for (int32_t nChecked : {0, 1, 7, -1}) {
        SCOPED_TRACE(nChecked);
        m_Screen.m_nChecked = nChecked;
        Lay();
        EXPECT_EQ(AgreementRadio(m_Screen, 602).GetChecked(), nChecked == 0 ? 1 : 0);
        EXPECT_EQ(AgreementRadio(m_Screen, 603).GetChecked(), nChecked == 0 ? 0 : 1);
    }
}

TEST_F(LicenseAgreementLayout, ClosingTheScreenKeepsTheChoice)
{
    Lay();
    CVYXCtrlRadioButton& agree = AgreementRadio(m_Screen, 602);
    CVYXCtrlRadioButton& disagree = AgreementRadio(m_Screen, 603);
    ASSERT_TRUE(agree.Create(&m_Host, &m_Screen, {}, {}));
    // The host remembers only the radio window made last, so each pointer has to be taken before
    // the next Create.
    auto* agreeWindow = m_Host.m_pRadioWindow;
    ASSERT_TRUE(disagree.Create(&m_Host, &m_Screen, {}, {}));
    auto* disagreeWindow = m_Host.m_pRadioWindow;
    // The person clicks the do-not-agree button.
    agreeWindow->m_nCheck = 0;
    disagreeWindow->m_nCheck = 1;
    // The choice must be read while the windows still exist. Here the agree window is unchecked,
    // which turns m_nChecked from 0 into 1.
    m_Screen.DestroyWindows();
    EXPECT_EQ(m_Screen.m_nChecked, 1);
    EXPECT_EQ(agree.GetWindow(), nullptr);
    Lay();
    EXPECT_EQ(disagree.GetChecked(), 1);
    EXPECT_EQ(agree.GetChecked(), 0);

    // Without the agree button the choice stays and the windows still go.
    ASSERT_TRUE(disagree.Create(&m_Host, &m_Screen, {}, {}));
    std::erase_if(m_Screen.GetControls(), [](const auto& c) { return c->GetID() == 602; });
    // The remaining button was last checked, so 0 is the value that would change if DestroyWindows
    // took the choice from that button alone.
    m_Screen.m_nChecked = 0;
    m_Screen.DestroyWindows();
    EXPECT_EQ(m_Screen.m_nChecked, 0);
    EXPECT_EQ(disagree.GetWindow(), nullptr);
}

TEST_F(LicenseAgreementLayout, FileContentIsShownAsItStands)
{
    CScratchFolder folder;
    const std::string path = folder.Write("license.txt", "%ProductName% license\r\nTerms");
    m_Screen.GetLanguageSelector().SetText("IDS_CTRL_SCROLLTEXT_FILE", path);
    // With 0 here the text is taken from the file named by the FILE message instead of from the
    // BODY message.
    Agreement(m_Screen).m_nSpecifyType = 0;
    Lay();
    EXPECT_EQ(Agreement(m_Screen).GetText(), "%ProductName% license\r\nTerms");

    const std::string missing = folder.PathOf("gone.txt");
    m_Screen.GetLanguageSelector().SetText("IDS_CTRL_SCROLLTEXT_FILE", missing);
    // The file is looked up again on each layout: the text of the first file must give way to the
    // error message, which contains the full path.
    Lay();
    EXPECT_EQ(Agreement(m_Screen).GetText(),
              "Error: The specified file: '" + missing + "' could not be found.");
}

TEST_F(LicenseAgreementLayout, WithoutAParentTheButtonsAreCheckedButNotPlaced)
{
    m_Screen.m_nChecked = 1;
    // The checked state does not depend on a parent, but placing does, so all rectangles stay
    // empty.
    m_Screen.Layout(nullptr, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(AgreementRadio(m_Screen, 603).GetChecked(), 1);
    EXPECT_EQ(AgreementRadio(m_Screen, 603).GetRect(), CRect{});
    EXPECT_EQ(Agreement(m_Screen).GetRect(), CRect{});
}
