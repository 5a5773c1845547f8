#pragma once
// Asks the address in the profile ("Updates"/"CheckURL") which version of the environment is
// current. The answer is two lines: the newest version ("3.0.1") and the address of its page
// (http or https). Nothing is downloaded or run: a newer version only offers its page.
//
// Safe by construction: https with the peer and host verified against the system's CA store;
// plain http only to a loopback address; no redirects; the answer capped in size and time.
#include "foundation/progress.h"

#include <cstddef>
#include <string>

struct CUpdateAnswer {
    std::string m_strVersion;
    std::string m_strPage;
};

enum class EUpdateCheckResult { kNoAddress, kNewer, kSame, kError };

class CUpdateVersionCheck {
public:
    static constexpr size_t kMaxAnswerBytes = 4096;
    static constexpr long kTimeoutSeconds = 15;

    // The address from the profile; empty (the default) means no check.
    static std::string ConfiguredAddress();

    // True for https addresses and for http ones whose host is a loopback address; *why says
    // why another is refused.
    static bool IsAllowedAddress(const std::string& url, std::string* why);

    // Fetches and compares with currentVersion. kError with *error for a refused address, a
    // transfer failure, an answer whose status is not 200, an oversized or unreadable answer, and
    // when *cancel (may be null) becomes non-zero, which ends the transfer at once.
    static EUpdateCheckResult Check(const std::string& url, const std::string& currentVersion,
                                    CUpdateAnswer* answer, std::string* error,
                                    const CancelFlag* cancel = nullptr);

    // The two lines of an answer; false for anything else (a version must be dotted numbers,
    // the page an http or https address).
    static bool ParseAnswer(const std::string& body, CUpdateAnswer* answer);
    // <0, 0, >0 as the dotted versions compare number by number (missing parts count as 0).
    static int CompareVersions(const std::string& a, const std::string& b);
};
