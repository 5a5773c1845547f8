#pragma once
// The languages page without its window: the check list of every language the program knows,
// sorted by name without regard to case (" *" after those with a message file), ticked where the
// page's own list of copies holds the same language; and the default list over those copies.
// Ticking appends a copy, clearing removes it, and every change fills the default list again.
#include <memory>
#include <string>
#include <vector>

class CLanguageMapList;
class CVYXLanguageMap;

class CProjectWizardLanguageModel {
public:
    using LanguageList = std::vector<std::unique_ptr<CVYXLanguageMap>>;

    struct SEntry {
        std::string text;
        const CVYXLanguageMap* language;
        bool ticked;
    };

    // chosen: the page's own copies (the answers' languages), edited in place.
    CProjectWizardLanguageModel(const CLanguageMapList& known, LanguageList& chosen);

    const std::vector<SEntry>& GetEntries() const { return m_aEntries; }
    // Ticks or clears the entry and brings the chosen list in line with the ticks.
    void SetTicked(size_t index, bool ticked);

    // The names of the chosen languages, sorted as the default list shows them.
    std::vector<std::string> GetDefaultNames() const;
    // The selected entry of the default list; -1 when it is empty.
    int GetDefaultIndex() const;
    // The entry's language becomes the only default.
    void ChooseDefault(size_t index);

private:
    void SyncChosen();
    // Keeps exactly one default: the last flagged one, else the first by name.
    void FillDefaults();
    std::vector<CVYXLanguageMap*> SortedChosen() const;

    LanguageList& m_aChosen;
    std::vector<SEntry> m_aEntries;
};
