#pragma once
// The texts an item properties dialog edits. Each text box has a message id formed from a printf
// pattern with the item's number + 1 ("IDS_CTRL_CHECK_BOX_%.2d" gives IDS_CTRL_CHECK_BOX_01 for
// number 0); the texts live in the screen's message tables and are exchanged with the table of one
// language at a time, exactly that language's table (never the default one in its place). A
// message the table lacks loads as an empty text; storing adds it.
//
// Boxes show line breaks as "\n"; the tables hold "\r\n" (the client splits item lists there).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CVYXLanguageMap;
class CVYXScreenBase;

class CItemPropTexts {
public:
    // screen may be null: then no text is exchanged.
    CItemPropTexts(CVYXScreenBase* screen, int32_t number, std::vector<std::string> patterns);

    // The pattern formed with number + 1.
    static std::string MessageID(const std::string& pattern, int32_t number);
    const std::vector<std::string>& GetPatterns() const { return m_aPatterns; }

    // True when texts are exchanged in the language: there is a screen with a table of that
    // language and the item has a number.
    bool HasTexts(const CVYXLanguageMap* language) const;
    // The texts as the boxes show them, one per pattern; none without an exchange. The language's
    // table becomes the screen's current one.
    std::optional<std::vector<std::string>> Load(const CVYXLanguageMap* language);
    // The boxes' texts, one per pattern, into the language's table; false without an exchange.
    // A text shown unchanged is stored as it was, so opening and closing a dialog rewrites nothing.
    bool Store(const CVYXLanguageMap* language, const std::vector<std::string>& shown);

private:
    bool SelectTexts(const CVYXLanguageMap* language);

    CVYXScreenBase* m_pScreen;
    int32_t m_nNumber;
    std::vector<std::string> m_aPatterns;
};
