#pragma once
// Reads the text of a global include script as the client is built with it: the name as it
// stands (relative to the project's folder), else the same name in the include list's scripts
// folder.
#include "foundation/text_file.h"

#include <string>

class CGlobalIncludeList;

struct SGlobalIncludeText {
    // CTextFile's result of the load that counts.
    int result = CTextFile::kNoStatus;
    std::string text;
    // Why the file did not load: the reason of the file that exists, where one does.
    std::string reason;
};

class CGlobalIncludeReader {
public:
    static SGlobalIncludeText Read(const CGlobalIncludeList& includes, const std::string& name,
                                   const std::string& projectFolder, const std::string& programFolder);
};
