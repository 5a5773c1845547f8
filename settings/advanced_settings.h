#pragma once
// The values of the project settings' Advanced page: what the client does when its own folder is
// not writable (one rule for its executable, one for its data file) and the privilege level it
// asks for. Each is the index of the checked button of its group; -1 checks none.
#include <cstdint>

class CAdvancedSettings {
public:
    static constexpr const char* kPrivilegeQuestion =
        "It is not recommended to change this setting.\r\n\r\nWould you like to open the help file for more "
        "information?";

    // 0, 1 or 2 is stored; any other level leaves the stored one.
    void SetPrivilegeLevel(int32_t level);
    // 0 or 1 as stored; 2 for anything else.
    int32_t GetPrivilegeLevel() const;
    // The privilege buttons that ask before they are kept: "As invoker" and "Highest available".
    static bool PrivilegeLevelAsks(int32_t level) { return level == 0 || level == 1; }

    int32_t m_nDatFailRule = -1;
    int32_t m_nClientFailRule = -1;
    int32_t m_nPrivilegeLevel = 2;
};
