#pragma once
// Import Language: reads a file written by Export Language ("ExportedScreenData") into the
// screen's table of the file's language. Only messages the table already has take the file's
// texts; none is added or removed. Every refusal leaves the screen as it was.
#include "screens/vyx_language_file.h"

#include <cstdint>
#include <string>

class CVYXScreenBase;
class CXmlDocument;

class CScreenLanguageImporter {
public:
    static constexpr const char* kWrongTypeQuestion =
        "The strings that you are importing were originally exported from a different screen "
        "type.  Are you sure that you want to import these strings?";

    // What a file holds; nScreenType is 0 when the file names no type.
    struct SContent {
        int32_t nScreenType = 0;
        CVYXLanguageFile table;
    };
    enum class ERead { kRead, kNotExported, kInvalid };

    // Reads the parsed document: kNotExported without the root "ExportedScreenData", kInvalid
    // without a table that reads. The type is read even when the table is invalid.
    static ERead Read(CXmlDocument& doc, SContent& content);
    // Copies the texts of the ids that the table has; false, changing nothing, when the screen
    // has no table of the content's language.
    static bool Apply(CVYXScreenBase& screen, const CVYXLanguageFile& table);
    // The whole import of the file with its questions and messages; true once the texts changed.
    static bool Import(CVYXScreenBase& screen, const std::string& path);
};
