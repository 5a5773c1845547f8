/*
 * Asks uname for the system's name and release and the account database for the effective user.
 * The release text is kept whole and also split into numbers by ParseReleaseNumbers.
 */
#include "platform/system_info.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

namespace {

// Reads a decimal number at pos (at most 9 digits, so it always fits), moving pos past it.
unsigned ReadNumber(const std::string& text, size_t& pos)
{
    unsigned value = 0;
    for (int digits = 0; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Digits after the ninth are dropped from the value but still passed, so pos ends on the
        // first non-digit.
        if (digits++ < 9)
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
    }
    return value;
}

} // namespace

void ParseReleaseNumbers(const std::string& text, SystemRelease& release)
{
    unsigned* parts[] = {&release.major, &release.minor, &release.patch};
    size_t pos = 0;
    for (unsigned* part : parts) {
        *part = ReadNumber(text, pos);
        // "6.1.0-18-amd64" gives 6, 1 and 0; "6.1-rc1" stops after 6 and 1 and leaves patch as the
        // caller set it.
        if (pos >= text.size() || text[pos] != '.')
            break;
        ++pos;
    }
}

bool GetSystemRelease(SystemRelease& release)
{
    utsname names {};
    if (::uname(&names) != 0)
        return false;
    release = SystemRelease();
    release.systemName = names.sysname;
    release.release = names.release;
    ParseReleaseNumbers(release.release, release);
    return true;
}

bool IsEffectiveUserRoot()
{
    return ::geteuid() == 0;
}

std::string GetCurrentUserName()
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_name)
        return {};
    return found->pw_name;
}
