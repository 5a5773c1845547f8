/*
 * Answers each query by loading and parsing the whole file again; the object keeps only the path
 * between calls. An empty path or a failed read becomes an empty text, so lookups then fall back
 * to the default or an empty list, with no error reported.
 */
#include "foundation/ini_file.h"

#include "foundation/ini_text.h"
#include "foundation/native_path.h"

#include <system_error>

namespace {

constexpr std::size_t kMaxValueLength = 8191;
constexpr std::size_t kCutSectionLength = 65532;

// The file's text, or nothing when there is no path or it cannot be read.
CIniText LoadIni(const std::string& path)
{
    std::string text;
    if (path.empty() || !ReadIniFile(ToNativePath(path), text))
        return CIniText();
    return CIniText(std::move(text));
}

} // namespace

int CIniFile::SetFileName(const std::string& path, bool mustExist)
{
    std::error_code ec;
    // The error_code overload does not throw; a path whose status cannot be determined counts as
    // missing.
    if (mustExist && !std::filesystem::exists(ToNativePath(path), ec)) {
        m_strFileName.clear();
        return 1;
    }
    m_strFileName = path;
    return 0;
}

std::string CIniFile::GetString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const
{
    std::string value = LoadIni(m_strFileName).GetString(section, key, defaultValue);
    if (value.size() > kMaxValueLength)
        value.resize(kMaxValueLength);
    return value;
}

bool CIniFile::GetSectionKeys(const std::string& section, std::vector<std::string>* pList) const
{
    if (!pList)
        return false;
    std::vector<std::string> lines = LoadIni(m_strFileName).GetSectionLines(section);
    std::size_t length = 0;
    // The added 1 counts each line's NUL: "a=1" and "b" make 4 + 2 = 6. The check precedes the
    // first push_back, so a refused section leaves pList untouched.
    for (const std::string& line : lines)
        length += line.size() + 1;
    if (length >= kCutSectionLength)
        return false;
    for (const std::string& line : lines) {
        std::size_t eq = line.find('=');
        pList->push_back(eq == std::string::npos ? std::string() : line.substr(0, eq));
    }
    return true;
}
