/*
 * Fills a session variable list with the values that "#" names stand for. Build sets the author's
 * constants first and the built-in ones after them, so on equal names the built-in value is the
 * one that stays. Among the built-in ones the plain date parts come before the two composed dates,
 * which are expanded from the list itself. The times all derive from one std::tm, so they cannot
 * disagree when a second or a day ends during the work.
 */
#include "project/build_constants.h"

#include "platform/ansi_text.h"
#include "foundation/clock.h"
#include "foundation/preferences.h"
#include "foundation/folder_locations.h"
#include "project/global_var_names.h"
#include "project/rv_build_data.h"
#include "screens/session_var_list.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

// The built-in names offered for insertion, in the order the editors list them.
constexpr std::array<const char*, 17> kOfferedNames = {
    "#COMMONFILESDIR#", "#CURRENTDAY#",   "#CURRENTHOUR#",     "#CURRENTHOUR2#",
    "#CURRENTMINUTE#",  "#CURRENTMONTH#", "#CURRENTMONTH2#",   "#CURRENTSECOND#",
    "#CURRENTYEAR#",    "#DATE#",         "#ISODATE#",         "#JULIANDATE#",
    "#PROGRAMFILESDIR#", "#PROJECTFILEDIR#", "#RVDIR#",         "#SYSDIR#",
    "#WINDIR#"};

void SetConstant(CSessionVarList& list, std::string_view name, std::string_view value)
{
    list.SetVar(name, value, kSessionVarProject);
}

bool IsCharacterConstant(std::string_view name)
{
    // Only the first four characters count, so "#asc65#" and "#ASCII_A#" both qualify; the rest of
    // the name plays no part in the value.
    return name.size() >= 4 && AnsiEqualNoCase(name.substr(0, 4), "#ASC");
}

// The character of an "#ASC" constant. The value is read as a 32-bit decimal number (leading
// blanks and a sign allowed, reading stops at the first other character, out-of-range values
// saturate); its low byte is the character code.
std::string CharacterOf(const std::string& value)
{
    long long number = std::strtoll(value.c_str(), nullptr, 10);
    // Saturation changes the low byte: 3000000000 becomes 2147483647 and gives code 255, although
    // its own low byte is 0.
    if (number > INT_MAX)
        number = INT_MAX;
    if (number < INT_MIN)
        number = INT_MIN;
    // 321 and 65 both give "A", as 321 & 0xFF is 65; -1 wraps to all bits set and gives 255. Text
    // without a leading number reads as 0 and ends as an empty value, as 256 does.
    const char code = static_cast<char>(static_cast<unsigned long long>(number) & 0xFF);
    return code == '\0' ? std::string() : std::string(1, code);
}

std::string Decimal(long value)
{
    return std::to_string(value);
}

// A one-character text gets a "0" before it.
std::string TwoDigits(std::string text)
{
    return text.size() == 1 ? "0" + text : text;
}

std::string Formatted(const std::tm& local, const char* format)
{
    char buffer[64];
    // strftime returns 0 when the text does not fit, and the buffer's content is then undefined;
    // building from the length gives an empty string.
    size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

std::tm LocalNow()
{
    std::time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

void SetDateAndTime(CSessionVarList& list, const std::tm& local)
{
    // std::tm counts years from 1900 and months from 0, hence the offsets here and below.
    const int year = local.tm_year + 1900;
    SetConstant(list, "#JULIANDATE#", Decimal(GetJulianDay(local.tm_mon + 1, local.tm_mday, year)));
    SetConstant(list, "#DATE#", Formatted(local, "%m/%d/%y"));
    SetConstant(list, "#CURRENTMONTH#", Decimal(local.tm_mon + 1));
    SetConstant(list, "#CURRENTMONTH2#", TwoDigits(Decimal(local.tm_mon + 1)));
    SetConstant(list, "#CURRENTDAY#", Decimal(local.tm_mday));
    SetConstant(list, "#CURRENTYEAR#", Decimal(year));
    // At 9:05:03 this is "9" and the padded hour "09"; minute and second exist only in padded
    // form, "05" and "03".
    SetConstant(list, "#CURRENTHOUR#", Decimal(local.tm_hour));
    SetConstant(list, "#CURRENTHOUR2#", TwoDigits(Decimal(local.tm_hour)));
    SetConstant(list, "#CURRENTMINUTE#", TwoDigits(Decimal(local.tm_min)));
    SetConstant(list, "#CURRENTSECOND#", TwoDigits(Decimal(local.tm_sec)));
}

// The two composed dates take their parts from the list being built, as the author's constants
// could have influenced them.
void SetComposedDates(CSessionVarList& list)
{
    // SetDateAndTime must have run, as these names are looked up in the list. For 4 July 2025, "7"
    // and "4" become "07" and "04", giving "2025-07-04" and "04/07/25".
    const std::string month = TwoDigits(list.Expand("#CURRENTMONTH#"));
    const std::string day = TwoDigits(list.Expand("#CURRENTDAY#"));
    const std::string year = list.Expand("#CURRENTYEAR#");
    SetConstant(list, "#ISODATE#", year + "-" + month + "-" + day);
    // The size check keeps the subtraction from wrapping when the expanded year is shorter than
    // two characters.
    const std::string shortYear = year.size() > 2 ? year.substr(year.size() - 2) : year;
    SetConstant(list, "#EUROPEANDATE#", day + "/" + month + "/" + shortYear);
}

void SetBuiltIns(CSessionVarList& list, std::string_view programFolder,
                 std::string_view projectPath)
{
    const std::tm local = LocalNow();
    // Set even though empty, so that an author's constant of the same name does not keep its own
    // value.
    SetConstant(list, "#WINDIR#", "");
    SetConstant(list, "#SYSDIR#", "");
    SetConstant(list, "#RVDIR#", programFolder);
    SetConstant(list, "#PROGRAMFILESDIR#", GetSpecialFolderPath(kFolderProgramFiles));
    SetConstant(list, "#COMMONFILESDIR#", GetSpecialFolderPath(kFolderProgramFilesCommon));
    SetConstant(list, "#PROJECTFILEDIR#", CBuildConstants::GetProjectFileFolder(projectPath));
    SetDateAndTime(list, local);
    SetComposedDates(list);
}

} // namespace

void CBuildConstants::Build(CSessionVarList& list, const CRVBuildData& build,
                            std::string_view programFolder, std::string_view projectPath)
{
    list.RemoveAll();
    for (const auto& constant : build.m_aVars) {
        const std::string& name = constant->GetName();
        SetConstant(list, name,
                    IsCharacterConstant(name) ? CharacterOf(constant->GetValue())
                                              : constant->GetValue());
    }
    SetBuiltIns(list, programFolder, projectPath);
}

void CBuildConstants::AppendVariableNames(std::vector<std::string>& names,
                                          const CSessionVarList& sessionVars,
                                          const CRVBuildData& build, CGlobalVarNames& globalVars)
{
    // Names are appended as they come, without removing duplicates: a name present in two of the
    // groups is listed twice.
    for (const auto& var : sessionVars.GetVars())
        names.push_back(var->m_strName);
    names.insert(names.end(), kOfferedNames.begin(), kOfferedNames.end());
    for (const auto& constant : build.m_aVars)
        names.push_back(constant->GetName());
    const std::vector<std::string>& globals = globalVars.GetNames();
    names.insert(names.end(), globals.begin(), globals.end());
}

std::string CBuildConstants::GetProjectFileFolder(std::string_view projectPath)
{
    const size_t separator = projectPath.find_last_of("\\/");
    if (separator == std::string_view::npos)
        return "C:\\";
    return std::string(projectPath.substr(0, separator));
}
