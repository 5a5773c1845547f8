/*
 * Converts the built-in %Name% variables of a version-1.0 project into Lua, using tables that pair
 * each name with a kind and a replacement. The loaders fill the map through SetVariable, which
 * updates a known name in place and appends a new one, so entries keep the order in which they
 * first came. ExpandText runs a Lua value through the entries one after another, each result
 * feeding the next, which makes table order part of the outcome. GetSetStatement covers the other
 * side, where a variable is assigned, and chooses the statement by the same kinds.
 */
#include "import_v1/built_in_variable_map.h"

#include "import_v1/lua_comment.h"
#include "import_v1/lua_global_name.h"

#include "platform/ansi_text.h"
#include "foundation/lua_string.h"

namespace {

// The kind in type decides how value is read: as plain replacement text, as Lua source or as the
// new session variable name. It is empty for entries that are removed or go by their own name.
struct SStandardVariable {
    const char* name;
    int32_t type;
    const char* value;
};

constexpr int32_t kSession = CBuiltInVariable::typeSessionVariable;
constexpr int32_t kRenamed = CBuiltInVariable::typeRenamedSessionVariable;
constexpr int32_t kLua = CBuiltInVariable::typeLuaExpression;

// Order counts: in a text with both names, %ProductName% wraps the value in the expand call before
// %WinDir% is spliced into it.
const SStandardVariable kStandardVariables[] = {
    {"%ProductName%", kSession, ""},
    {"%CompanyName%", kSession, ""},
    {"%CompanyURL%", kSession, ""},
    {"%CompanyPhone%", kSession, ""},
    {"%Copyright%", kSession, ""},
    {"%SrcDir%", kLua, "_SourceFolder"},
    {"%SrcDrv%", kLua, "_SourceDrive"},
    {"%WinDir%", kLua, "_WindowsFolder"},
    {"%SysDir%", kLua, "_SystemFolder"},
    {"%IsWin95%", kLua, "(System.GetOSName() ==\"Windows 95\")"},
    {"%IsWin98%", kLua, "(System.GetOSName() ==\"Windows 98\")"},
    {"%IsWinNT4%", kLua, "(System.GetOSName() ==\"Windows NT 4\")"},
    {"%IsWin2000%", kLua, "(System.GetOSName() ==\"Windows 2000\")"},
    {"%IsWinServer2003%", kLua, "(System.GetOSName() ==\"Windows Server 2003\")"},
    {"%IsWinME%", kLua, "(System.GetOSName() ==\"Windows ME\")"},
    {"%IsWinXP%", kLua, "(System.GetOSName() ==\"Windows XP\")"},
    {"%OS%", kSession, ""},
    {"%ScreenWidth%", kLua, "System.GetDisplayInfo().Width"},
    {"%ScreenHeight%", kLua, "System.GetDisplayInfo().Height"},
    {"%TempDir%", kLua, "_TempFolder"},
    {"%RegOwner%", kSession, ""},
    {"%RegOrganization%", kSession, ""},
    {"%Date%", kLua, "System.GetDate(DATE_FMT_US)"},
    {"%IsUserNTAdmin%", kLua, "System.GetUserInfo().IsAdmin"},
    {"%SysLanguage%", kLua, "System.GetDefaultLangID().Primary"},
    {"%Desktop%", kLua, "_DesktopFolder"},
    {"%DesktopNT%", kLua, "_DesktopFolderCommon"},
    {"%StartMenu%", kRenamed, "%StartFolder%"},
    {"%StartMenuNT%", kRenamed, "%StartFolderCommon%"},
    {"%StartMenuPrograms%", kRenamed, "%StartProgramsFolder%"},
    {"%StartMenuProgramsNT%", kRenamed, "%StartProgramsFolderCommon%"},
    {"%Startup%", kRenamed, "%StartupFolder%"},
    {"%StartupNT%", kRenamed, "%StartupFolderCommon%"},
    {"%CommonFiles%", kRenamed, "%CommonFilesFolder%"},
    {"%ProgramFiles%", kRenamed, "%ProgramFilesFolder%"},
    {"%LastCommand%", CBuiltInVariable::typeLiteral, "No Conversion for %LastCommand%"},
    {"%LastErrorNum%", kLua, "Application.GetLastError()"},
    {"%LastErrorMsg%", kLua, "_tblErrorMessages[Application.GetLastError()]"},
    {"%LastErrorDetails%", kLua, "_tblErrorMessages[Application.GetLastError()]"},
    {"%SFUsedIndex%", kSession, ""},
    {"%UserSMTPServer%", CBuiltInVariable::typeUnsupported, ""},
    {"%UserSMTPPort%", CBuiltInVariable::typeUnsupported, ""},
    {"%UserEmailAddress%", CBuiltInVariable::typeUnsupported, ""},
    {"%JulianDate%", kLua, "System.GetDate(DATE_FMT_JULIAN)"},
    {"%CurrentMonth%", kLua, "System.GetDate(DATE_FMT_MONTH)"},
    {"%CurrentDay%", kLua, "System.GetDate(DATE_FMT_DAY)"},
    {"%CurrentYear%", kLua, "System.GetDate(DATE_FMT_YEAR)"},
    {"%CurrentHour%", kLua, "System.GetTime(TIME_FMT_HOUR)"},
    {"%CurrentMinute%", kLua, "System.GetTime(TIME_FMT_MIN)"},
    {"%CurrentSecond%", kLua, "System.GetTime(TIME_FMT_SEC)"},
    {"%SysDrv%", kRenamed, "%SystemDrive%"},
    {"%FontDir%", kRenamed, "%FontsFolder%"},
    {"%LANHost%", kLua, "System.GetLANInfo().Host"},
    {"%LANDomain%", kLua, "System.GetLANInfo().Domain"},
    {"%LANUser%", kLua, "System.GetLANInfo().User"},
    {"%LANNIC%", kLua, "System.GetLANInfo().NIC"},
    {"%LANIP%", kLua, "System.GetLANInfo().IP"},
    {"%NextDownloadWebFilename%", kSession, ""},
    {"%DisplayWelcomeWizardScreen%", kSession, ""},
    {"%DisplayCheckForUpdateWizardScreen%", kSession, ""},
    {"%DisplayUpdateAvailableWizardScreen%", kSession, ""},
    {"%DisplayAlreadyUpdatedWizardScreen%", kSession, ""},
    {"%DisplayUpdatingSoftwareWizardScreen%", kSession, ""},
    {"%DisplayUpdateSuccessfulWizardScreen%", kSession, ""},
    {"%DisplayUpdateFailedWizardScreen%", kSession, ""},
    {"%DisplayUpdateCancelledWizardScreen%", kSession, ""},
    {"%DisplayWelcomeDialogScreen%", kSession, ""},
    {"%DisplayCheckForUpdateDialogScreen%", kSession, ""},
    {"%DisplayUpdateAvailableDialogScreen%", kSession, ""},
    {"%DisplayAlreadyUpdatedDialogScreen%", kSession, ""},
    {"%DisplayUpdatingSoftwareDialogScreen%", kSession, ""},
    {"%DisplayUpdateSuccessfulDialogScreen%", kSession, ""},
    {"%DisplayUpdateFailedDialogScreen%", kSession, ""},
    {"%DisplayUpdateCancelledDialogScreen%", kSession, ""},
    {"%SetTopMost%", kSession, ""},
};

// Each of these names also occurs in kStandardVariables, so loading this table second turns those
// entries into literals in place and adds none.
const char* const kFolderVariables[][2] = {
    {"%CommonFiles%", "%CommonFilesFolder%"},
    {"%Desktop%", "%DesktopFolder%"},
    {"%DesktopNT%", "%DesktopFolderCommon%"},
    {"%FontDir%", "%FontsFolder%"},
    {"%ProgramFiles%", "%ProgramFilesFolder%"},
    {"%SrcDir%", "%SourceFolder%"},
    {"%SrcDrv%", "%SourceDrive%"},
    {"%StartMenu%", "%StartFolder%"},
    {"%StartMenuNT%", "%StartFolderCommon%"},
    {"%StartMenuPrograms%", "%StartProgramsFolder%"},
    {"%StartMenuProgramsNT%", "%StartProgramsFolderCommon%"},
    {"%Startup%", "%StartupFolder%"},
    {"%StartupNT%", "%StartupFolderCommon%"},
    {"%SysDir%", "%SystemFolder%"},
    {"%SysDrv%", "%SystemDrive%"},
    {"%TempDir%", "%TempFolder%"},
    {"%WinDir%", "%WindowsFolder%"},
};

constexpr std::string_view kExpandCall = "SessionVar.Expand";

// A quoted text's edge that carries nothing once the name beside it is taken out of the string.
bool IsEmptyStringEdge(std::string_view side)
{
    // In "%WinDir%" both sides are a lone quote, so the result is the bare _WindowsFolder with no
    // empty strings joined to it.
    return side.empty() || side == "\"" || side == "\"\"";
}

// Session-variable forms expand the whole Lua value at run time, once.
std::string WrapInExpand(std::string text, size_t& searchFrom)
{
    // A value that is already wrapped has not moved, so searchFrom stays valid as it is.
    if (text.compare(0, kExpandCall.size(), kExpandCall) == 0)
        return text;
    // The call name and its bracket push the text 17 + 1 = 18 characters to the right. For
    // "%ProductName%" a resume position of 14 becomes 32, still just behind the name.
    searchFrom += kExpandCall.size() + 1;
    return std::string(kExpandCall) + "(" + text + ")";
}

// Lua lets only names, fields and indexes be assigned; a value ending in a call or a
// parenthesised expression cannot stand left of "=".
bool IsAssignable(std::string_view lua)
{
    // Only the first and last characters are judged: _tblErrorMessages[Application.GetLastError()]
    // ends in "]" and passes, while System.GetDate(DATE_FMT_US) fails. The empty test must come
    // first, as back() and front() need a character.
    return !lua.empty() && lua.back() != ')' && lua.front() != '(';
}

std::string StripPercentSigns(std::string_view name)
{
    // The length test keeps a single "%" from counting as both signs. "%MyVar%" gives MyVar,
    // "%MyVar" stays whole and "%%" gives an empty name.
    if (name.size() >= 2 && name.front() == '%' && name.back() == '%')
        return std::string(name.substr(1, name.size() - 2));
    return std::string(name);
}

} // namespace

void CBuiltInVariableMap::LoadStandardVariables()
{
    // Nothing is cleared first, so entries under other names stay in the map; call RemoveAll
    // beforehand for the standard set alone.
    for (const SStandardVariable& entry : kStandardVariables)
        SetVariable(entry.name, entry.type, entry.value);
}

void CBuiltInVariableMap::LoadFolderVariables()
{
    for (const auto& entry : kFolderVariables)
        SetVariable(entry[0], CBuiltInVariable::typeLiteral, entry[1]);
}

// The map keeps ownership of the result. Entries are held through unique_ptr, so the pointer
// survives later appends but not RemoveAll.
const CBuiltInVariable* CBuiltInVariableMap::Find(std::string_view name) const
{
    for (const auto& entry : m_entries) {
        if (AnsiEqualNoCase(entry->m_strName, name))
            return entry.get();
    }
    return nullptr;
}

void CBuiltInVariableMap::SetVariable(const std::string& name, int32_t type,
                                      const std::string& value)
{
    // A match keeps its position and its original spelling. The spelling matters because
    // ExpandVariable looks for it in exact case.
    for (auto& entry : m_entries) {
        if (AnsiEqualNoCase(entry->m_strName, name)) {
            entry->m_strValue = value;
            entry->m_nType = type;
            return;
        }
    }
    m_entries.push_back(std::make_unique<CBuiltInVariable>(name, type, value));
}

std::string CBuiltInVariableMap::ExpandText(const std::string& text, int32_t type) const
{
    std::string result = text;
    // An entry also searches what earlier entries inserted, so a replacement that contains a later
    // entry's name is converted again.
    for (const auto& entry : m_entries)
        result = ExpandVariable(result, *entry, type);
    return result;
}

std::string CBuiltInVariableMap::ExpandVariable(const std::string& text,
                                                const CBuiltInVariable& entry, int32_t type)
{
    const std::string& name = entry.m_strName;
    // An empty name would be found at every position, and the loop below would not end.
    if (name.empty() || (type != kAllTypes && type != entry.m_nType))
        return text;
    std::string result = text;
    // pos is an index into the rebuilt result, so each case must leave it behind whatever it
    // inserted.
    for (size_t pos = result.find(name); pos != std::string::npos; pos = result.find(name, pos)) {
        std::string left = result.substr(0, pos);
        std::string right = result.substr(pos + name.size());
        switch (entry.m_nType) {
        case CBuiltInVariable::typeUnsupported:
            // pos stays put because the text after the name has moved down to it: a%UserSMTPPort%b
            // becomes ab, and the search goes on at b.
            result = left + right;
            break;
        case CBuiltInVariable::typeLiteral:
            result = left + entry.m_strValue + right;
            // Stepping over the value is what ends the loop for %LastCommand%, whose replacement
            // contains its own name.
            pos += entry.m_strValue.size();
            break;
        case CBuiltInVariable::typeLuaExpression: {
            // Closes the string in front of the name and joins the expression to it: "a %WinDir%
            // b" becomes "a ".._WindowsFolder.." b".
            std::string joined = IsEmptyStringEdge(left) ? "" : left + "\"..";
            joined += entry.m_strValue;
            pos = joined.size();
            // A bare edge on the right is dropped together with its quote, as the string it would
            // close has already ended. Otherwise a new string is opened, and the search resumes
            // just inside it.
            if (!IsEmptyStringEdge(right)) {
                joined += "..\"";
                pos = joined.size();
                joined += right;
            }
            result = joined;
            break;
        }
        case CBuiltInVariable::typeSessionVariable:
            // The name stays in the text for SessionVar.Expand to resolve. pos must pass it before
            // WrapInExpand adds the shift of the prefix.
            pos += name.size();
            result = WrapInExpand(result, pos);
            break;
        case CBuiltInVariable::typeRenamedSessionVariable:
            pos += entry.m_strValue.size();
            // Same as above, but with the new name in place, so pos advances by the length of that
            // name and not of the old one.
            result = WrapInExpand(left + entry.m_strValue + right, pos);
            break;
        default:
            // An unknown kind leaves the text alone, yet pos must advance or the same match would
            // be found forever.
            pos += name.size();
            break;
        }
    }
    return result;
}

std::string CBuiltInVariableMap::GetSetStatement(const std::string& name,
                                                 const std::string& luaValue) const
{
    // luaValue is spliced in without quoting, so callers must pass finished Lua source.
    const CBuiltInVariable* entry = Find(name);
    if (!entry)
        return MakeLuaGlobalName(StripPercentSigns(name)) + " = " + luaValue + ";";
    switch (entry->m_nType) {
    case CBuiltInVariable::typeUnsupported:
        // Nothing receives the value; kept visible, as a bare value is no Lua statement.
        return MakeLuaComment(luaValue);
    case CBuiltInVariable::typeLiteral:
        // The comment carries the entry's own text and not luaValue, so assigning %LastCommand%
        // leaves its "No Conversion" message in the script.
        return MakeLuaComment(entry->m_strValue);
    case CBuiltInVariable::typeLuaExpression:
        // %WinDir% can become _WindowsFolder = value, but %IsWinXP% stands for a comparison, so
        // its whole assignment is kept as a comment.
        if (!IsAssignable(entry->m_strValue))
            return MakeLuaComment(entry->m_strValue + " = " + luaValue + ";");
        return entry->m_strValue + " = " + luaValue + ";";
    case CBuiltInVariable::typeSessionVariable:
        // The table's spelling is written, so an assignment to %productname% still sets
        // %ProductName%.
        return "SessionVar.Set(" + QuoteLuaString(entry->m_strName) + "," + luaValue + ");";
    case CBuiltInVariable::typeRenamedSessionVariable:
        return "SessionVar.Set(" + QuoteLuaString(entry->m_strValue) + "," + luaValue + ");";
    default:
        return MakeLuaComment(luaValue);
    }
}
