/*
 * Carries message tables through XML and copies element texts from one set of tables to another
 * under new numbers. PasteElementTexts loads the pasted tables into a temporary list and gives
 * them their own selector. It then moves both selectors through the screen's languages together,
 * so that each text is read and written in matching tables.
 */
#include "screens/language_text_transfer.h"

#include "foundation/xml_document.h"
#include "screens/screen_string_id_plan.h"
#include "screens/vyx_language_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// The format with its one integer conversion filled in; formats are the element pages' own
// constants.
std::string FormatId(const std::string& format, int number)
{
    // The first call only measures. "IDS_CTRL_CHECK_BOX_%02d" with 3 needs 21 characters, so the
    // buffer gets 22 for the terminator, which the resize drops again.
    int length = std::snprintf(nullptr, 0, format.c_str(), number);
    if (length <= 0)
        return {};
    std::string id(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(id.data(), id.size(), format.c_str(), number);
    id.resize(static_cast<size_t>(length));
    return id;
}

} // namespace

void CLanguageTextTransfer::SaveLanguages(CXmlDocument& doc, const CLanguageFileList& tables,
                                          const CScreenStringIdPlan* plan)
{
    if (!doc.AddElement("Languages", nullptr, false, true))
        return;
    doc.IntoElement();
    // The plan is asked by position, so it must describe these same tables in this same order.
    for (size_t i = 0; i < tables.size(); ++i)
        tables[i]->SaveXML(doc, false, plan ? &plan->LeftOut(i) : nullptr);
    doc.OutOfElement();
}

void CLanguageTextTransfer::LoadLanguages(CXmlDocument& doc, CLanguageFileList& tables)
{
    if (!doc.FindFirstChildElement("Languages"))
        return;
    doc.IntoElement();
    while (doc.FindChildElement("VYX70Messages")) {
        auto table = std::make_unique<CVYXLanguageFile>();
        if (table->LoadXML(doc))
            tables.push_back(std::move(table));
    }
    doc.OutOfElement();
}

void CLanguageTextTransfer::PasteElementTexts(CXmlDocument& doc, CLanguageSelector* pScreenSelector,
                                              int n, const std::vector<int>& oldNumbers,
                                              const std::vector<int>& newNumbers,
                                              const std::vector<std::string>& formats)
{
    if (!pScreenSelector || !pScreenSelector->GetList())
        return;
    CLanguageFileList pasted;
    LoadLanguages(doc, pasted);
    CLanguageSelector pastedSelector;
    pastedSelector.SetList(&pasted);

    // The language is copied rather than the table pointer, because the selection is restored by
    // searching for it again.
    std::optional<CVYXLanguageMap> remembered;
    if (const CVYXLanguageFile* current = pScreenSelector->GetCurrent())
        remembered = current->m_Language;

    // The numbers given bound the entries as much as n does.
    const size_t count = std::min({static_cast<size_t>(std::max(n, 0)), oldNumbers.size(),
                                   newNumbers.size()});
    for (const auto& table : *pScreenSelector->GetList()) {
        const CVYXLanguageMap& language = table->m_Language;
        pScreenSelector->SelectLanguage(language.m_nPrimary, language.m_aSecondary);
        pastedSelector.SelectLanguage(language.m_nPrimary, language.m_aSecondary);
        // With n = 5, three old numbers and four new ones, count is 3; a negative n copies
        // nothing.
        for (size_t i = 0; i < count; ++i) {
            for (const std::string& format : formats) {
                // Numbers count from 0 but ids from 1: old number 2 and new number 4 copy the text
                // of "_03" to "_05" under a "%02d" format.
                std::string oldId = FormatId(format, oldNumbers[i] + 1);
                std::string newId = FormatId(format, newNumbers[i] + 1);
                // Reading comes from the pasted tables and writing goes to the screen's, so
                // overlapping numbers do not disturb each other: old 0, 1 pasted as new 1, 0 swaps
                // the two texts.
                pScreenSelector->SetText(newId, pastedSelector.GetText(oldId));
            }
        }
    }

    if (remembered)
        pScreenSelector->SelectLanguage(remembered->m_nPrimary, remembered->m_aSecondary);
    else
        pScreenSelector->ClearCurrent();
}
