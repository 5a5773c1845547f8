/*
 * Ties the numeric row ids of a property grid to the fields of a CStyleData. Rows holds the table
 * of ids, parents and kinds; IsEditable and SummaryOf look a row up there through Find and decide
 * from its parent. The field functions return pointers into the caller's style, so a write through
 * them changes that style at once, and a pointer is good only as long as the style lives. The ids
 * also stand as literals in the switches and range tests, so renumbering a row means changing
 * those too.
 */
#include "designer/style_grid_items.h"

#include "screens/style_data.h"

#include <algorithm>
#include <cstdio>

namespace {

using K = EStyleGridKind;

// The colour rows' ids by StyleColorIndex.
constexpr int kColorIds[kStyleColorCount] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

} // namespace

const std::vector<SStyleGridRow>& CStyleGridItems::Rows()
{
    constexpr int root = kGridRoot;
    // Built on the first call and never changed after, so the pointers Find gives out stay valid.
    // A parent stands before its children, but ids do not follow row order: 5 comes right after 2,
    // and 16 after 11.
    static const std::vector<SStyleGridRow> rows = {
        {0, root, "Colors", K::kCategory},
        {1, 0, "Use Custom Colors", K::kBoolean},
        {2, 1, "Top Banner BG", K::kColor},
        {5, 1, "Top Banner Text", K::kColor},
        {3, 1, "Body BG", K::kColor},
        {6, 1, "Body Text", K::kColor},
        {4, 1, "Footer BG", K::kColor},
        {7, 1, "Controls BG", K::kColor},
        {13, 1, "Controls Text", K::kColor},
        {8, 1, "Controls 3D Face", K::kColor},
        {12, 1, "Button Text", K::kColor},
        {9, 1, "3D Highlight", K::kColor},
        {10, 1, "3D Light", K::kColor},
        {11, 1, "3D Shadow", K::kColor},
        {16, 1, "3D Dark Shadow", K::kColor},
        {14, 1, "Controls Disabled Text", K::kColor},
        {15, 1, "Progress Bar", K::kColor},
        {17, root, "Fonts", K::kCategory},
        {18, 17, "Use Custom Fonts", K::kBoolean},
        {19, 18, "Top Banner Heading", K::kFont},
        {20, 18, "Top Banner Subheading", K::kFont},
        {21, 18, "Body Heading", K::kFont},
        {22, 18, "Body Text", K::kFont},
        {23, 18, "Controls", K::kFont},
        {24, root, "Images", K::kCategory},
        {25, 24, "Top Banner", K::kImage},
        {26, 24, "Side Banner", K::kImage},
        {27, 24, "Body", K::kImage},
        {28, 24, "Fill Footer", K::kBoolean},
        {29, root, "Separators", K::kCategory},
        {30, 29, "Header", K::kBoolean},
        {31, 29, "Footer", K::kBoolean},
        {32, root, "Offsets", K::kCategory},
        {33, 32, "Top Banner", K::kSummary},
        {34, 33, "Left", K::kNumber},
        {35, 33, "Top", K::kNumber},
        {36, 33, "Right", K::kNumber},
        {37, 33, "Bottom", K::kNumber},
        {38, 32, "Side Banner", K::kSummary},
        {39, 38, "Left", K::kNumber},
        {40, 38, "Top", K::kNumber},
        {41, 38, "Right", K::kNumber},
        {42, 38, "Bottom", K::kNumber},
        {43, 32, "No Banner", K::kSummary},
        {44, 43, "Left", K::kNumber},
        {45, 43, "Top", K::kNumber},
        {46, 43, "Right", K::kNumber},
        {47, 43, "Bottom", K::kNumber},
        {48, 32, "Banner Text X", K::kNumber},
        {49, 32, "Banner Text Y", K::kNumber},
    };
    return rows;
}

const SStyleGridRow* CStyleGridItems::Find(int id)
{
    const auto& rows = Rows();
    auto found = std::find_if(rows.begin(), rows.end(), [id](const SStyleGridRow& row) { return row.m_nId == id; });
    return found == rows.end() ? nullptr : &*found;
}

bool CStyleGridItems::IsEditable(int id, bool bOverride, const CStyleData& style)
{
    const SStyleGridRow* row = Find(id);
    // An unknown id is refused here as well, before the row is read.
    if (!row || !bOverride)
        return false;
    if (row->m_nParent == kUseCustomColors)
        return style.m_bCustomColors;
    if (row->m_nParent == kUseCustomFonts)
        return style.m_bCustomFonts;
    // Rows outside the two custom groups need only the override. That includes the switches 1 and
    // 18, whose parents are 0 and 17, so custom colours or fonts that are off can be turned on
    // again.
    return true;
}

int CStyleGridItems::SummaryOf(int id)
{
    const SStyleGridRow* row = Find(id);
    // Being a number row is not enough: 40 gives its parent 38, but 48 hangs directly under 32,
    // which has no offset record, and gives -1.
    return row && row->m_eKind == K::kNumber && OffsetRecordOf(row->m_nParent) >= 0 ? row->m_nParent : -1;
}

int CStyleGridItems::OffsetRecordOf(int summaryId)
{
    switch (summaryId) {
    case 33: return 0;
    case 38: return 1;
    case 43: return 2;
    default: return -1;
    }
}

std::string CStyleGridItems::FormatSummary(const CStyleControlAreaOffsets& offsets)
{
    char text[64];
    // Four 32-bit numbers take at most 11 characters each and the separators 6, so with the ending
    // null at most 51 of the 64 bytes are used.
    std::snprintf(text, sizeof text, "%d, %d, %d, %d", offsets.m_nLeft, offsets.m_nTop, offsets.m_nRight,
                  offsets.m_nBottom);
    return text;
}

int32_t* CStyleGridItems::NumberField(int id, CStyleData& style)
{
    // Rows 48 and 49 must be handled before SummaryOf, which gives -1 for them and would end in
    // null.
    if (id == 48)
        return &style.m_nHeaderTextX;
    if (id == 49)
        return &style.m_nHeaderTextY;
    const int summary = SummaryOf(id);
    if (summary < 0)
        return nullptr;
    // SummaryOf returns only parents that have an offset record, so the index cast here is 0, 1 or
    // 2 and not -1.
    CStyleControlAreaOffsets& record = style.m_aControlAreaOffsets[static_cast<size_t>(OffsetRecordOf(summary))];
    int32_t* sides[] = {&record.m_nLeft, &record.m_nTop, &record.m_nRight, &record.m_nBottom};
    // Relies on the four side rows following their summary's id in the order Left, Top, Right,
    // Bottom: for row 41, 41 - 38 - 1 = 2, the right side.
    return sides[id - summary - 1];
}

std::string* CStyleGridItems::ImageField(int id, CStyleData& style)
{
    switch (id) {
    case 25: return &style.m_strTitleBannerImage;
    case 26: return &style.m_strSideBannerImage;
    case 27: return &style.m_strBodyImage;
    default: return nullptr;
    }
}

bool* CStyleGridItems::BooleanField(int id, CStyleData& style)
{
    switch (id) {
    case 1: return &style.m_bCustomColors;
    case 18: return &style.m_bCustomFonts;
    case 28: return &style.m_bBodyImageFill;
    case 30: return &style.m_bHeaderSeparator;
    case 31: return &style.m_bFooterSeparator;
    default: return nullptr;
    }
}

int CStyleGridItems::ColorIndexOf(int id)
{
    const auto* found = std::find(std::begin(kColorIds), std::end(kColorIds), id);
    // The position in kColorIds is the colour index: id 5 stands fourth and gives 3. Reordering
    // that array would bind rows to other colours.
    return found == std::end(kColorIds) ? -1 : static_cast<int>(found - std::begin(kColorIds));
}

int CStyleGridItems::FontIndexOf(int id)
{
    // Font rows have consecutive ids, so a subtraction is enough: 21 gives 2. A font row added
    // elsewhere in the numbering would need a table like the colours have.
    return id >= 19 && id <= 23 ? id - 19 : -1;
}

int CStyleGridItems::BannerValueOf(int32_t bannerStyle, int current)
{
    // The two numberings run in opposite directions, so 2 and 0 swap while 1 stays. BannerStyleOf
    // must remain the inverse of this mapping.
    switch (bannerStyle) {
    case 2: return 0;
    case 1: return 1;
    case 0: return 2;
    default: return current;
    }
}

int32_t CStyleGridItems::BannerStyleOf(int bannerValue)
{
    switch (bannerValue) {
    case 0: return 2;
    case 1: return 1;
    // Takes 2 and also a value outside the three choices, such as -1, which therefore becomes
    // style 0.
    default: return 0;
    }
}

std::string CStyleGridItems::HelpTopic(bool bThemeMode, int32_t type)
{
    if (bThemeMode)
        return "THEME_PROPERTIES";
    static const char* const kTopics[] = {
        "STATIC_TEXT_STYLE",       "SCROLLING_TEXT_STYLE", "SELECT_INSTALL_FOLDER_STYLE",
        "SELECT_SHORTCUT_FOLDER_STYLE", "EDIT_FIELD_STYLE", "LICENSE_AGREEMENT_STYLE",
        "PROGRESS_BARS_STYLE",     "RADIO_BUTTONS_STYLE",  "COMBO_BOXES_STYLE",
        "SELECT_PACKAGES_STYLE",   "CHECK_BOXES_STYLE",    "SCROLLING_TEXT_PROGRESS_STYLE",
        "LIST_BOX_STYLE",          "BUTTONS_STYLE",        "CUSTOM_STYLE",
    };
    // Must come before the division: 103 would otherwise round down to the topic of 100. The types
    // from 100 to 170 in steps of 5 match the fifteen topics, so 115 gives index 3, the shortcut
    // folder.
    if (type < 100 || type > 170 || type % 5 != 0)
        return {};
    return kTopics[(type - 100) / 5];
}
