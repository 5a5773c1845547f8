#pragma once
// Moves the values of a "Settings" page between the page and the screen, as its table says: the
// ints of its check boxes and radio pairs and the texts of its value boxes to and from the
// screen's fields and its fixed controls' flags (a control the screen lacks is skipped and its
// value left as it was), and the texts of its text boxes to and from the screen's messages in one
// language (a missing message loads as an empty text; storing adds it).
#include "designer/screen_settings_table.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CVYXLanguageMap;
class CVYXScreenBase;

struct SScreenSettingsValues {
    std::map<int32_t, int> m_aInts;                // check boxes and radio pairs, by field id
    std::map<int32_t, std::string> m_aTexts;       // text and value boxes, by field id
};

class CScreenSettingsExchange {
public:
    // screen: null exchanges nothing.
    CScreenSettingsExchange(const SScreenSettingsTable& table, CVYXScreenBase* screen)
        : m_table(table), m_pScreen(screen)
    {
    }

    // The screen into the values; the message texts only when the language is given and the
    // screen has its table (else those values stay as they were).
    void Load(SScreenSettingsValues& values, const CVYXLanguageMap* language);
    // The values into the screen, on the same terms.
    void Store(const SScreenSettingsValues& values, const CVYXLanguageMap* language);
    // True when texts are exchanged in that language.
    bool HasTexts(const CVYXLanguageMap* language) const;

    // Every target of the table's rules with whether the values enable it.
    static std::vector<std::pair<int32_t, bool>> EnabledStates(const SScreenSettingsTable& table,
                                                               const SScreenSettingsValues& values);

    const SScreenSettingsTable& GetTable() const { return m_table; }

private:
    void LoadValue(const SScreenSettingsField& field, SScreenSettingsValues& values) const;
    void StoreValue(const SScreenSettingsField& field, const SScreenSettingsValues& values) const;
    void LoadValues(SScreenSettingsValues& values) const;
    void StoreValues(const SScreenSettingsValues& values) const;
    bool SelectTexts(const CVYXLanguageMap* language);

    const SScreenSettingsTable& m_table;
    CVYXScreenBase* m_pScreen;
};
