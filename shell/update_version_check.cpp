/*
 * Fetches a short text through libcurl and reads from it whether a newer version is out. Check
 * runs the stages in order and stops at the first that fails: the address is judged, the body is
 * gathered by Collect, the status must be 200, ParseAnswer takes the lines apart and
 * CompareVersions decides. SplitAddress serves both the address asked and the page address in the
 * answer. No state is kept between calls.
 */
#include "shell/update_version_check.h"

#include "foundation/app_context.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Lets a unique_ptr own the handle, so each early return in Check releases it.
struct CCurlCloser {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct CUrlCloser {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Takes localhost by name and otherwise numeric addresses only. No name is looked up, so another
// name that resolves to this machine does not count.
bool IsLoopbackHost(std::string host)
{
    // libcurl keeps the brackets around an IPv6 host, and inet_pton does not accept them.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host == "localhost")
        return true;
    in_addr v4{};
    // Host order puts the address's first number in the top byte: 0x7F000001 shifted right by 24
    // gives 127. The whole 127 block counts as loopback.
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Scheme and host of an address, lower-cased by libcurl's parser.
bool SplitAddress(const std::string& url, std::string& scheme, std::string& host)
{
    std::unique_ptr<CURLU, CUrlCloser> parsed(curl_url());
    // With no flags given, the parser refuses an address without a scheme instead of supplying
    // one.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    char* part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK)
        return false;
    scheme = part;
    // libcurl allocated the part, so it is given back with curl_free once the string has its copy.
    curl_free(part);
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK)
        return false;
    host = part;
    curl_free(part);
    return true;
}

// "3.0.1" gives {3, 0, 1}. A part that does not begin with a number counts as 0, which matters for
// the current version, as only the answer's version passes IsDottedVersion.
std::vector<long> VersionParts(const std::string& version)
{
    std::vector<long> parts;
    std::stringstream stream(version);
    std::string part;
    while (std::getline(stream, part, '.'))
        parts.push_back(std::strtol(part.c_str(), nullptr, 10));
    return parts;
}

bool IsDottedVersion(const std::string& text)
{
    if (text.empty() || text.size() > 32 || text.front() == '.' || text.back() == '.')
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Looking back stays within the text: a leading dot was refused above, so a dot is met at
        // index 1 or later.
        if (c == '.' && text[i - 1] == '.')
            return false;
        if (c != '.' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<std::string*>(target);
    const size_t bytes = size * count;
    // With 4000 bytes held, a piece of 200 would make 4200, over the 4096 allowed, and is refused
    // whole.
    if (body->size() + bytes > CUpdateVersionCheck::kMaxAnswerBytes)
        return 0; // ends the transfer with a write error
    body->append(data, bytes);
    return bytes;
}

// libcurl's progress callback: a non-zero answer ends the transfer at once.
int StopWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return IsCancelled(static_cast<const CancelFlag*>(cancel)) ? 1 : 0;
}

} // namespace

std::string CUpdateVersionCheck::ConfiguredAddress()
{
    return AppContext().GetProfileString("Updates", "CheckURL", "");
}

bool CUpdateVersionCheck::IsAllowedAddress(const std::string& url, std::string* why)
{
    std::string scheme, host;
    std::string reason;
    if (!SplitAddress(url, scheme, host))
        reason = "The update check address is not a valid address: " + url;
    else if (scheme == "https")
        return true;
    else if (scheme == "http" && IsLoopbackHost(host))
        return true;
    else
        reason = "The update check address must use https: " + url;
    // Written on a refusal only; an allowed address leaves *why as it was.
    if (why)
        *why = reason;
    return false;
}

// Fills *answer only when every test has passed, so a refused body leaves it untouched.
bool CUpdateVersionCheck::ParseAnswer(const std::string& body, CUpdateAnswer* answer)
{
    std::stringstream stream(body);
    std::string version, page, rest;
    std::getline(stream, version);
    std::getline(stream, page);
    for (std::string* line : {&version, &page}) {
        // Lines may end in CR LF; getline leaves the CR, which would fail the version's digit
        // test.
        while (!line->empty() && (line->back() == '\r' || line->back() == ' '))
            line->pop_back();
    }
    // Blank lines may follow the two, but further text means the body is something else, such as
    // an HTML page.
    while (std::getline(stream, rest)) {
        if (rest.find_first_not_of(" \r") != std::string::npos)
            return false;
    }
    std::string scheme, host;
    if (!IsDottedVersion(version) || !SplitAddress(page, scheme, host) ||
        (scheme != "https" && scheme != "http"))
        return false;
    answer->m_strVersion = version;
    answer->m_strPage = page;
    return true;
}

int CUpdateVersionCheck::CompareVersions(const std::string& a, const std::string& b)
{
    std::vector<long> left = VersionParts(a), right = VersionParts(b);
    const size_t count = std::max(left.size(), right.size());
    // Zeros even out the lengths: 3.0 against 3.0.1 becomes {3, 0, 0} against {3, 0, 1} and gives
    // -1. Parts compare as numbers, so 3.10 is above 3.9.
    left.resize(count, 0);
    right.resize(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

// Both answer and error must point to objects, since later stages write through them without a
// test. An empty address returns before anything is sent and sets neither.
EUpdateCheckResult CUpdateVersionCheck::Check(const std::string& url, const std::string& currentVersion,
                                              CUpdateAnswer* answer, std::string* error,
                                              const CancelFlag* cancel)
{
    if (url.empty())
        return EUpdateCheckResult::kNoAddress;
    if (!IsAllowedAddress(url, error))
        return EUpdateCheckResult::kError;
    std::unique_ptr<CURL, CCurlCloser> curl(curl_easy_init());
    if (!curl) {
        *error = "The update check could not start.";
        return EUpdateCheckResult::kError;
    }
    std::string body;
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirection is not followed, because its target would not have gone through
    // IsAllowedAddress; it ends at the status test below.
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
    // This stops an answer whose announced length is too large; Collect enforces the same limit on
    // the bytes that arrive, announced or not.
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE, static_cast<long>(kMaxAnswerBytes));
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Turns a status of 400 or above into a transfer error, so the status test below is left with
    // codes such as 301 or 204.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    if (cancel) {
        // libcurl calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, &StopWhenCancelled);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, cancel);
    }
    const CURLcode code = curl_easy_perform(curl.get());
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        *error = "The update check was cancelled.";
        return EUpdateCheckResult::kError;
    }
    // The two size limits report differently: Collect's refusal comes back as a write error, an
    // announced length as an exceeded file size.
    if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) {
        *error = "The update check's answer is too large.";
        return EUpdateCheckResult::kError;
    }
    // The buffer stays empty when libcurl has no detail to give; the general text for the code
    // then stands in.
    if (code != CURLE_OK) {
        *error = std::string("The update check failed: ") +
                 (curlError[0] ? curlError : curl_easy_strerror(code));
        return EUpdateCheckResult::kError;
    }
    // Only the page itself is an answer: a redirection or an empty answer carries none.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) {
        *error = "The update check failed: the server answered " + std::to_string(status) + ".";
        return EUpdateCheckResult::kError;
    }
    if (!ParseAnswer(body, answer)) {
        *error = "The update check's answer cannot be read.";
        return EUpdateCheckResult::kError;
    }
    // An answer older than the current version counts as kSame, as an equal one does.
    return CompareVersions(answer->m_strVersion, currentVersion) > 0 ? EUpdateCheckResult::kNewer
                                                                      : EUpdateCheckResult::kSame;
}
