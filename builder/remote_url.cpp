/*
 * Takes transfer addresses apart and builds them again as plain text work, with no state kept
 * between calls. Split cuts off the scheme, has the authority reduced to a checked host name and
 * passes the rest through RemoveDotSegments. Base and EscapePath go the other way and make the
 * pieces of a URL from a host, a port and a path. SplitFolderNames follows stricter rules than
 * Split: it decodes first and refuses ".." where RemoveDotSegments would resolve it.
 */
#include "builder/remote_url.h"

#include "platform/ascii_char.h"
#include "foundation/string_helper.h"

#include <vector>

namespace {

// Bytes from 0x80 up pass, so a host name written in UTF-8 is accepted as it stands. The parameter
// must be unsigned for that comparison to work.
bool IsHostCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c >= 0x80;
}

bool IsIpv6Character(unsigned char c)
{
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' ||
           c == '.';
}

// The host of an authority "[user[:password]@]host[:port]", or false when it is not one.
bool HostOfAuthority(std::string_view authority, std::string& host)
{
    // The last "@" ends the user part, so a password may itself hold one: "me:a@b@host" gives
    // "host".
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        // A position of 1 means "[]", which names no host.
        if (close == std::string_view::npos || close == 1)
            return false;
        std::string_view inner = authority.substr(1, close - 1);
        for (unsigned char c : inner)
            if (!IsIpv6Character(c))
                return false;
        // The host is stored without its brackets; Base puts them back when it finds a colon in
        // it.
        host.assign(inner);
        return true;
    }
    // Without a colon, find gives npos and substr keeps the whole text. An IPv6 address without
    // brackets, such as "::1", is cut at its first colon, leaves nothing and is refused.
    authority = authority.substr(0, authority.find(':'));
    if (authority.empty())
        return false;
    for (unsigned char c : authority)
        if (!IsHostCharacter(c))
            return false;
    host.assign(authority);
    return true;
}

} // namespace

bool CRemoteUrl::Split(std::string_view url, std::string& host, std::string& path)
{
    host.clear();
    path.clear();
    size_t scheme = url.find("://");
    // A scheme position of 0 is "://host", an address with an empty scheme.
    if (scheme == std::string_view::npos || scheme == 0)
        return false;
    std::string_view rest = url.substr(scheme + 3);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    if (!HostOfAuthority(authority, host))
        return false;
    if (slash != std::string_view::npos)
        path = RemoveDotSegments(rest.substr(slash));
    return true;
}

// Keeps a stack of segments: a name is pushed, ".." pops one and "." does nothing. "/a/./b/../c"
// leaves a and c and gives "/a/c". Empty segments are pushed too, so doubled slashes and a final
// "/" survive the joining.
std::string CRemoteUrl::RemoveDotSegments(std::string_view path)
{
    std::vector<std::string_view> segments;
    bool absolute = !path.empty() && path.front() == '/';
    size_t pos = absolute ? 1 : 0;
    bool trailingSlash = false;
    // The position may equal the size: after a final "/" one more empty segment is read, which
    // brings that slash back in the result.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        std::string_view segment = path.substr(pos, end == std::string_view::npos ? end : end - pos);
        trailingSlash = segment == "." || segment == "..";
        if (segment == "..") {
            // A ".." with nothing left to pop is dropped, so "/../a" gives "/a" and the path
            // cannot climb above its start.
            if (!segments.empty())
                segments.pop_back();
        } else if (segment != ".") {
            segments.push_back(segment);
        }
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0)
            result += '/';
        result += segments[i];
    }
    // "a/b/.." names the folder a/, as its trailing slash says.
    if (trailingSlash && !segments.empty())
        result += '/';
    return result;
}

// A "%" is escaped like other bytes, so a path that already holds "%20" comes out with "%2520".
// Pass the raw path, and only once.
std::string CRemoteUrl::EscapePath(std::string_view path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
            continue;
        }
        out += '%';
        // High half first: a space, 0x20, gives "%20". An unsigned byte keeps both indexes within
        // 0 to 15.
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::string CRemoteUrl::Base(std::string_view scheme, const std::string& host, unsigned port)
{
    bool ipv6 = host.find(':') != std::string::npos;
    std::string base(scheme);
    base += "://";
    base += ipv6 ? "[" + host + "]" : host;
    base += ':';
    base += std::to_string(port);
    return base;
}

bool CRemoteUrl::HasControlCharacters(std::string_view text)
{
    // With a signed char, bytes from 0x80 up would be negative and count as control characters,
    // which would refuse UTF-8 names.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

std::string CRemoteUrl::SlashesFromBackslashes(std::string text)
{
    CStringHelper::ReplaceInPlace(text, "%5C", "/", true);
    CStringHelper::ReplaceInPlace(text, "\\", "/", true);
    return text;
}

std::string CRemoteUrl::PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%" or "%4" at the very end is copied
        // unchanged.
        int high = i + 2 < text.size() && text[i] == '%' ? HexDigitValue(text[i + 1]) : -1;
        int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += char(high * 16 + low);
        // Skips the two digits; the loop steps over the "%". The decoded byte is not looked at
        // again, which keeps the decoding to a single pass.
        i += 2;
    }
    return out;
}

bool CRemoteUrl::SplitFolderNames(std::string_view text, std::vector<std::string>& names)
{
    names.clear();
    // Decoding must come before the split and the checks: "a%2Fb" then gives two names, and
    // "%2E%2E" is recognised as "..".
    std::string decoded = PercentDecode(text);
    CStringHelper::ReplaceInPlace(decoded, "\\", "/", true);
    size_t start = 0;
    // An empty text still makes one pass, whose empty name is dropped, so it succeeds with no
    // names.
    while (start <= decoded.size()) {
        size_t end = decoded.find('/', start);
        if (end == std::string::npos)
            end = decoded.size();
        std::string name = decoded.substr(start, end - start);
        if (name == ".." || HasControlCharacters(name)) {
            names.clear();
            return false;
        }
        if (!name.empty() && name != ".")
            names.push_back(std::move(name));
        start = end + 1;
    }
    return true;
}
