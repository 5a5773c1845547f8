/*
 * Keeps a list of font faces, each paired with its font file and a numbered data-file name.
 * AddFont drives the lookups: it asks the installed-font index first and scans the user's fonts
 * folder only when that fails. The lookups report failure as the text "Error" in place of a path.
 * MakeDataFileName reads the shared counter m_nNextNumber, which AddFont advances after storing an
 * entry.
 */
#include "foundation/font_manager.h"

#include "platform/ansi_text.h"
#include "foundation/archive.h"
#include "foundation/installed_fonts.h"
#include "foundation/true_type_name.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

RV_IMPLEMENT_SERIAL(CFontManagerInfo)
RV_IMPLEMENT_SERIAL(CFontManager)

namespace {

// Compared by value in AddFont, so every lookup there must report failure with exactly this text.
const char kError[] = "Error";

// Faces every machine has; they are never listed.
bool IsCommonFace(const std::string& face)
{
    static const char* const kCommon[] = {"arial",        "times new roman", "courier new",
                                          "ms sans serif", "system",          "symbol"};
    return std::any_of(std::begin(kCommon), std::end(kCommon),
                       [&face](const char* common) { return AnsiEqualNoCase(face, common); });
}

} // namespace

void CFontManagerInfo::Serialize(CArchive& ar)
{
    // Both branches must keep the same field order, since nothing in the stream names the fields.
    if (ar.IsStoring())
        ar << m_strFaceName << m_strFilePath << m_strDataFileName;
    else
        ar >> m_strFaceName >> m_strFilePath >> m_strDataFileName;
}

bool CFontManager::AddFont(const std::string& face)
{
    // Tested before the lookups, so a refused face costs no folder scan.
    if (face.empty() || IsCommonFace(face) || Contains(face))
        return false;
    std::string path = GetFontFilePath(face);
    if (path == kError)
        path = FindFontFileByName(face);
    if (path == kError)
        return false;
    auto entry = std::make_unique<CFontManagerInfo>();
    entry->m_strFaceName = face;
    entry->m_strFilePath = path;
    // The name takes the current number, so the counter moves on only afterwards, and a refused
    // face uses up no number.
    entry->m_strDataFileName = MakeDataFileName();
    m_aEntries.push_back(std::move(entry));
    ++m_nNextNumber;
    return true;
}

bool CFontManager::Contains(const std::string& face) const
{
    return std::any_of(m_aEntries.begin(), m_aEntries.end(), [&face](const auto& entry) {
        return AnsiEqualNoCase(entry->m_strFaceName, face);
    });
}

void CFontManager::RemoveAll()
{
    m_aEntries.clear();
    m_nNextNumber = 1;
}

void CFontManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar.WriteObjectList(m_aEntries);
    else
        ar.ReadObjectList(m_aEntries);
}

// The format is a stored text, so it is never handed to printf: only its first "%d" is replaced.
std::string CFontManager::MakeDataFileName() const
{
    std::string name = m_strFileNameFormat;
    // With number 3, "font%d.dat" becomes "font3.dat"; a format without "%d" is returned
    // unchanged.
    size_t at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(m_nNextNumber));
    return name;
}

std::string CFontManager::GetFontFilePath(const std::string& face) const
{
    InstalledFontFace found;
    return FindInstalledFont(face, 400, false, found) ? found.strPath : kError;
}

std::string CFontManager::GetStyledFontFilePath(const std::string& face,
                                                const std::string& style) const
{
    InstalledFontFace found;
    // An unknown style falls through to the regular file, so a result does not prove that the
    // style exists.
    if (!style.empty() && FindInstalledFontStyle(face, style, found))
        return found.strPath;
    return GetFontFilePath(face);
}

std::string CFontManager::FindFontFileByName(const std::string& face) const
{
    std::error_code ec;
    std::vector<fs::path> files;
    // The error code keeps a missing folder or an empty path from throwing: the loop ends at once
    // and the result is "Error". Subfolders are not entered.
    for (fs::directory_iterator it(GetFontsFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && AnsiEqualNoCase(it->path().extension().string(), ".ttf"))
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the choice repeatable when two files carry the
    // same family name.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (AnsiEqualNoCase(ReadTrueTypeFamilyName(file.string()), face))
            return file.string();
    }
    return kError;
}

std::string CFontManager::GetFontsFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute())
        return (fs::path(dataHome) / "fonts").string();
    const char* home = std::getenv("HOME");
    // An unset and an empty HOME are treated alike.
    if (!home || !*home)
        return {};
    return (fs::path(home) / ".local" / "share" / "fonts").string();
}
