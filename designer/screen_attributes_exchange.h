#pragma once
// What the Attributes page of the "Screen Properties" sheet moves between its controls and the
// screen: the Screen ID (the screen's name), the banner style, the window title, heading and
// subheading texts, and the text, Enabled and Visible state of each footer button; the check of a
// typed Screen ID when the page is left; and the page's help topic. The navigation-buttons page
// has the Next, Back, Cancel and Help rows, the progress page only the Cancel row.
//
// Texts are exchanged with the screen's message table of one language at a time: the table of
// exactly that language (never another one in its place). A message the table lacks loads as an
// empty text; storing adds it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CVYXLanguageMap;
class CVYXScreenBase;

// A footer button's row: its control, its text's message id and the label of its box.
struct SScreenAttributesButtonRow {
    int32_t m_nControlID;
    const char* m_pszMessageID;
    const char* m_pszLabel;
};

struct SScreenAttributesValues {
    std::string m_strScreenID;
    std::string m_strWindowTitle;
    int m_nBanner = 0; // the radio chosen: 0 "&Top", 1 "&Side", 2 "N&one"
    std::string m_strHeading;
    std::string m_strSubheading;
    struct SButton {
        std::string m_strText;
        bool m_bEnabled = false;
        bool m_bVisible = false;
    };
    std::vector<SButton> m_aButtons; // one per row, in the rows' order
};

class CScreenAttributesExchange {
public:
    // The longest Screen ID the page's box takes; a rename elsewhere keeps to it too.
    static constexpr size_t kMaxScreenIDLength = 255;

    // names: every screen name of the project, or null for no duplicate check.
    CScreenAttributesExchange(CVYXScreenBase& screen, bool bProgress, const std::vector<std::string>* names);

    static const std::vector<SScreenAttributesButtonRow>& ButtonRows(bool bProgress);
    const std::vector<SScreenAttributesButtonRow>& ButtonRows() const { return ButtonRows(m_bProgress); }

    // The screen's values into values; the texts too when a language is given and the screen
    // has its table. The first load keeps the screen's name as the starting name.
    void Load(SScreenAttributesValues& values, const CVYXLanguageMap* language);
    // The values into the screen, on the same terms. A button whose control the screen lacks is
    // skipped.
    void Store(const SScreenAttributesValues& values, const CVYXLanguageMap* language);
    // True when the texts are exchanged in that language (it is given and the screen has it).
    bool HasTexts(const CVYXLanguageMap* language) const;

    // Banner radio index <-> BannerStyle: Top 2, Side 1, None 0.
    static int BannerIndexOf(int32_t nBannerStyle);
    static int32_t BannerStyleOf(int nIndex);
    // The heading and subheading are edited only with a top banner.
    static bool IsHeadingEnabled(int nBannerIndex) { return nBannerIndex == 0; }

    // Why a typed Screen ID keeps the page: empty, or another screen's name (exact comparison)
    // while the screen had a name of its own when the page first loaded.
    enum class ERefusal { kNone, kEmpty, kDuplicate };
    ERefusal CheckScreenID(const std::string& typed) const;
    struct SMessage {
        std::string m_strCaption;
        std::string m_strText;
    };
    SMessage RefusalMessage(ERefusal refusal) const;

    // The topic of the screen's kind when it belongs to this variant of the page, else empty.
    std::string GetHelpTopic() const;
    const std::string& GetStartingName() const { return m_strStartingName; }
    bool IsProgress() const { return m_bProgress; }

private:
    // Makes the language's table current; false when the screen has no table of it.
    bool SelectTexts(const CVYXLanguageMap* language);

    CVYXScreenBase& m_screen;
    bool m_bProgress;
    const std::vector<std::string>* m_pNames;
    std::string m_strStartingName;
    bool m_bFirstLoad = true;
};
