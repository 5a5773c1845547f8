// Version-1.0 actions and expressions come from imported projects: whatever their fields hold,
// the Lua the converters make from them must compile.
#include "import_v1/action.h"
#include "import_v1/built_in_variable_map.h"
#include "import_v1/legacy_action_converter.h"
#include "import_v1/lua_expression_converter.h"

#include "project/client_data.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"
#include "scripting/lua_syntax_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Decodes each input into one action record and traps if Lua made from it does not compile. The
// first four bytes pick the type, modes, flags and value type, and the rest is split into the text
// fields. The action converter's output is completed to a whole block before the check. The
// condition field then goes through three expression conversions that use the same variable map.
bool Compiles(const std::string& chunk)
{
    return CLuaSyntaxCheck::Check(chunk, "converted").m_bOk;
}

// Fields separated by 0x1F; missing fields are empty.
std::vector<std::string> SplitFields(std::string_view text, size_t count)
{
    std::vector<std::string> fields;
    // Stops one short of count so that the last field takes the remainder, separators included:
    // with count 3, four texts a, b, c, d give "a", "b" and "c", 0x1F, "d" joined.
    while (fields.size() + 1 < count) {
        size_t separator = text.find('\x1f');
        if (separator == std::string_view::npos)
            break;
        fields.emplace_back(text.substr(0, separator));
        text.remove_prefix(separator + 1);
    }
    fields.emplace_back(text);
    fields.resize(count);
    return fields;
}

// Types 100 and 102 yield Lua that leaves a block open, and 101 and 103 Lua that closes one, so
// the other half is added to let the piece compile alone.
std::string InBlock(uint32_t type, const std::string& lua)
{
    if (type == 100 || type == 102)
        return lua + "\r\nend";
    if (type == 101 || type == 103)
        return "do\r\n" + lua;
    return lua;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    static CBuiltInVariableMap map = [] {
        CBuiltInVariableMap standard;
        standard.LoadStandardVariables();
        return standard;
    }();
    // Bytes from 210 up fold back into the range: 210 becomes 164 and 255 becomes 209.
    const uint32_t type = data[0] < 210 ? data[0] : data[0] - 46u; // 0..209
    const uint32_t mode = data[1] & 7;
    const uint32_t flags = data[2];
    const uint32_t valueType = data[3] & 7;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);

    v1::CAction action;
    action.m_nType = type;
    action.m_nMode = mode;
    action.m_nRootKey = mode;
    action.m_nValueType = valueType;
    action.m_nTransferType = flags & 1;
    action.m_bFlag1 = flags & 1;
    action.m_bFlag2 = flags & 2;
    action.m_bFlag3 = flags & 4;
    action.m_bFlag4 = flags & 8;
    action.m_bFlag5 = flags & 16;
    std::vector<std::string*> fields = {
        &action.m_strVariable, &action.m_strServer,  &action.m_strFileName,
        &action.m_strPassword, &action.m_strUserName, &action.m_strLocalFolder,
        &action.m_strArguments, &action.m_strFolder, &action.m_strCondition,
        &action.m_strSource,   &action.m_strTarget,  &action.m_strDefault,
        &action.m_strValue,    &action.m_strSection, &action.m_strKey,
        &action.m_strPort,     &action.m_strTimeout, &action.m_strExtra1,
        &action.m_strExtra2};
    // Texts go to the fields by position, so reordering the pointer list changes what a saved
    // input means.
    const std::vector<std::string> texts = SplitFields(rest, fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        *fields[i] = texts[i];
    // Custom variables of a project join the table as Lua globals or session variables.
    CBuiltInVariableMap variables = [] {
        CBuiltInVariableMap copy;
        for (const auto& entry : map.GetEntries())
            copy.SetVariable(entry->m_strName, entry->m_nType, entry->m_strValue);
        return copy;
    }();
    // Added to this run's copy; in the static map the name would carry over into later inputs.
    if (flags & 32)
        variables.SetVariable(action.m_strVariable, CBuiltInVariable::typeSessionVariable, "");

    CClientData client;
    CServerFileData server;
    CProjectScreenLists lists(client, server, [] {});
    CLegacyActionConverter converter;
    // The converter gets plain pointers, so variables and lists are declared before it and outlive
    // it.
    converter.m_pVariableMap = &variables;
    converter.m_pScreenLists = &lists;
    const std::string lua = converter.ConvertAction(&action);
    if (!Compiles(InBlock(type, lua)))
        __builtin_trap();

    CLuaExpressionConverter expressions;
    const std::string& expression = action.m_strCondition;
    const std::string converted = expressions.Convert(expression, &variables);
    // Only this form may report failure instead of compiling; the value and condition forms below
    // must compile for any text.
    if (!expressions.HasFailed() && !Compiles("local v = " + converted))
        __builtin_trap();
    if (!Compiles("local v = " + expressions.ConvertValue(expression, &variables)))
        __builtin_trap();
    if (!Compiles("if " + expressions.ConvertCondition(expression, &variables) + " then end"))
        __builtin_trap();
    return 0;
}
