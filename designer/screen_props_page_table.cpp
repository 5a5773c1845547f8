/*
 * Looks up a screen type code in one constant table and derives the property pages and help topics
 * from its row. A code without a row still gets the Style and Actions pages and a general actions
 * topic. A new kind needs a row in kKinds and, if it shows progress, a place in IsProgressKind as
 * well.
 */
#include "designer/screen_props_page_table.h"

#include "screens/vyx_screen_base.h"

namespace {

struct SKindRow {
    int32_t m_nType;
    bool m_bSettingsPage;
    const char* m_pszTopicStem; // "<stem>_ATTRIBUTES", "<stem>_ACTIONS"
};

// Searched by type code, so the order of the rows does not affect the pages; if a code occurred
// twice, the first row would win.
constexpr SKindRow kKinds[] = {
    {kScreenStaticText, true, "STATIC_TEXT"},
    {kScreenScrollingText, true, "SCROLLING_TEXT"},
    {kScreenInstallFolder, true, "SELECT_INSTALL_FOLDER"},
    {kScreenSelectShortcutFolder, true, "SELECT_SHORTCUT_FOLDER"},
    {kScreenEditFields, true, "EDIT_FIELD"},
    {kScreenLicenseAgreement, true, "LICENSE_AGREEMENT"},
    {kScreenProgressBars, true, "PROGRESS_BARS"},
    {kScreenRadioButtons, true, "RADIO_BUTTONS"},
    {kScreenComboBoxes, true, "COMBO_BOXES"},
    {kScreenSelectPackages, false, "SELECT_PACKAGES"},
    {kScreenCheckBoxes, true, "CHECK_BOXES"},
    {kScreenScrollingTextProgress, true, "SCROLLING_TEXT_PROGRESS"},
    {kScreenListBox, true, "LIST_BOX"},
    {kScreenButtons, true, "BUTTONS"},
    {kScreenCustom, true, "CUSTOM"},
};

// The pointer refers to the constant table and stays valid; null means an unknown code, which
// callers have to test for.
const SKindRow* FindKind(int32_t nType)
{
    for (const SKindRow& row : kKinds) {
        if (row.m_nType == nType)
            return &row;
    }
    return nullptr;
}

} // namespace

std::vector<EScreenPropsPage> CScreenPropsPageTable::PagesFor(int32_t nType)
{
    const SKindRow* kind = FindKind(nType);
    std::vector<EScreenPropsPage> pages;
    // The order of the pushes is the tab order. Progress bars give settings, progress attributes,
    // Style and Actions, while Select Packages starts with the navigation button attributes.
    if (kind && kind->m_bSettingsPage)
        pages.push_back(EScreenPropsPage::kSettings);
    if (kind)
        pages.push_back(IsProgressKind(nType) ? EScreenPropsPage::kAttributesProgress
                                              : EScreenPropsPage::kAttributesNavBtns);
    pages.push_back(EScreenPropsPage::kStyle);
    pages.push_back(EScreenPropsPage::kActions);
    return pages;
}

bool CScreenPropsPageTable::IsKnownType(int32_t nType)
{
    return FindKind(nType) != nullptr;
}

bool CScreenPropsPageTable::IsProgressKind(int32_t nType)
{
    return nType == kScreenProgressBars || nType == kScreenScrollingTextProgress;
}

std::string CScreenPropsPageTable::ActionsHelpKey(int32_t nType)
{
    const SKindRow* kind = FindKind(nType);
    return kind ? std::string(kind->m_pszTopicStem) + "_ACTIONS" : "SCREEN_EVENTS";
}

std::string CScreenPropsPageTable::AttributesHelpTopic(int32_t nType)
{
    const SKindRow* kind = FindKind(nType);
    return kind ? std::string(kind->m_pszTopicStem) + "_ATTRIBUTES" : std::string();
}
