#pragma once
// A screen's current-language view of its message tables: texts are looked up in the current
// table, which is the table of the language asked for or else the default language's table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVYXLanguageFile;
class CVYXLanguageMap;

using CLanguageFileList = std::vector<std::unique_ptr<CVYXLanguageFile>>;

class CLanguageSelector {
public:
    CLanguageSelector() = default;
    virtual ~CLanguageSelector() = default;

    // The tables to work on (not owned); the current table is not changed.
    void SetList(CLanguageFileList* pList) { m_pList = pList; }
    CLanguageFileList* GetList() const { return m_pList; }
    // The current table (not owned), or null.
    CVYXLanguageFile* GetCurrent() const { return m_pCurrent; }
    // Leaves no table current, for owners that are about to delete their tables.
    void ClearCurrent() { m_pCurrent = nullptr; }

    // The first table whose language has that Primary and holds every given secondary id; a
    // table without secondary ids, or an empty given set, matches on the Primary alone.
    CVYXLanguageFile* FindLanguageFile(int32_t nPrimary,
                                       const std::vector<uint8_t>& secondary) const;
    // The first table whose language has the Default flag, or null.
    CVYXLanguageFile* FindDefaultLanguageFile() const;
    // Makes the language's table current, or else the default table, and returns it. Without
    // either it shows "Error finding language.", keeps the current table and returns null.
    CVYXLanguageFile* SelectLanguage(int32_t nPrimary, const std::vector<uint8_t>& secondary);
    // Makes exactly that language's table current and returns it; without one (or without a
    // language) it returns null, quietly, and keeps the current table: editors that exchange
    // one language's texts must never write them into the default table instead.
    CVYXLanguageFile* SelectExactLanguage(const CVYXLanguageMap* language);

    // The text of the first message of that id in the current table; the id itself when the
    // table lacks it or no table is current (callers test for that).
    std::string GetText(std::string_view id) const;
    // The same, but empty where GetText answers the id: what a text box shows.
    std::string GetTextOrEmpty(std::string_view id) const;
    // Sets the text of the first message of that id in the current table, or appends the
    // message; nothing without a current table.
    void SetText(std::string_view id, std::string_view text);

private:
    CLanguageFileList* m_pList = nullptr;
    CVYXLanguageFile* m_pCurrent = nullptr;
};
