/*
 * Brings build constants from INI files into a build and replaces them in its data. ReadConstants
 * turns a file's section into name/value pairs for two readers that treat failure differently: the
 * unattended one logs an error and returns its code, the pre-build one logs a line and lets the
 * build go on. Unattended values are only stored in the build settings and expand nothing by
 * themselves; ExpandBuildConstants does that later from the list it is given. Pre-build values go
 * into a list of their own and are expanded at once.
 */
#include "builder/build_constants_step.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "foundation/ini_file.h"
#include "foundation/ini_text.h"
#include "foundation/native_path.h"
#include "project/rv_build_data.h"
#include "screens/session_var_list.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr size_t kMaxValueLength = 8191;
// The type the build constants carry in a name/value list.
constexpr int32_t kConstantVarType = 10;

bool PathExists(const std::string& path)
{
    // With an error code, a query that fails yields false instead of throwing, so a path that
    // cannot be examined counts as missing.
    std::error_code ec;
    return std::filesystem::exists(ToNativePath(path), ec);
}

} // namespace

bool CBuildConstantsStep::ReadConstants(const std::string& path, CConstantPairs& constants,
                                        bool* pSectionRead)
{
    *pSectionRead = false;
    std::string text;
    if (!ReadIniFile(ToNativePath(path), text))
        return false;
    CIniFile file;
    std::vector<std::string> names;
    if (file.SetFileName(path, true) != 0)
        return false;
    // The result is true while *pSectionRead stays false: the file was read, but its keys were not
    // listed. The unattended reader turns this into kConstantsFileUnreadable, the pre-build reader
    // ends quietly with 0.
    if (!file.GetSectionKeys(kSection, &names))
        return true;
    *pSectionRead = true;
    // The values come from the text already read: the file is not read again per constant.
    const CIniText ini(std::move(text));
    for (const std::string& name : names) {
        std::string value = ini.GetString(kSection, name, kUnreadValue);
        if (value.size() > kMaxValueLength)
            value.resize(kMaxValueLength);
        constants.emplace_back(name, std::move(value));
    }
    return true;
}

void CBuildConstantsStep::LogConstant(const std::string& name, const std::string& value)
{
    m_log.LogLine("> Constant set: " + name + " = " + value);
}

int32_t CBuildConstantsStep::ReadUnattendedConstants(CRVBuildData& buildData,
                                                     const std::string& path)
{
    if (path.empty())
        return 0;
    m_log.LogLine("Reading in unattended build constants file...");
    // Tested apart from the read so that a missing file gets 1026 and one that exists but cannot
    // be read gets 1027.
    if (!PathExists(path)) {
        m_log.AddError(kUnattendedFileMissing,
                       "Could not find unattended build constants file: " + DisplayPath(path));
        return kUnattendedFileMissing;
    }
    CConstantPairs constants;
    bool sectionRead = false;
    // The pairs are collected in full before the first one is applied, so a failed read leaves
    // buildData unchanged.
    if (!ReadConstants(path, constants, &sectionRead) || !sectionRead) {
        m_log.AddError(kConstantsFileUnreadable, "Could not read build constants file: " +
                                                 DisplayPath(path));
        return kConstantsFileUnreadable;
    }
    for (const auto& [name, value] : constants) {
        buildData.SetConstantValue(name, value);
        // Logged for each pair in the file, whether or not the settings define the name.
        LogConstant(name, value);
    }
    return 0;
}

void CBuildConstantsStep::ExpandBuildConstants(const CSessionVarList& constants,
                                               CRVBuildData& buildData)
{
    m_log.LogLine("Expanding build constants...");
    buildData.ExpandVariables(constants);
    ExpandWorkingCopies(constants);
}

void CBuildConstantsStep::ExpandWorkingCopies(const CSessionVarList& constants)
{
    m_content.m_ClientData.ExpandVariables(constants);
    m_content.m_ServerData.ExpandVariables(constants);
    m_content.m_SessionVars.ExpandValues(constants);
    // The list may hold null entries, which are skipped.
    for (const auto& include : m_content.m_IncludeList.GetFiles()) {
        if (include)
            include->ExpandVariables(constants);
    }
}

std::string CBuildConstantsStep::GetPreBuildConstantsPath(const std::string& projectPath)
{
    // The size is unsigned, so without this test the subtraction below would wrap around for a
    // shorter path.
    if (projectPath.size() < 3)
        return {};
    // For "shop.abc", 8 characters long, the first 5 are kept, "shop.", and the result is
    // "shop.ini".
    return projectPath.substr(0, projectPath.size() - 3) + "ini";
}

int32_t CBuildConstantsStep::ReadPreBuildConstants(const std::string& projectPath)
{
    m_log.LogLine("Searching for pre-build constants file...");
    const std::string path = GetPreBuildConstantsPath(projectPath);
    // A missing file is a normal case here: it is logged as a plain line, not counted as an error.
    if (path.empty() || !PathExists(path)) {
        m_log.LogLine("> Not found.");
        return 0;
    }
    m_log.LogLine("> File found: " + DisplayPath(path));
    m_log.LogLine("> Reading in pre-build constants file...");
    CConstantPairs constants;
    bool sectionRead = false;
    if (!ReadConstants(path, constants, &sectionRead)) {
        m_log.LogLine("> Failed to read file.");
        return 0;
    }
    if (!sectionRead)
        return 0;
    // Holds this file's constants alone, not those already expanded by ExpandBuildConstants.
    CSessionVarList list;
    for (const auto& [name, value] : constants) {
        list.SetVar(name, value, kConstantVarType);
        LogConstant(name, value);
    }
    // The build settings keep their texts: their paths are in use by now.
    m_log.LogLine("> Re-expanding build constants...");
    ExpandWorkingCopies(list);
    return 0;
}
