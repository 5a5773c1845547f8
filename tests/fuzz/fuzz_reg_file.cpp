// Registry export files come from anywhere. Whatever their bytes, the import is a script that the
// Lua 5.0 check passes and that holds nothing but comments and registry calls of a hive name, quoted
// literals and a type name: no file can add code of its own.
#include "scripting/lua_syntax_check.h"
#include "scripting/reg_file_importer.h"
#include "tests/support/scratch_folder.h"


#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool Take(std::string_view& line, std::string_view token)
{
    if (line.substr(0, token.size()) != token)
        return false;
    line.remove_prefix(token.size());
    return true;
}

bool TakeOneOf(std::string_view& line, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) {
        if (Take(line, name))
            return true;
    }
    return false;
}

bool TakeHive(std::string_view& line)
{
    return TakeOneOf(line, {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER",
                            "HKEY_LOCAL_MACHINE", "HKEY_USERS"});
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A double-quoted literal whose body holds only printable bytes and known escapes.
bool TakeLiteral(std::string_view& line)
{
    if (!Take(line, "\""))
        return false;
    while (!line.empty() && line.front() != '"') {
        const auto c = static_cast<unsigned char>(line.front());
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c == '\\') {
            if (line.size() >= 4 && IsDigit(line[1]) && IsDigit(line[2]) && IsDigit(line[3]))
                line.remove_prefix(3);
            else if (line.size() < 2 ||
                     std::string_view("\\\"'rntab").find(line[1]) == std::string_view::npos)
                return false;
            else
                line.remove_prefix(1);
        }
        line.remove_prefix(1);
    }
    return Take(line, "\"");
}

bool IsAllowedCall(std::string_view line)
{
    if (Take(line, "Registry.CreateKey(") || Take(line, "Registry.DeleteKey("))
        return TakeHive(line) && Take(line, ",") && TakeLiteral(line) && line == ");";
    if (!Take(line, "Registry.SetValue(") || !TakeHive(line))
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!Take(line, ",") || !TakeLiteral(line))
            return false;
    }
    return Take(line, ",") &&
           TakeOneOf(line,
                     {"REG_SZ", "REG_EXPAND_SZ", "REG_BINARY", "REG_DWORD", "REG_MULTI_SZ"}) &&
           line == ");";
}

bool IsAllowedLine(std::string_view line)
{
    if (line.empty())
        return true;
    if (line.substr(0, 2) == "--")
        return line.substr(0, 3) != "--[" && line.find_first_of("\r\n") == std::string_view::npos;
    return IsAllowedCall(line);
}

void Check(const std::string& script)
{
    if (!CLuaSyntaxCheck::Check(script, "import").m_bOk)
        __builtin_trap();
    std::string_view rest = script;
    while (!rest.empty()) {
        size_t end = rest.find("\r\n");
        if (end == std::string_view::npos || !IsAllowedLine(rest.substr(0, end)))
            __builtin_trap();
        rest.remove_prefix(end + 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A line break in the folder name tests that the header comment keeps the path inside it.
    static const CScratchFolder folder("fuzz reg\n--");
    const auto path = folder.Path() / "in.reg";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string script;
    CRegFileImporter importer;
    importer.SetInsertText([&](const std::string& text) { script += text; });
    importer.Import(path);
    Check(script);
    return 0;
}
