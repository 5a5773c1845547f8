#include "project/project_session_var_list.h"

#include "foundation/folder_locations.h"
#include "foundation/xml_document.h"
#include "platform/shell_folders.h"
#include "platform/system_info.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Shell folder numbers of the folders the built-in variables name.
constexpr int kFolderStartMenu = 11;
constexpr int kFolderStartup = 7;
constexpr int kFolderCommonStartMenu = 22;
constexpr int kFolderCommonPrograms = 23;
constexpr int kFolderCommonStartup = 24;
constexpr int kFolderCommonDesktop = 25;
constexpr int kFolderCommonDocuments = 46;
constexpr int kFolderCommonMusic = 53;
constexpr int kFolderCommonPictures = 54;
constexpr int kFolderCommonVideos = 55;

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string RunningExecutablePath()
{
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

// The value of an environment variable; unset gives nothing, as "%NAME%" then stays unexpanded.
bool EnvironmentValue(const char* name, std::string& value)
{
    const char* text = std::getenv(name);
    if (!text)
        return false;
    value = text;
    return true;
}

} // namespace

void CProjectSessionVarList::LoadDefaults()
{
    LoadFile(m_strDefaultsFilePath, false);
}

bool CProjectSessionVarList::LoadXML(CXmlDocument doc, bool bClearFirst)
{
    const bool bRead = CSessionVarList::LoadXML(std::move(doc), bClearFirst);
    // Built-in variables are never saved, so one found in a project file (a damaged type, or a
    // type that reads as 0) would vanish at the next save and its default come back at the
    // next open: such an entry counts as missing now, and the defaults fill its place.
    std::erase_if(GetVars(), [](const auto& var) { return var->m_nType == kSessionVarBuiltIn; });
    MergeDefaultsFile();
    return bRead;
}

void CProjectSessionVarList::MergeDefaultsFile()
{
    CSessionVarList defaults;
    defaults.LoadFile(m_strDefaultsFilePath, true);
    for (const auto& var : defaults.GetVars()) {
        if (!Find(var->m_strName))
            GetVars().push_back(std::make_unique<CSessionVar>(*var));
    }
}

void CProjectSessionVarList::AddBuiltInVars()
{
    AddSourceVars();
    AddSystemVars();
    AddShellFolderVars();
    AddMediaFolderVars();
    AddSixtyFourBitVars();
}

std::string CProjectSessionVarList::GetSourceDrive(std::string_view path)
{
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        const size_t next = path.find_first_of("\\/", 2);
        return next == std::string_view::npos ? std::string() : std::string(path.substr(0, next));
    }
    const bool bDriveLetter = path.size() >= 2 && path[1] == ':' &&
                              ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return bDriveLetter ? std::string(path.substr(0, 2)) : std::string();
}

void CProjectSessionVarList::SetBuiltIn(std::string_view name, std::string_view value)
{
    SetVar(name, value, kSessionVarBuiltIn);
}

void CProjectSessionVarList::AddSourceVars()
{
    const std::string source = RunningExecutablePath();
    SetBuiltIn("%SourceFilename%", source);
    const size_t separator = source.find_last_of("\\/");
    if (separator != std::string::npos)
        SetBuiltIn("%SourceFolder%", source.substr(0, separator));
    SetBuiltIn("%SourceDrive%", GetSourceDrive(source));
}

// Linux has no Windows or system folder. "%SystemDrive%", the first two characters of the
// Windows folder, is therefore never set; a project's own variable of that name keeps its value.
// The temporary folder is never unknown ($TMPDIR, else /tmp), so the source folder is not needed
// in its place.
void CProjectSessionVarList::AddSystemVars()
{
    SetBuiltIn("%WindowsFolder%", "");
    SetBuiltIn("%SystemFolder%", "");
    SetBuiltIn("%TempFolder%", GetTempFolderPath());
    SetBuiltIn("%TempLaunchFolder%", Expand("%TempFolder%"));
    SetBuiltIn("%RegOwner%", GetCurrentUserName());
    SetBuiltIn("%RegOrganization%", "");
}

void CProjectSessionVarList::AddShellFolderVars()
{
    SetBuiltIn("%FontsFolder%", GetSpecialFolderPath(kFolderFonts));
    SetBuiltIn("%DesktopFolder%", GetSpecialFolderPath(kFolderDesktopDirectory));
    SetBuiltIn("%DesktopFolderCommon%", GetSpecialFolderPath(kFolderCommonDesktop));
    SetBuiltIn("%StartFolder%", GetSpecialFolderPath(kFolderStartMenu));
    SetBuiltIn("%StartFolderCommon%", GetSpecialFolderPath(kFolderCommonStartMenu));
    SetBuiltIn("%ApplicationDataFolder%", GetSpecialFolderPath(kFolderAppData));
    SetBuiltIn("%ApplicationDataFolderCommon%", GetSpecialFolderPath(kFolderCommonAppData));
    SetBuiltIn("%StartProgramsFolder%", GetSpecialFolderPath(kFolderPrograms));
    SetBuiltIn("%StartProgramsFolderCommon%", GetSpecialFolderPath(kFolderCommonPrograms));
    SetBuiltIn("%StartupFolder%", GetSpecialFolderPath(kFolderStartup));
    SetBuiltIn("%StartupFolderCommon%", GetSpecialFolderPath(kFolderCommonStartup));
    // The program-files folders of a Windows installation, which Linux lacks.
    SetBuiltIn("%CommonFilesFolder%", "");
    SetBuiltIn("%ProgramFilesFolder%", "");
    const std::string documents = GetSpecialFolderPath(kFolderDocuments);
    SetBuiltIn("%MyDocumentsFolder%", documents.size() > 2 ? documents : std::string());
    // The folder of a Windows database engine.
    SetBuiltIn("%DAOPath%", "");
    SetBuiltIn("%CommonDocumentsFolder%", GetSpecialFolderPath(kFolderCommonDocuments));
}

// The user's media folders are XDG user folders; the all-users ones have no counterpart.
void CProjectSessionVarList::AddMediaFolderVars()
{
    SetBuiltIn("%MyMusicFolder%", GetXdgUserDir("MUSIC", "Music"));
    SetBuiltIn("%MyMusicFolderCommon%", GetSpecialFolderPath(kFolderCommonMusic));
    SetBuiltIn("%MyPicturesFolder%", GetXdgUserDir("PICTURES", "Pictures"));
    SetBuiltIn("%MyPicturesFolderCommon%", GetSpecialFolderPath(kFolderCommonPictures));
    SetBuiltIn("%MyVideosFolder%", GetXdgUserDir("VIDEOS", "Videos"));
    SetBuiltIn("%MyVideosFolderCommon%", GetSpecialFolderPath(kFolderCommonVideos));
}

void CProjectSessionVarList::AddSixtyFourBitVars()
{
    std::string value;
    if (!EnvironmentValue("ProgramW6432", value))
        value = GetSpecialFolderPath(kFolderProgramFiles);
    SetBuiltIn("%ProgramFilesFolder64%", value);
    if (!EnvironmentValue("CommonProgramW6432", value))
        value = GetSpecialFolderPath(kFolderProgramFilesCommon);
    SetBuiltIn("%CommonFilesFolder64%", value);
}
