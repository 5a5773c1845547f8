/*
 * Shows a license text above two radio buttons and keeps the user's answer in m_nChecked. The
 * archive and XML methods store that field, Layout turns it into the two check states, and
 * DestroyWindows reads it back from the agree button before the windows go. Reset builds the
 * controls but leaves the answer, so a choice kept from an earlier showing comes back at the next
 * Layout.
 */
#include "screens/vyx_screen_license_agreement.h"

#include "foundation/archive.h"
#include "foundation/xml_values.h"
#include "screens/fixed_screen_controls.h"
#include "screens/screen_host.h"
#include "screens/screen_loader.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"

#include <algorithm>

RV_IMPLEMENT_SERIAL(CVYXScreenLicenseAgreement)

namespace {

constexpr int32_t kTextID = 400;
constexpr const char* kTextMessageID = "IDS_CTRL_SCROLLTEXT_BODY";
constexpr const char* kLicenseFileMessageID = "IDS_CTRL_SCROLLTEXT_FILE";
constexpr const char* kAgreeMessageID = "IDS_CTRL_RADIOBTN_AGREE";
constexpr const char* kDisagreeMessageID = "IDS_CTRL_RADIOBTN_DISAGREE";
constexpr int64_t kLicenseMargin = 5;

} // namespace

bool CVYXScreenLicenseAgreement::RegisterKind()
{
    // The loader gets a maker, not a screen: each call builds a new screen for the purpose in
    // madeFor and hands over its ownership.
    return CScreenLoader::RegisterKind(
        kScreenLicenseAgreement, [](EScreenMadeFor madeFor) { return std::make_unique<CVYXScreenLicenseAgreement>(madeFor); });
}

// Checked is set before Reset, which leaves it alone.
CVYXScreenLicenseAgreement::CVYXScreenLicenseAgreement(EScreenMadeFor madeFor) : CVYXScreenNavigateBtnsBase(ResetByDerived{madeFor})
{
    CVYXScreenLicenseAgreement::Reset();
}

void CVYXScreenLicenseAgreement::Serialize(CArchive& ar)
{
    CVYXScreenBase::Serialize(ar);
    ar.ExchangeVersion(1);
    ar.Exchange(m_nChecked);
}

void CVYXScreenLicenseAgreement::Reset()
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_nType = kScreenLicenseAgreement;
    if (!WithDefaultParts())
        return;
    m_aControls.push_back(
        CFixedScreenControls::MakeReadOnlyText(*this, kTextID, kTextMessageID, 1));
    m_aControls.push_back(CFixedScreenControls::MakeRadioButton(
        *this, kAgreeID, kAgreeMessageID, true, kAgreeID, kDisagreeID, 2));
    m_aControls.push_back(CFixedScreenControls::MakeRadioButton(
        *this, kDisagreeID, kDisagreeMessageID, false, kAgreeID, kDisagreeID, 3));
}

void CVYXScreenLicenseAgreement::AddDefaultTexts(CMessageList& messages)
{
    CVYXScreenNavigateBtnsBase::AddDefaultTexts(messages);
    SetMessageText(messages, kTextMessageID, "Insert your license agreement text here...");
    SetMessageText(messages, kLicenseFileMessageID, "");
    SetMessageText(messages, kAgreeMessageID, "I agree to the terms of this license agreement");
    SetMessageText(messages, kDisagreeMessageID,
                   "I do not agree to the terms of this license agreement");
}

// The agreement file is shown as it stands: a license text is never altered by variables.
void CVYXScreenLicenseAgreement::Layout(IScreenHost* parent, bool bDesignMode,
                                        const CRect& rcScreen, int32_t nFurther)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    auto* text = CFixedScreenControls::Find<CVYXCtrlScrollingText>(*this, kTextID);
    if (!text)
        return;
    text->SetText(CFixedScreenControls::Text(*this, kTextMessageID));
    if (text->m_nSpecifyType == 0)
        CFixedScreenControls::ShowTextFile(*this, *text, kLicenseFileMessageID, false);
    auto* agree = CFixedScreenControls::Find<CVYXCtrlRadioButton>(*this, kAgreeID);
    auto* disagree = CFixedScreenControls::Find<CVYXCtrlRadioButton>(*this, kDisagreeID);
    if (!agree || !disagree)
        return;
    agree->SetText(CFixedScreenControls::Text(*this, kAgreeMessageID));
    disagree->SetText(CFixedScreenControls::Text(*this, kDisagreeMessageID));
    // The two tests are opposites, so exactly one button is set as checked, and any value other
    // than 0 counts as not agreeing. This comes before the window test, so the states are set even
    // without a parent window.
    agree->SetChecked(m_nChecked == 0 ? 1 : 0);
    disagree->SetChecked(m_nChecked == 0 ? 0 : 1);
    if (!parent || !parent->IsWindow())
        return;
    const CRect area = m_rcControlArea;
    // One row height, from the disagree button's font, serves both buttons. A negative result
    // leaves all three controls without a new place.
    const int64_t h = CFixedScreenControls::TextHeight(disagree->GetFont(this), area, "||");
    if (h < 0)
        return;
    // The buttons' row height; the lower button ends 5 pixels below the control area.
    const int64_t r = std::max<int64_t>(h, 10) + 2;
    // Worked upwards from the bottom, in 64 bits so that the sums cannot overflow. With an area
    // from 0 to 300 and h 16, r is 18: disagree takes 287 to 305, agree 264 to 282 and the text 0
    // to 259.
    const int64_t disagreeEnd = int64_t{area.bottom} + kLicenseMargin;
    const int64_t agreeEnd = disagreeEnd - r - kLicenseMargin;
    disagree->SetRect(CFixedScreenControls::Across(area, disagreeEnd - r, disagreeEnd), {});
    agree->SetRect(CFixedScreenControls::Across(area, agreeEnd - r, agreeEnd), {});
    text->SetRect(CFixedScreenControls::Across(area, area.top, agreeEnd - r - kLicenseMargin), {});
}

void CVYXScreenLicenseAgreement::DestroyWindows()
{
    // This has to come before the base destroys the windows. Only the agree button is asked: if it
    // is unchecked the answer becomes 1, whatever non-zero value was held before, and without that
    // button m_nChecked stays as it was.
    if (auto* agree = CFixedScreenControls::Find<CVYXCtrlRadioButton>(*this, kAgreeID))
        m_nChecked = agree->GetChecked() != 0 ? 0 : 1;
    CVYXScreenNavigateBtnsBase::DestroyWindows();
}

bool CVYXScreenLicenseAgreement::LoadKindXML(CXmlDocument& doc)
{
    XMLReadInt(doc, "Checked", m_nChecked);
    return true;
}

bool CVYXScreenLicenseAgreement::SaveKindXML(CXmlDocument& doc) const
{
    XMLWriteInt(doc, "Checked", m_nChecked);
    return true;
}
