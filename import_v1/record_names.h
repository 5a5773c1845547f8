#pragma once
// The names the version-1.0 text forms give to coded fields. A value outside a table gives an
// empty text.
#include <cstdint>
#include <string>

namespace v1 {

std::string FlagText(uint32_t flag);            // "TRUE" / "FALSE"
std::string TransferTypeName(uint32_t type);    // "ASCII", "Binary"
std::string RunModeName(uint32_t mode);         // "Normal", "Minimized", "Maximized"
std::string GenerationMethodName(uint32_t mode);
std::string ValueTypeName(uint32_t type);       // "REG_SZ", ...
std::string RootKeyName(uint32_t key);          // "HKEY_CLASSES_ROOT", ...
std::string OperatorText(uint32_t op);          // "=", "<", "<=", ">", ">=", "<>"
std::string PathPartName(uint32_t part);        // "Drive", ...

} // namespace v1
