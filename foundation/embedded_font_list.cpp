#include "foundation/embedded_font_list.h"

#include "platform/ansi_text.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/installed_fonts.h"
#include "foundation/mem_file.h"
#include "foundation/notifier.h"

#include <algorithm>

void CEmbeddedFontList::RemoveAll()
{
    m_aFonts.clear();
    m_aExcludedNames.clear();
}

bool CEmbeddedFontList::IsCollected(const CQMTTFInfo& key) const
{
    return std::any_of(m_aFonts.begin(), m_aFonts.end(), [&key](const auto& font) {
        return font->m_strFaceName == key.m_strFaceName && font->m_nWeight == key.m_nWeight &&
               font->m_bItalic == key.m_bItalic && font->m_nCharSet == key.m_nCharSet;
    });
}

bool CEmbeddedFontList::IsExcluded(const std::string& face) const
{
    return std::any_of(m_aExcludedNames.begin(), m_aExcludedNames.end(),
                       [&face](const std::string& name) { return AnsiEqualNoCase(name, face); });
}

bool CEmbeddedFontList::AddFont(const CQMTTFInfo& key)
{
    if (IsCollected(key) || IsExcluded(key.m_strFaceName))
        return false;
    // A face that is not installed, or whose file cannot be read, is skipped silently.
    InstalledFontFace face;
    if (!FindInstalledFont(key.m_strFaceName, key.m_nWeight, key.m_bItalic != 0, face))
        return false;
    uint16_t fsType = 0;
    if (!ReadFontEmbeddingType(face.strPath, face.nIndex, fsType))
        return false;
    if (fsType & kFontEmbedRestricted) {
        NotifyError("Cannot include font \"" + face.strFullName +
                    "\" with this application.\r\nIt is a non-embeddable font.");
        return false;
    }
    auto font = std::make_unique<CQMTTFInfo>();
    if (!ReadFileBytes(face.strPath, font->m_FontData) || font->m_FontData.empty())
        return false;
    font->m_strFaceName = key.m_strFaceName;
    font->m_nWeight = key.m_nWeight;
    font->m_nCharSet = key.m_nCharSet;
    font->m_bItalic = key.m_bItalic;
    m_aFonts.push_back(std::move(font));
    return true;
}

void CEmbeddedFontList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar.WriteObjectList(m_aFonts);
    else
        ar.ReadObjectList(m_aFonts);
}

bool CEmbeddedFontList::SaveToFile(const std::filesystem::path& path, std::string* error)
{
    std::string bytes;
    CArchive ar(bytes);
    Serialize(ar);
    return WriteFileAtomic(path, bytes, error);
}

void CEmbeddedFontList::SaveToOpenFile(CMemFile& file)
{
    CArchive ar(file, CArchive::store);
    Serialize(ar);
}
