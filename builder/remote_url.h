#pragma once
// Remote addresses as the transfer engine reads them: "scheme://[user[:password]@]host[:port]/path".
// Paths keep their bytes and percent sequences; they are escaped again only where a libcurl URL
// is built from them.
#include <string>
#include <string_view>
#include <vector>

class CRemoteUrl {
public:
    // Splits a URL into host name and path (from its first "/" after the host, with "." and ".."
    // segments resolved; empty when the URL names no path). The scheme, a user and a port written
    // in the URL are dropped. False, both emptied, when there is no "scheme://" or the host holds
    // characters no host name has.
    static bool Split(std::string_view url, std::string& host, std::string& path);

    // The path with "." and ".." segments resolved as a browser does.
    static std::string RemoveDotSegments(std::string_view path);

    // Every byte but letters, digits, "-._~" and "/" as %XX, so libcurl reads the path back
    // byte for byte.
    static std::string EscapePath(std::string_view path);

    // "scheme://host:port", an IPv6 address in brackets.
    static std::string Base(std::string_view scheme, const std::string& host, unsigned port);

    // True when the text holds a control character, which would end a protocol command early.
    static bool HasControlCharacters(std::string_view text);

    // Text with every "%5C" (these capitals only) and then every "\" made "/".
    static std::string SlashesFromBackslashes(std::string text);

    // Every "%" followed by two hexadecimal digits made the byte it stands for (once: "%2541"
    // gives "%41"); other "%" stay.
    static std::string PercentDecode(std::string_view text);

    // The one rule for the folder of an upload location, whatever its method: percent escapes
    // and then backslashes become what they stand for, then the text is split at "/"; empty
    // names and "." are dropped. False when a name is ".." or holds a control character, so that
    // no spelling of a path can leave the folder the location names.
    static bool SplitFolderNames(std::string_view text, std::vector<std::string>& names);
};
