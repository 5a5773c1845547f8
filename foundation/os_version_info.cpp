/*
 * Fills in the name, numbers and family flags of an operating system, either by asking the running
 * one or from numbers passed in. For the two Windows platforms a naming method picks the name and
 * one flag from m_major and m_minor, which must be set before it runs. Versions that match no case
 * keep the defaults, "Unknown OS" and no flag.
 */
#include "foundation/os_version_info.h"

#include "platform/system_info.h"

COSVersionInfo::COSVersionInfo()
{
    SystemRelease release;
    if (!GetSystemRelease(release)) {
        // The other members keep their defaults, so the platform stays kPlatformWindows9x with
        // version 0.0.
        m_bIsWin95 = true;
        return;
    }
    m_platform = kPlatformLinux;
    m_major = release.major;
    m_minor = release.minor;
    m_build = release.patch;
    m_strName = release.systemName + " " + release.release;
}

COSVersionInfo::COSVersionInfo(uint32_t platform, uint32_t major, uint32_t minor, uint32_t build)
    : m_platform(platform), m_major(major), m_minor(minor), m_build(build)
{
    if (platform == kPlatformWindows9x) {
        // Windows 9x repeats the version in the high word of the build number, so only the low
        // word is kept: 0x040A08AE gives 0x08AE, which is 2222.
        m_build = build & 0xFFFF;
        NameWindows9x();
    } else if (platform == kPlatformWindowsNT) {
        NameWindowsNT();
    }
}

void COSVersionInfo::NameWindows9x()
{
    // The order of the tests counts: 4.0 is Windows 95, 4.90 passes the minor > 10 test as ME, and
    // what remains of major 4, such as 4.10, is Windows 98.
    if (m_major < 4 || (m_major == 4 && m_minor == 0)) {
        m_strName = "Windows 95";
        m_bIsWin95 = true;
    } else if (m_major == 4 && m_minor > 10) {
        m_strName = "Windows ME";
        m_bIsWinME = true;
    } else if (m_major == 4) {
        m_strName = "Windows 98";
        m_bIsWin98 = true;
    }
}

void COSVersionInfo::NameWindowsNT()
{
    switch (m_major) {
    case 3:
        m_strName = "Windows NT 3";
        m_bIsNT3 = true;
        break;
    case 4:
        m_strName = "Windows NT 4";
        m_bIsNT4 = true;
        break;
    case 5:
        if (m_minor == 0) {
            m_strName = "Windows 2000";
            m_bIsWin2000 = true;
        } else if (m_minor == 2) {
            m_strName = "Windows Server,XP x64";
            m_bIsServerOrXP64 = true;
        } else {
            m_strName = "Windows XP";
            m_bIsWinXP = true;
        }
        break;
    case 6:
        m_strName = "Windows Vista";
        m_bIsVista = true;
        break;
    default:
        break;
    }
}
