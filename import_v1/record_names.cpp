/*
 * Turns coded fields into display text, mostly through tables indexed by the code itself, so the
 * position of an entry is its meaning. The flag and generation method texts test against zero
 * instead and give a text for every value.
 */
#include "import_v1/record_names.h"

#include <array>
#include <string_view>

namespace v1 {

namespace {

// The bound is checked before indexing: with two names, value 1 gives the second and value 2 an
// empty text.
template <size_t N> std::string Pick(const std::array<std::string_view, N>& names, uint32_t value)
{
    return value < N ? std::string(names[value]) : std::string();
}

} // namespace

std::string FlagText(uint32_t flag)
{
    return flag ? "TRUE" : "FALSE";
}

std::string TransferTypeName(uint32_t type)
{
    return Pick(std::array<std::string_view, 2>{"ASCII", "Binary"}, type);
}

std::string RunModeName(uint32_t mode)
{
    return Pick(std::array<std::string_view, 3>{"Normal", "Minimized", "Maximized"}, mode);
}

std::string GenerationMethodName(uint32_t mode)
{
    // Every nonzero mode gives the mask text, so 2 reads the same as 1.
    return mode == 0 ? "Number between values" : "String based on mask";
}

std::string ValueTypeName(uint32_t type)
{
    // The blank entries keep the later names at their codes: without those at 5 and 6, value 7
    // would miss "REG_MULTI_SZ".
    return Pick(std::array<std::string_view, 8>{"", "REG_SZ", "REG_EXPAND_SZ", "REG_BINARY",
                                                "REG_DWORD", "", "", "REG_MULTI_SZ"},
                type);
}

std::string RootKeyName(uint32_t key)
{
    return Pick(std::array<std::string_view, 5>{"HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG",
                                                "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                "HKEY_USERS"},
                key);
}

std::string OperatorText(uint32_t op)
{
    return Pick(std::array<std::string_view, 6>{"=", "<", "<=", ">", ">=", "<>"}, op);
}

std::string PathPartName(uint32_t part)
{
    return Pick(std::array<std::string_view, 6>{"Drive", "Drive and folder", "Folder", "File name",
                                                "File extension", "Folder and file name"},
                part);
}

} // namespace v1
