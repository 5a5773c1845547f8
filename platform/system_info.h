#pragma once
// The running system and user, from uname and the account database.
#include <string>

struct SystemRelease {
    std::string systemName; // "Linux"
    std::string release;    // "6.1.0-18-amd64"
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
};

// Fills release from uname; false when the system cannot be asked.
bool GetSystemRelease(SystemRelease& release);
// Splits a release text such as "6.1.0-18-amd64" into its leading numbers.
void ParseReleaseNumbers(const std::string& text, SystemRelease& release);

// True when the process runs with the effective user id of root.
bool IsEffectiveUserRoot();

// The effective user's login name; empty when the account cannot be found.
std::string GetCurrentUserName();
