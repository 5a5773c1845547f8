// "updateinfo.dat" comes from a server file: read any bytes, check the password rule, and give
// every version's records their text forms.
#include "import_v1/server_data_file.h"
#include "import_v1/variable_table.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Loads the bytes as a data file, tries a password and builds text forms from the versions read,
// even when loading reported an error. A file that loaded without error must also survive being
// stored and loaded again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    v1::CServerDataFile file;
    std::string error = file.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    file.AcceptsPassword(true, "password");
    v1::CVariableTable table;
    table.Set("%Version%", "1.0");
    for (const auto& version : file.m_lstVersions) {
        v1::CVersionData copy(*version);
        for (const auto& identifier : copy.m_lstIdentifiers)
            identifier->GetDescription();
        for (const auto& action : copy.m_lstActions) {
            action->GetArgumentText(&table, true);
            action->GetTypeName(false);
            action->ExpandVariables(table);
        }
    }
    if (error.empty()) {
        std::string stored = file.Store();
        v1::CServerDataFile again;
        // Compares two stored forms rather than the input, so bytes laid out differently from what
        // Store writes are still accepted.
        if (!again.Load(stored).empty() || again.Store() != stored)
            __builtin_trap();
    }
    return 0;
}
