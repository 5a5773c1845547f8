#pragma once
// The rows of the Style page's grid: the fifty items in the order they are added, each with its id,
// its parent (another row's id, or the grid itself), its caption and kind; which rows may be edited
// for a style; the texts of the three offset summaries; the banner choice of the page's radio
// buttons; and the help topic of the page.
#include <cstdint>
#include <string>
#include <vector>

class CStyleData;
class CStyleControlAreaOffsets;

enum class EStyleGridKind { kCategory, kBoolean, kColor, kFont, kImage, kSummary, kNumber };

struct SStyleGridRow {
    int m_nId;
    int m_nParent; // kGridRoot for a top row
    const char* m_pszCaption;
    EStyleGridKind m_eKind;
};

class CStyleGridItems {
public:
    static constexpr int kGridRoot = -1;
    static constexpr int kItemCount = 50;
    static constexpr int kUseCustomColors = 1;
    static constexpr int kUseCustomFonts = 18;
    static constexpr int kTopBannerImage = 25;
    static constexpr int kBodyImage = 27;
    static constexpr int kCategories[] = {0, 17, 24, 29, 32};

    // Every row in the order of adding.
    static const std::vector<SStyleGridRow>& Rows();
    static const SStyleGridRow* Find(int id);

    // Whether the row can be edited: nothing without the override; a colour row only with custom
    // colours on, a font row only with custom fonts on.
    static bool IsEditable(int id, bool bOverride, const CStyleData& style);
    // The summary row whose record the number row edits (33, 38 or 43), or -1 for another row.
    static int SummaryOf(int id);
    // The offset record (0 top banner, 1 side banner, 2 none) a summary row shows, or -1.
    static int OffsetRecordOf(int summaryId);
    // "Left, Top, Right, Bottom" of the record, as "%d, %d, %d, %d".
    static std::string FormatSummary(const CStyleControlAreaOffsets& offsets);
    // The style field a number row is bound to, or null for another row.
    static int32_t* NumberField(int id, CStyleData& style);
    // The image text a row is bound to (25 top banner, 26 side banner, 27 body), or null.
    static std::string* ImageField(int id, CStyleData& style);
    // The flag a boolean row is bound to, or null.
    static bool* BooleanField(int id, CStyleData& style);
    // The colour index (StyleColorIndex) of a colour row, or -1.
    static int ColorIndexOf(int id);
    // The font index (StyleFontIndex) of a font row, or -1.
    static int FontIndexOf(int id);

    // The banner radio (0 "Top", 1 "Side", 2 "None") of a screen's BannerStyle (2 top, 1 side,
    // 0 none); another BannerStyle leaves current as it is.
    static int BannerValueOf(int32_t bannerStyle, int current);
    static int32_t BannerStyleOf(int bannerValue);

    // The page's help topic: "THEME_PROPERTIES" for a theme, else the screen kind's; empty for an
    // unknown kind.
    static std::string HelpTopic(bool bThemeMode, int32_t type);
};
