/*
 * Reads and writes a version-1 client project as one fixed sequence of fields, project information
 * and four lists, with Serialize serving both directions. The code page for the texts depends on
 * the language list inside the same data. Load therefore reads once as Western and, if the
 * languages call for another page, empties the lists and reads everything again.
 */
#include "import_v1/client_project_file.h"

#include "import_v1/record_fields.h"

namespace v1 {

void CClientProjectFile::Serialize(CArchive& ar)
{
    // Values read into these locals are dropped; when storing they start at zero.
    uint32_t unused1 = 0;
    uint32_t unused2 = 0;
    SerializeFields(ar, unused1, unused2);
    m_projectInfo.Serialize(ar);
    SerializeList(ar, m_lstScreens);
    SerializeList(ar, m_lstLanguages);
    SerializeList(ar, m_lstVariables);
    SerializeList(ar, m_lstServerLocations);
}

std::string CClientProjectFile::Load(std::string_view bytes)
{
    // This error is returned only if the page stays Western; otherwise the second pass reports its
    // own.
    std::string error = LoadIn(bytes, kWesternCodePage);
    const uint32_t codePage = GetCodePage();
    if (codePage == kWesternCodePage)
        return error;
    // Read again whole: the project information and the screens come before the languages.
    m_lstScreens.clear();
    m_lstLanguages.clear();
    m_lstVariables.clear();
    m_lstServerLocations.clear();
    return LoadIn(bytes, codePage);
}

std::string CClientProjectFile::LoadAsStored(std::string_view bytes)
{
    CArchive ar(bytes);
    ar.KeepByteTextsAsStored();
    Serialize(ar);
    return ar.GetError();
}

std::string CClientProjectFile::LoadIn(std::string_view bytes, uint32_t codePage)
{
    CArchive ar(bytes);
    CByteTextCodePageScope texts(ar, codePage);
    Serialize(ar);
    return ar.GetError();
}

uint32_t CClientProjectFile::GetCodePage() const
{
    const CLanguage* chosen = nullptr;
    // The first default language wins, else the first listed: A, B (default), C (default) gives B.
    for (const auto& language : m_lstLanguages) {
        if (!chosen || (language->m_bDefault && !chosen->m_bDefault))
            chosen = language.get();
    }
    return chosen ? AnsiCodePageOfLanguage(chosen->m_nLanguageID) : kWesternCodePage;
}

std::string CClientProjectFile::Store()
{
    std::string bytes;
    CArchive ar(bytes);
    Serialize(ar);
    return bytes;
}

} // namespace v1
