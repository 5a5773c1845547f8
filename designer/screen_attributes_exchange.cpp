/*
 * Copies screen attributes into a plain value struct and back, and decides whether a typed name
 * may be accepted. Load and Store work in two stages: name, banner and button states first, then
 * the texts, which need the language's table to be made current. Both walk the same button rows,
 * so an index means the same button in either direction. CheckScreenID compares against the name
 * caught by the first Load, so a Load has to come before it for duplicates to be found.
 */
#include "designer/screen_attributes_exchange.h"

#include "designer/screen_props_page_table.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_language_map.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

namespace {

constexpr const char* kWindowTitle = "IDS_WINDOW_TITLE";
constexpr const char* kHeading = "IDS_HEADER_TEXT";
constexpr const char* kSubheading = "IDS_SUBHEADER_TEXT";

} // namespace

// The screen and the name list are kept by address, not copied, so both must outlive this object.
CScreenAttributesExchange::CScreenAttributesExchange(CVYXScreenBase& screen, bool bProgress,
                                                     const std::vector<std::string>* names)
    : m_screen(screen), m_bProgress(bProgress), m_pNames(names)
{
}

const std::vector<SScreenAttributesButtonRow>& CScreenAttributesExchange::ButtonRows(bool bProgress)
{
    static const std::vector<SScreenAttributesButtonRow> navigation = {
        {100, "IDS_CTRL_BUTTON_NEXT", "Ne&xt:"},
        {101, "IDS_CTRL_BUTTON_BACK", "B&ack:"},
        {102, "IDS_CTRL_BUTTON_CANCEL", "&Cancel:"},
        {103, "IDS_CTRL_BUTTON_HELP", "H&elp:"},
    };
    // Takes the Cancel row by position, so index 2 must remain Cancel if the rows above are
    // reordered.
    static const std::vector<SScreenAttributesButtonRow> progress = {navigation[2]};
    return bProgress ? progress : navigation;
}

void CScreenAttributesExchange::Load(SScreenAttributesValues& values, const CVYXLanguageMap* language)
{
    // Later loads must not replace the starting name, because a Store in between may already have
    // renamed the screen.
    if (m_bFirstLoad) {
        m_strStartingName = m_screen.m_strName;
        m_bFirstLoad = false;
    }
    values.m_strScreenID = m_screen.m_strName;
    values.m_nBanner = BannerIndexOf(m_screen.m_nBannerStyle);
    const auto& rows = ButtonRows();
    // A row whose control is not on the screen keeps the flags it had; a newly added row has both
    // false.
    values.m_aButtons.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (const CVYXCtrlBase* control = m_screen.FindControlByID(rows[i].m_nControlID)) {
            values.m_aButtons[i].m_bEnabled = control->IsEnabled();
            values.m_aButtons[i].m_bVisible = control->IsVisible();
        }
    }
    // Without the table the old texts stay in values, though the name, banner and flags are
    // already fresh.
    if (!SelectTexts(language))
        return;
    const CLanguageSelector& selector = m_screen.GetLanguageSelector();
    values.m_strWindowTitle = selector.GetTextOrEmpty(kWindowTitle);
    values.m_strHeading = selector.GetTextOrEmpty(kHeading);
    values.m_strSubheading = selector.GetTextOrEmpty(kSubheading);
    for (size_t i = 0; i < rows.size(); ++i)
        values.m_aButtons[i].m_strText = selector.GetTextOrEmpty(rows[i].m_pszMessageID);
}

void CScreenAttributesExchange::Store(const SScreenAttributesValues& values, const CVYXLanguageMap* language)
{
    m_screen.m_strName = values.m_strScreenID;
    m_screen.m_nBannerStyle = BannerStyleOf(values.m_nBanner);
    const auto& rows = ButtonRows();
    // The shorter length counts, so values that were never loaded, with no buttons, change no
    // control.
    const size_t count = std::min(rows.size(), values.m_aButtons.size());
    for (size_t i = 0; i < count; ++i) {
        if (CVYXCtrlBase* control = m_screen.FindControlByID(rows[i].m_nControlID)) {
            control->SetEnabled(values.m_aButtons[i].m_bEnabled);
            control->SetVisible(values.m_aButtons[i].m_bVisible);
        }
    }
    if (!SelectTexts(language))
        return;
    CLanguageSelector& selector = m_screen.GetLanguageSelector();
    selector.SetText(kWindowTitle, values.m_strWindowTitle);
    selector.SetText(kHeading, values.m_strHeading);
    selector.SetText(kSubheading, values.m_strSubheading);
    for (size_t i = 0; i < count; ++i)
        selector.SetText(rows[i].m_pszMessageID, values.m_aButtons[i].m_strText);
}

bool CScreenAttributesExchange::HasTexts(const CVYXLanguageMap* language) const
{
    // Only looks the table up; unlike SelectTexts it leaves the current language alone.
    return language &&
           m_screen.GetLanguageSelector().FindLanguageFile(language->m_nPrimary, language->m_aSecondary);
}

bool CScreenAttributesExchange::SelectTexts(const CVYXLanguageMap* language)
{
    return m_screen.GetLanguageSelector().SelectExactLanguage(language) != nullptr;
}

int CScreenAttributesExchange::BannerIndexOf(int32_t nBannerStyle)
{
    switch (nBannerStyle) {
    case kBannerTop: return 0;
    case kBannerSide: return 1;
    // Unknown styles share index 2, so a style of 7 would be stored back as kBannerNone.
    default: return 2;
    }
}

int32_t CScreenAttributesExchange::BannerStyleOf(int nIndex)
{
    switch (nIndex) {
    case 0: return kBannerTop;
    case 1: return kBannerSide;
    default: return kBannerNone;
    }
}

CScreenAttributesExchange::ERefusal CScreenAttributesExchange::CheckScreenID(const std::string& typed) const
{
    if (typed.empty())
        return ERefusal::kEmpty;
    // The project's list can hold this screen's own name, so an unchanged "Welcome" must pass
    // before the search.
    if (!m_pNames || m_strStartingName.empty() || typed == m_strStartingName)
        return ERefusal::kNone;
    const bool taken = std::find(m_pNames->begin(), m_pNames->end(), typed) != m_pNames->end();
    return taken ? ERefusal::kDuplicate : ERefusal::kNone;
}

CScreenAttributesExchange::SMessage CScreenAttributesExchange::RefusalMessage(ERefusal refusal) const
{
    switch (refusal) {
    case ERefusal::kEmpty: return {"Notice", "Please enter a Screen ID."};
    case ERefusal::kDuplicate:
        return {"Duplicate Screen ID", m_bProgress ? "That Screen ID has already been used during this screen stage."
                                                   : "That Screen ID is already in use."};
    case ERefusal::kNone: break;
    }
    return {};
}

std::string CScreenAttributesExchange::GetHelpTopic() const
{
    // A progress screen on the navigation page, or the reverse, has no topic.
    if (CScreenPropsPageTable::IsProgressKind(m_screen.m_nType) != m_bProgress)
        return {};
    return CScreenPropsPageTable::AttributesHelpTopic(m_screen.m_nType);
}
