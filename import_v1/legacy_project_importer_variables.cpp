// Variables of a version-1.0 project: product texts as session variables, custom variables as
// Lua at the start of the client script.
#include "foundation/lua_string.h"
#include "import_v1/legacy_project_importer.h"
#include "import_v1/lua_expression_converter.h"
#include "import_v1/lua_global_name.h"
#include "project/design_doc.h"

namespace {

constexpr const char* kStarLine = "--****************************************************";
constexpr int32_t kAssign = 14;
constexpr int32_t kReadIni = 13;
constexpr int32_t kReadRegistry = 12;
constexpr int32_t kProductGroup = 1;
constexpr int32_t kCustomGroup = 10;

// Stores the value already set in target, then the read one when it is not empty.
std::string ReadWithDefault(const std::string& store, const std::string& target,
                            const std::string& defaultValue, const std::string& read)
{
    // Builds four statements in which the default goes in first, so a key that is missing or empty
    // leaves the variable at its default. With store "SessionVar.Set", the script sets the
    // default, reads into the script global strValue, and sets the variable a second time only
    // when strValue is not "".
    return store + "(" + target + "," + defaultValue + ");\r\nstrValue = " + read +
           ";\r\nif (strValue ~= \"\") then\r\n\t" + store + "(" + target + ",strValue);\r\nend";
}

// The same default-then-read pattern as ReadWithDefault, written as plain assignments because the
// target here is a Lua global and not the argument of a setter call.
std::string ReadIntoGlobal(const std::string& global, const std::string& defaultValue,
                           const std::string& read)
{
    return global + " = " + defaultValue + ";\r\nstrValue = " + read +
           ";\r\nif (strValue ~= \"\") then\r\n\t" + global + " = strValue;\r\nend";
}

std::string WithoutPercentSigns(const std::string& name)
{
    // The size test keeps a lone "%" out, which is both front and back of itself and would make
    // size() - 2 wrap around. "%Total%" gives "Total", "%%" gives an empty name, and "%Total"
    // stays as it is.
    if (name.size() >= 2 && name.front() == '%' && name.back() == '%')
        return name.substr(1, name.size() - 2);
    return name;
}

} // namespace

// Fills m_builtIns with the names that client variables and version actions set.
// ConvertCustomVariable hands that map to the expression converter, so registering has to come
// before the conversion for references to these variables to be resolved.
void CLegacyProjectImporter::RegisterVariables()
{
    for (const auto& variable : m_client.m_lstVariables)
        RegisterVariable(variable.get());
    for (const auto& version : m_server.m_lstVersions)
        for (const auto& action : version->m_lstActions)
            RegisterVariable(action.get());
}

void CLegacyProjectImporter::RegisterVariable(const v1::CAction* action)
{
    // Actions that set no variable have an empty name and are passed over, as are null entries, so
    // both loops in RegisterVariables can hand over whatever the lists hold.
    if (!action || action->m_strVariable.empty())
        return;
    const std::string& name = action->m_strVariable;
    if (IsSessionVariable(name)) {
        m_builtIns.SetVariable(name, CBuiltInVariable::typeSessionVariable, "");
        return;
    }
    std::string lua = MakeLuaVariableName(name);
    // The usual result is an underscore before the bare name, "%Total%" becoming "_Total". Any
    // other result means the name had to be altered to fit Lua, and the author is told because
    // hand-written script text may still use the expected name.
    if (lua != "_" + WithoutPercentSigns(name))
        LogWarning("Variable name \"" + name + "\" is not a Lua name; it becomes " + lua + ".",
                   kRenamedVariable);
    m_builtIns.SetVariable(name, CBuiltInVariable::typeLuaExpression, lua);
}

// IsSessionVariable searches the list filled here, so this has to run before variables are
// registered or converted. Otherwise a name such as "%ProductName%" that is not in the list yet
// would be treated as a Lua global.
int CLegacyProjectImporter::ImportSessionVariables()
{
    Log("Importing Session Variables...");
    const v1::CProjectInfo& info = m_client.m_projectInfo;
    CSessionVarList& vars = m_doc.SessionVars();
    vars.SetVar("%ProductName%", info.m_strProductName, kProductGroup);
    vars.SetVar("%CompanyName%", info.m_strCompanyName, kProductGroup);
    vars.SetVar("%Copyright%", info.m_strCopyrightText, kProductGroup);
    vars.SetVar("%CompanyURL%", info.m_strCompanyURL, kCustomGroup);
    vars.SetVar("%CompanyPhone%", info.m_strCompanyPhone, kCustomGroup);
    return kImported;
}

// Uses the shared m_script as its work area and clears it before and after, so text another step
// has gathered there must be stored first. The second clearing also keeps these lines out of the
// next script built in m_script.
int CLegacyProjectImporter::ImportCustomVariables()
{
    Log("Importing Custom Variables...");
    m_script.Clear();
    m_script.AddLine(kStarLine, 0);
    m_script.AddLine("--Converting Custom Variables", 0);
    // A null entry or an action type that ConvertCustomVariable does not handle adds an empty
    // line, and the import goes on with the next variable.
    for (const auto& variable : m_client.m_lstVariables)
        m_script.AddLine(variable ? ConvertCustomVariable(*variable) : std::string(), m_nIndent);
    m_script.AddLine(kStarLine, 0);
    SetProjectScript("Client Script", m_script.m_strText);
    m_script.Clear();
    return kImported;
}

// Session variable names reach Lua quoted as they are: converting the built-in variables inside
// a name would change which variable is set.
std::string CLegacyProjectImporter::ConvertCustomVariable(const v1::CAction& action)
{
    const std::string& name = action.m_strVariable;
    const bool session = IsSessionVariable(name);
    // For a session variable the target is a quoted string passed to SessionVar.Set; for a global
    // it is a bare identifier on the left of an assignment. Each case below has to choose its
    // statement form by the same session flag.
    const std::string target = session ? QuoteLuaString(name) : MakeLuaVariableName(name);
    auto value = [this](const std::string& text) { return m_converter.ToLuaValue(text); };
    const std::string rootKey = CLegacyActionConverter::RootKeyName(action.m_nRootKey);
    switch (action.m_nType) {
    case kAssign: {
        // For an assignment m_bFlag3 tells whether the source is an expression or plain text. The
        // source "a + b" is run through the expression converter when the flag is set, and
        // otherwise becomes a single value through ToLuaValue.
        CLuaExpressionConverter expressions;
        // An expression that cannot be converted is kept as its text, so the script still runs.
        std::string lua = action.m_bFlag3 ? expressions.ConvertValue(action.m_strSource, &m_builtIns)
                                          : value(action.m_strSource);
        return session ? "SessionVar.Set(" + target + "," + lua + ");" : target + " = " + lua + ";";
    }
    case kReadIni: {
        std::string read = "INIFile.GetValue(" + value(action.m_strFileName) + "," +
                           value(action.m_strSection) + "," + value(action.m_strValue) + ")";
        return session ? ReadWithDefault("SessionVar.Set", target, value(action.m_strDefault), read)
                       : ReadIntoGlobal(target, value(action.m_strDefault), read);
    }
    case kReadRegistry: {
        // For a registry read the same flag asks whether the key exists. The variable then
        // receives the result of DoesKeyExist itself, and neither the value name nor the default
        // takes part.
        if (action.m_bFlag3) {
            std::string exists = "Registry.DoesKeyExist(" + rootKey + "," + value(action.m_strKey) + ")";
            return session ? "SessionVar.Set(" + target + "," + exists + ");"
                           : target + " = " + exists + ";";
        }
        // The flag is false from here on, since the other case has returned, so the last argument
        // of GetValue is the text for false.
        std::string read = "Registry.GetValue(" + rootKey + "," + value(action.m_strKey) + "," +
                           value(action.m_strValue) + "," +
                           CLegacyActionConverter::BoolText(static_cast<int32_t>(action.m_bFlag3), true) + ")";
        return session ? ReadWithDefault("SessionVar.Set", target, value(action.m_strDefault), read)
                       : ReadIntoGlobal(target, value(action.m_strDefault), read);
    }
    default:
        return std::string();
    }
}

bool CLegacyProjectImporter::IsSessionVariable(const std::string& name) const
{
    // The answer depends on what the document holds at the moment of the call, so the same name
    // can change from a global to a session variable once the list is filled.
    return m_doc.SessionVars().Find(name) != nullptr;
}

std::string CLegacyProjectImporter::MakeLuaVariableName(const std::string& name)
{
    // The percent signs go first because they cannot be part of a Lua identifier.
    return MakeLuaGlobalName(WithoutPercentSigns(name));
}
