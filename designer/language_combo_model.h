#pragma once
// The language choice of the screen pages and element dialogs: the project's languages in list
// order, starting on the document's current language, and making the chosen one the document's
// current language. When a person chooses another entry (by mouse or keyboard) the owner hears
// "store" while the old language is still the selected and current one, so it can keep the texts
// it shows under that language, and then "load" with the new one. A store that fails (a typed
// character the project cannot hold) keeps the old language chosen, so nothing typed is lost.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDesignDoc;
class CVYXLanguageMap;

class CLanguageComboModel {
public:
    using StoreListener = std::function<bool(const CVYXLanguageMap* language)>;
    using LoadListener = std::function<void(const CVYXLanguageMap* language)>;

    explicit CLanguageComboModel(CDesignDoc& doc) : m_doc(doc) {}

    // Lists the project's languages and selects the document's current language; while none is
    // current, the last language marked Default, or the first.
    void Fill();
    size_t GetCount() const { return m_aLanguages.size(); }
    std::vector<std::string> GetNames() const;
    int GetSelection() const { return m_nSelection; }

    // Selects the first language with that primary id holding every given secondary id (any
    // with that primary id for none given), else the first entry; nothing while the list is
    // empty. Nobody is told.
    void SelectLanguage(int32_t nPrimary, const std::vector<uint8_t>& secondary);
    // The selected language, now also the document's current language; null when none.
    const CVYXLanguageMap* GetSelectedLanguage();

    // A person chose the entry: "store", the change, "load". False when the selection stayed:
    // the entry is already chosen or out of range, or the store failed.
    bool ChooseEntry(int index);

    StoreListener m_OnStore;
    LoadListener m_OnLoad;

private:
    CDesignDoc& m_doc;
    std::vector<const CVYXLanguageMap*> m_aLanguages; // the document's, not owned
    int m_nSelection = -1;
};
