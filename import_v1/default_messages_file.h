#pragma once
// The messages file an imported project's default language gets when none is installed for it:
// English's messages under that language, with the button texts the version-1.0 project holds for
// it in their place. Written into the user's own languages folder, never over a file there.
#include "screens/vyx_language_file.h"

#include <string>

class CVYXLanguageMap;

namespace v1 {
class CLanguage;
}

class CDefaultMessagesFile {
public:
    // Fills table from englishFile under language, then takes own's texts (own may be null).
    // False when englishFile cannot be read; *taken: how many texts came from own.
    static bool Fill(CVYXLanguageFile& table, const CVYXLanguageMap& language,
                     const std::string& englishFile, const v1::CLanguage* own, int* taken);
    // Writes table as "<folder>/<language name>.xml" when no file of that name is there; the
    // file's path, or empty with *error set.
    static std::string WriteNew(const CVYXLanguageFile& table, const std::string& folder,
                                std::string* error);
};
