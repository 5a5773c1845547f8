// INI files (build constants, the profile) come from outside: parse, read and edit any bytes.
#include "foundation/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CIniText ini(std::string(reinterpret_cast<const char*>(data), size));
    for (const char* section : {"Constants", "Preferences", ""}) {
        for (const std::string& line : ini.GetSectionLines(section))
            ini.GetString(section, line.substr(0, line.find('=')), "__NONE__");
    }
    if (ini.SetString("Preferences", "FolderLocation", "C:\\x\\")) {
        CIniText again(ini.GetText());
        if (again.GetString("Preferences", "FolderLocation", "") != "C:\\x\\")
            __builtin_trap();
    }
    return 0;
}
