/*
 * Collects copies of installed font files, stores them as an object list and lends them to this
 * program through temporary font files. AddFont puts each accepted file's bytes into m_aFonts, and
 * Serialize moves that list to or from an archive for both save methods. InstallTemporaryCopies
 * writes the bytes out and notes each registered file in the font's m_strTempPath.
 * RemoveTemporaryCopies works from those notes, so it has to run before RemoveAll drops them.
 */
#include "foundation/embedded_font_list.h"

#include "platform/ansi_text.h"
#include "foundation/application_fonts.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/installed_fonts.h"
#include "foundation/mem_file.h"
#include "foundation/notifier.h"
#include "foundation/preferences.h"
#include "foundation/safe_file_name.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

void CEmbeddedFontList::RemoveAll()
{
    m_aFonts.clear();
    m_aExcludedNames.clear();
}

// Face names are compared here with their case, unlike in IsExcluded, so "Arial" and "arial" count
// as two fonts, as do two weights of one face. MakeUniqueNames keeps their file names apart.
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
    // The two lookups in memory come first, so a repeated or excluded face costs no font search
    // and no file reading.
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
    // The font joins the list only once its bytes are read, so a failed read leaves the list as it
    // was.
    auto font = std::make_unique<CQMTTFInfo>();
    if (!ReadFileBytes(face.strPath, font->m_FontData) || font->m_FontData.empty())
        return false;
    // These fields come from the request, not from the face found, so that IsCollected recognises
    // the same request next time.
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

// The result runs parallel to m_aFonts: names[i] belongs to m_aFonts[i].
std::vector<std::string> CEmbeddedFontList::MakeUniqueNames() const
{
    std::vector<std::string> names;
    auto isMet = [&names](const std::string& name) {
        return std::any_of(names.begin(), names.end(),
                           [&name](const std::string& met) { return AnsiEqualNoCase(met, name); });
    };
    for (const auto& font : m_aFonts) {
        std::string name = font->m_strFaceName;
        // Candidates are tested against the names already given out, suffixed ones too: "Arial",
        // "arial", "Arial" become "Arial", "arial_1", "Arial_2".
        for (int n = 1; isMet(name); ++n)
            name = font->m_strFaceName + "_" + std::to_string(n);
        names.push_back(name);
    }
    return names;
}

bool CEmbeddedFontList::MakeTempFontFolder()
{
    // Another process may hold the first names; a temporary folder that takes no folder at all
    // stops the search here.
    constexpr int kMaxTries = 1000;
    const std::string temp = GetTempFolder();
    for (int n = 1; n <= kMaxTries; ++n) {
        std::string folder = temp + "/_qm_tmpfnt_" + std::to_string(n);
        std::error_code ec;
        // create_directory returns true only for a folder it has just made, so an existing one
        // moves the search to the next number.
        if (std::filesystem::create_directory(folder, ec)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
            m_strTempFontFolder = folder;
            return true;
        }
    }
    return false;
}

bool CEmbeddedFontList::InstallTemporaryCopies(const std::string& folder)
{
    // Names are made for the whole list before any font is skipped, which keeps index i valid for
    // both vectors.
    const std::vector<std::string> names = MakeUniqueNames();
    m_strTempFontFolder = folder;
    while (!m_strTempFontFolder.empty() &&
           (m_strTempFontFolder.back() == '\\' || m_strTempFontFolder.back() == '/'))
        m_strTempFontFolder.pop_back();
    if (m_strTempFontFolder.empty()) {
        if (!MakeTempFontFolder())
            return false;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(m_strTempFontFolder, ec);
    }
    for (size_t i = 0; i < m_aFonts.size(); ++i) {
        CQMTTFInfo& font = *m_aFonts[i];
        InstalledFontFace installed;
        // A font with a temporary path is registered already, so a second call does not register
        // it twice.
        if (!font.m_strTempPath.empty() ||
            FindInstalledFont(font.m_strFaceName, font.m_nWeight, font.m_bItalic != 0, installed))
            continue;
        InstallTemporaryCopy(font, names[i]);
    }
    return true;
}

void CEmbeddedFontList::InstallTemporaryCopy(CQMTTFInfo& font, const std::string& name)
{
    const std::string base = m_strTempFontFolder + "/" + MakeSafeFileName(name);
    const std::string file = base + ".TFT";
    if (!WriteFileAtomic(file, font.m_FontData))
        return;
    if (AddApplicationFontFile(file)) {
        // The path is kept without its extension; RemoveTemporaryCopies adds the same ".TFT"
        // again. It stays empty on failure, so removal passes that font over.
        font.m_strTempPath = base;
        return;
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

void CEmbeddedFontList::RemoveTemporaryCopies()
{
    for (const auto& font : m_aFonts) {
        if (font->m_strTempPath.empty())
            continue;
        const std::string file = font->m_strTempPath + ".TFT";
        std::error_code ec;
        // The file is deleted only after the system has let go of the font.
        if (RemoveApplicationFontFile(file))
            std::filesystem::remove(file, ec);
        font->m_strTempPath.clear();
    }
    if (m_strTempFontFolder.empty())
        return;
    std::error_code ec;
    // remove deletes a folder only when it is empty, so a caller's folder that holds other files
    // stays.
    std::filesystem::remove(m_strTempFontFolder, ec);
    m_strTempFontFolder.clear();
}
