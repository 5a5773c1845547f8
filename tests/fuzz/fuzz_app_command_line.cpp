// The program's arguments come from whoever starts it; any bytes must parse without fault, and
// the values read must be parts of the arguments given.
#include "builder/app_command_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Arguments are separated by NUL bytes, as in a process's argument block.
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    CAppCommandLine commandLine(arguments);
    commandLine.Parse();
    if (commandLine.m_strLogFile.size() + commandLine.m_strConstantsFile.size() +
            commandLine.m_strProjectPath.size() > size)
        __builtin_trap();
    if (!commandLine.m_bBuildMode && (commandLine.m_bConsoleOutput || !commandLine.m_strLogFile.empty()))
        __builtin_trap();
    return 0;
}
