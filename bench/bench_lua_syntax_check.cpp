// The syntax check of a long client script, as the editor runs it before a tab switch and a build
// runs it on every script. Goal: a script of 5,000 lines is checked in under 20 ms.
#include "scripting/lua_syntax_check.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

constexpr int kLines = 5000;
constexpr double kGoalMilliseconds = 20.0;

// A script like the client scripts authors write: functions of twenty lines with locals, tables,
// loops, conditions, calls with string arguments, long strings and comments, CR LF line ends.
std::string ClientScriptOfLines(int lines)
{
    const char* const body[] = {
        "-- Checks the installed version against the server's.",
        "local strVersion = Registry.GetValue(HKEY_LOCAL_MACHINE, \"Software\\\\Acme\", \"Version\", true);",
        "local tbParts = { major = 1, minor = 2, [\"build\"] = 345, \"first\", 'second'; };",
        "for nIndex = 1, 10, 2 do",
        "    tbParts[nIndex] = (tbParts[nIndex] or 0) + nIndex * 2 ^ 3 - 1 / 4;",
        "end",
        "for strKey, value in pairs(tbParts) do Debug.Print(strKey .. \"=\" .. tostring(value)); end",
        "if strVersion == \"\" or not bInstalled then",
        "    Dialog.Message(\"Notice\", \"The product is not installed.\\r\\n\", MB_OK, MB_ICONINFORMATION);",
        "elseif String.CompareFileVersions(strVersion, \"2.0.0.0\") < 0 then",
        "    g_nResult = Application.GetLastError();",
        "else",
        "    screen_globals.strMessage = [[A long text [[ with a nested ]] part]];",
        "end",
        "while nCount ~= nil and nCount <= 100 do nCount = nCount + 1; if nCount >= 50 then break end end",
        "repeat nTries = nTries - 1 until nTries <= 0",
        "--[[ A long comment",
        "     over two lines ]]",
        "return tbParts.major, arg and arg.n",
    };
    std::string script;
    int written = 0;
    for (int function = 0; written < lines; ++function) {
        script += "function g_Check" + std::to_string(function) + "(nCount, nTries, ...)\r\n";
        ++written;
        for (const char* line : body) {
            script += std::string("    ") + line + "\r\n";
            ++written;
        }
        script += "end\r\n";
        ++written;
    }
    return script;
}

void BM_LuaSyntaxCheckOf5000Lines(benchmark::State& state)
{
    const std::string script = ClientScriptOfLines(kLines);
    if (!CLuaSyntaxCheck::Check(script).m_bOk) {
        state.SkipWithError("the script does not pass the check");
        return;
    }
    int64_t runs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CLuaSyntaxCheck::Check(script));
        ++runs;
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double perCheck = elapsed.count() / static_cast<double>(runs);
    state.SetBytesProcessed(runs * static_cast<int64_t>(script.size()));
    state.SetLabel(std::to_string(kLines) + " lines, goal < 20 ms: " +
                   (perCheck < kGoalMilliseconds ? "met" : "NOT met"));
}

} // namespace

BENCHMARK(BM_LuaSyntaxCheckOf5000Lines)->Unit(benchmark::kMillisecond);
