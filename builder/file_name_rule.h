#pragma once
// What a name that becomes a file name in the output folder and on the servers may be: the
// client's file name and the server files' prefix. The build refuses such a name before it
// writes anything, and the pages that edit the names refuse it as it is typed in, with the same
// rule: none of the nine characters Windows forbids in a file name, no control character, and
// neither "." nor "..", which name folders rather than files.
#include <string>
#include <string_view>

class CFileNameRule {
public:
    // The nine characters a file name may not hold.
    static constexpr const char* kInvalidFileNameChars = "\\/:*?\"<>|";

    // False for the characters, control characters, "." and ".."; an empty name passes here
    // (its callers report it with their own message).
    static bool IsAcceptable(std::string_view name);
    // The "Notice" text for a name refused in the box that the label names (its mnemonic and
    // colon left out).
    static std::string RefusalMessage(std::string_view boxLabel);
};
