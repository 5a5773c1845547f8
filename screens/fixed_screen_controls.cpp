/*
 * Makes the controls of fixed screens and fills them with text in the screen's language. A message
 * id goes through Text, which looks it up and expands its variables, before a control receives it.
 * The makers return controls that the caller owns and still has to place. TextHeight and Across
 * serve that later step, one measuring and the other turning 64-bit positions into a rectangle.
 */
#include "screens/fixed_screen_controls.h"

#include "screens/text_measurer.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_ctrl_static_text.h"

std::string CFixedScreenControls::Text(CVYXScreenBase& screen, std::string_view messageID)
{
    // The lookup comes first because the translated text may itself contain variables.
    return screen.ExpandVariables(screen.GetLanguageSelector().GetText(messageID));
}

// The text is fixed at this call; after a change of language the control needs a new SetText.
std::unique_ptr<CVYXCtrlStaticText> CFixedScreenControls::MakeStaticText(
    CVYXScreenBase& screen, int32_t nID, std::string_view messageID, int32_t nTabOrder,
    bool bMnemonic, bool bHeading)
{
    auto control = std::make_unique<CVYXCtrlStaticText>();
    control->SetID(nID);
    control->SetText(Text(screen, messageID));
    control->SetVisible(true);
    control->SetEnabled(true);
    control->m_bIsHeading = bHeading;
    control->SetMnemonic(bMnemonic);
    control->SetTabOrder(nTabOrder);
    return control;
}

std::unique_ptr<CVYXCtrlScrollingText> CFixedScreenControls::MakeReadOnlyText(
    CVYXScreenBase& screen, int32_t nID, std::string_view messageID, int32_t nTabOrder)
{
    auto control = std::make_unique<CVYXCtrlScrollingText>();
    control->SetID(nID);
    control->SetText(Text(screen, messageID));
    control->SetVisible(true);
    control->SetEnabled(true);
    control->m_nTextAlign = kTextAlignLeft;
    control->m_bVertScroll = true;
    control->m_bHorizScroll = false;
    control->m_bRTLReadingOrder = false;
    control->m_nStyle = 1;
    control->m_bReadOnly = true;
    control->SetTabOrder(nTabOrder);
    return control;
}

std::unique_ptr<CVYXCtrlRadioButton> CFixedScreenControls::MakeRadioButton(
    CVYXScreenBase& screen, int32_t nID, std::string_view messageID, bool bGroup,
    int32_t nStartID, int32_t nEndID, int32_t nTabOrder)
{
    auto control = std::make_unique<CVYXCtrlRadioButton>();
    control->SetID(nID);
    control->SetText(Text(screen, messageID));
    control->SetVisible(true);
    control->SetEnabled(true);
    control->m_bGroup = bGroup;
    // The start and end IDs are stored as given, with no check that nID lies between them.
    control->m_nStartID = nStartID;
    control->m_nEndID = nEndID;
    control->SetTabOrder(nTabOrder);
    return control;
}

int64_t CFixedScreenControls::TextHeight(const CQMFont& font, const CRect& area,
                                         std::string_view text)
{
    // The 64-bit result lets a layout add several heights without overflow and narrow once in
    // Across; -1 must be checked for before it enters such a sum.
    return CTextMeasurer().GetTextHeight(font, area, text, 0);
}

void CFixedScreenControls::ShowTextFile(CVYXScreenBase& screen, CVYXCtrlScrollingText& control,
                                        std::string_view fileMessageID, bool bExpandVariables)
{
    // The control keeps the expanded path even when reading fails, and the error message below
    // names it.
    control.m_strFilePath = Text(screen, fileMessageID);
    std::string content;
    const int nResult = CVYXCtrlScrollingText::ReadTextFile(control.m_strFilePath, content, screen.GetDocument());
    if (nResult != kReadTextFileOk) {
        // The error text takes the place of the content, so a failed read is visible on the
        // screen.
        control.SetText(CVYXCtrlScrollingText::FileErrorText(nResult, control.m_strFilePath));
        return;
    }
    control.SetText(bExpandVariables ? screen.ExpandVariables(content) : content);
}

CRect CFixedScreenControls::Across(const CRect& area, int64_t top, int64_t bottom)
{
    // The area's own top and bottom play no part: an area from 10 to 200 with top 20 and bottom 45
    // gives {10, 20, 200, 45}.
    return {area.left, static_cast<int32_t>(top), area.right, static_cast<int32_t>(bottom)};
}
