// The live preview's keys, on a screen whose control windows are fakes: Enter clicks the default
// button and goes on, Ctrl+A selects the focused edit field's text, Esc and the close box run
// "On Cancel" without closing, and Alt with a key asks the controls in list order.
#include "designer/screen_preview_keys.h"

#include "screens/screen_tab_order.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_screen_static_text.h"
#include "tests/screens/input_control_fakes.h"

#include <gtest/gtest.h>

namespace {

// A Static Text screen that records the titles its events are handed to the hook with.
class CRecordingScreen final : public CVYXScreenStaticText {
public:
    void RunEventScript(const std::string& title, const std::string&, const std::string&) override
    {
        m_aTitles.push_back(title);
    }
    std::vector<std::string> m_aTitles;
};

using EAfter = CScreenPreviewKeys::EAfter;

class ScreenPreviewKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Screen.m_strName = "Welcome";
        auto edit = std::make_unique<CVYXCtrlEditField>();
        edit->SetID(821);
        m_pEdit = edit.get();
        m_Screen.GetControls().push_back(std::move(edit));
        m_Screen.Layout(&m_Host, false, m_Host.GetClientRect(), 0);
        CScreenTabOrder::CreateControlWindows(m_Screen, &m_Host, {}, {});
    }
    CFakeButtonWindow& ButtonWindow(int32_t nID)
    {
        return *static_cast<CFakeButtonWindow*>(m_Screen.FindControlByID(nID)->GetWindow());
    }
    EAfter Press(int nKey, bool bCtrl = false, bool bAlt = false, ICtrlWindow* focused = nullptr)
    {
        return CScreenPreviewKeys::OnKeyDown(m_Screen, {nKey, bCtrl, bAlt}, focused);
    }

    CFakeHost m_Host;
    CRecordingScreen m_Screen;
    CVYXCtrlEditField* m_pEdit = nullptr;
};

} // namespace

TEST_F(ScreenPreviewKeysTest, EnterClicksTheDefaultButtonAndGoesOn)
{
    struct Case {
        int32_t nDefault; // 0: none
        int32_t nClicked;
    };
    const Case cases[] = {{kCtrlIDNext, kCtrlIDNext}, {kCtrlIDBack, kCtrlIDBack}, {0, 0}};
    for (const Case& c : cases) {
        for (int32_t nID : {kCtrlIDNext, kCtrlIDBack, kCtrlIDCancel, kCtrlIDHelp}) {
            ButtonWindow(nID).m_bDefault = nID == c.nDefault;
            ButtonWindow(nID).m_aCalls.clear();
        }
        EXPECT_EQ(Press(SPreviewKey::kReturn), EAfter::PassOn);
        for (int32_t nID : {kCtrlIDNext, kCtrlIDBack, kCtrlIDCancel, kCtrlIDHelp})
            EXPECT_EQ(ButtonWindow(nID).Called("PostClick"), nID == c.nClicked) << nID;
    }
    EXPECT_TRUE(m_Screen.m_aTitles.empty());
}

TEST_F(ScreenPreviewKeysTest, CtrlASelectsTheFocusedEditFieldsText)
{
    ICtrlWindow* edit = m_pEdit->GetWindow();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Press('A', true, false, edit), EAfter::Taken);
    EXPECT_TRUE(static_cast<CFakeEditWindow*>(edit)->Called("SetSel 0 -1 scroll"));
    // Elsewhere the key is swallowed and nothing is selected.
    EXPECT_EQ(Press('A', true, false, &ButtonWindow(kCtrlIDNext)), EAfter::Taken);
    EXPECT_EQ(Press('A', true), EAfter::Taken);
    EXPECT_EQ(Press('A'), EAfter::PassOn);
}

TEST_F(ScreenPreviewKeysTest, EscAndTheCloseBoxRunOnCancelAndEscEndsThePreview)
{
    EXPECT_EQ(Press(SPreviewKey::kEscape), EAfter::End);
    CScreenPreviewKeys::OnClose(m_Screen);
    EXPECT_EQ(m_Screen.m_aTitles,
              (std::vector<std::string>{"Welcome > On Cancel", "Welcome > On Cancel"}));
    EXPECT_EQ(m_Host.m_Buttons.aHistory.size(), 0u);

    // A screen without the event hands nothing on.
    m_Screen.KeepEvents({"On Next"});
    m_Screen.m_aTitles.clear();
    EXPECT_EQ(Press(SPreviewKey::kEscape), EAfter::End);
    EXPECT_TRUE(m_Screen.m_aTitles.empty());
}

TEST_F(ScreenPreviewKeysTest, AltAsksTheControlsForTheirMnemonicInListOrder)
{
    m_Screen.FindControlByID(kCtrlIDNext)->SetText("&Go");
    m_Screen.FindControlByID(kCtrlIDBack)->SetText("&Go back");
    EXPECT_EQ(Press('G', false, true), EAfter::Taken);
    // The first of the two in the control list takes it.
    CVYXCtrlBase* first = nullptr;
    for (const auto& control : m_Screen.GetControls())
        if (!first && (control->GetID() == kCtrlIDNext || control->GetID() == kCtrlIDBack))
            first = control.get();
    ASSERT_NE(first, nullptr);
    const int32_t other = first->GetID() == kCtrlIDNext ? kCtrlIDBack : kCtrlIDNext;
    EXPECT_TRUE(ButtonWindow(first->GetID()).Called("PostClick"));
    EXPECT_FALSE(ButtonWindow(other).Called("PostClick"));

    EXPECT_EQ(Press('Z', false, true), EAfter::PassOn);
    EXPECT_EQ(Press(0x133 /* a key beyond ASCII */, false, true), EAfter::PassOn);
    // Without Alt the letter is only typed.
    EXPECT_EQ(Press('G'), EAfter::PassOn);
}
