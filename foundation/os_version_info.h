#pragma once
// Names the operating system. On Linux the name and numbers come from uname; the Windows family
// flags are set only for a Windows version reported to the second constructor.
#include <cstdint>
#include <string>

class COSVersionInfo {
public:
    static constexpr uint32_t kPlatformWindows9x = 1;
    static constexpr uint32_t kPlatformWindowsNT = 2;
    static constexpr uint32_t kPlatformLinux = 3;

    // The running system; "Unknown OS" (with the Windows 95 flag) when it cannot be asked.
    COSVersionInfo();
    // A Windows version as the system reports it, named by the Windows family table.
    COSVersionInfo(uint32_t platform, uint32_t major, uint32_t minor, uint32_t build);
    virtual ~COSVersionInfo() = default;

    bool m_bIsWin95 = false;
    bool m_bIsWin98 = false;
    bool m_bIsWinME = false;
    bool m_bIsNT3 = false;
    bool m_bIsNT4 = false;
    bool m_bIsWin2000 = false;
    bool m_bIsWinXP = false;
    bool m_bIsServerOrXP64 = false;
    bool m_bIsVista = false;
    uint32_t m_platform = kPlatformWindows9x;
    uint32_t m_major = 0;
    uint32_t m_minor = 0;
    uint32_t m_build = 0;
    std::string m_strName = "Unknown OS";

private:
    void NameWindows9x();
    void NameWindowsNT();
};
