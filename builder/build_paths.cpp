/*
 * Derives a build's paths as strings from the expanded settings, the program and temporary folders
 * and the product name. Make trims the folders before joining names to them with a backslash, so
 * no separator is doubled there, and builds the data file's path from the finished executable
 * path.
 */
#include "builder/build_paths.h"

#include "foundation/native_path.h"
#include "project/rv_build_data.h"

#include <cstring>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsInvalidInFileName(char c)
{
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative where char
    // is signed and so passing for control characters.
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) !=
                                                       std::string_view::npos;
}

} // namespace

CBuildPaths CBuildPaths::Make(const CRVBuildData& buildData, const std::string& programFolder,
                              const std::string& tempFolder, const std::string& productName)
{
    CBuildPaths paths;
    paths.m_strTempFolder = WithoutTrailingSeparators(tempFolder);
    paths.m_strOutputFolder = WithoutTrailingSeparators(buildData.m_strCliFolder);
    paths.m_strClientExecutable = paths.m_strOutputFolder + "\\" + buildData.m_strCliFilename;
    paths.m_strServerBase = paths.m_strOutputFolder + "\\" + buildData.m_strSvrShortName;
    paths.m_strDataFolder = WithoutTrailingSeparators(programFolder) + "\\data\\";
    paths.m_strClientDataFile = ClientDataFileOf(paths.m_strClientExecutable);
    if (ToNativePath(paths.m_strOutputFolder).is_absolute())
        paths.m_strReportFile =
            paths.m_strOutputFolder + "\\" + ReportFileNameOf(productName) + kReportSuffix;
    return paths;
}

std::string CBuildPaths::WithoutTrailingSeparators(std::string path)
{
    // A path made only of separators becomes empty.
    while (!path.empty() && IsSeparator(path.back()))
        path.pop_back();
    return path;
}

std::string CBuildPaths::ClientDataFileOf(const std::string& clientExecutable)
{
    // Without a separator, find_last_of gives npos, and adding 1 wraps to 0, the start of the
    // name.
    const size_t nameStart = clientExecutable.find_last_of("\\/") + 1;
    const size_t dot = clientExecutable.rfind('.');
    // A dot before nameStart belongs to a folder: "out.d\app" becomes "out.d\app.dat", while
    // "out\app.exe" becomes "out\app.dat".
    if (dot == std::string::npos || dot < nameStart)
        return clientExecutable + ".dat";
    return clientExecutable.substr(0, dot) + ".dat";
}

std::string CBuildPaths::ReportFileNameOf(const std::string& productName)
{
    // The suffix takes 19 bytes, which leaves 228 for the product name; a shorter name is kept
    // whole.
    std::string name = productName.substr(0, kMaxFileNameLength - std::strlen(kReportSuffix));
    for (char& c : name) {
        // Each bad byte is replaced one for one, so the length stays within the cut: "A:B/C"
        // becomes "A_B_C".
        if (IsInvalidInFileName(c))
            c = '_';
    }
    return name;
}
