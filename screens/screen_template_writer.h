#pragma once
// Writes a screen into the screen gallery as a template: the folder N of the gallery folder
// holding the screen file "N.dat" (root "VYX7ScreenData" with "Name", "Description",
// "GalleryVisiblity" and the "Screen" without its languages) and one message file per message
// table, named after the table's language with ".xml" ("VYX70Messages" at the top). The screen
// loader reads such a template back; the gallery of the screen designer shows the error texts.
#include "foundation/safe_file_name.h"

#include <string>
#include <string_view>

class CVYXScreenBase;

class CScreenTemplateWriter {
public:
    // The characters a template name may not hold: it names a folder and a file.
    static constexpr std::string_view kForbiddenCharacters = kUnsafeFileNameCharacters;
    // The number the gallery writes as "GalleryVisiblity".
    static constexpr int kGalleryVisibility = 55;

    virtual ~CScreenTemplateWriter() = default;

    // Empty when the name can name a template, else the text that says why not.
    static std::string CheckName(std::string_view name);
    // Writes the template N of the screen below the gallery folder (a native path); the screen's
    // TemplateName becomes N. Files are replaced atomically. False with the error text when the
    // name is refused, the folder or the screen file cannot be made (no message file is written
    // then) or a message file cannot be written (the others are still written). In every case
    // the screen ends with all message ids of its kind in its tables. Overwriting a template keeps
    // its message files of languages the screen no longer has.
    bool Write(CVYXScreenBase& screen, const std::string& galleryFolder, std::string_view name,
               std::string_view description, std::string& error) const;

private:
    bool WriteScreenFile(CVYXScreenBase& screen, const std::string& path, std::string_view name,
                         std::string_view description, std::string& error) const;
    bool WriteMessageFiles(CVYXScreenBase& screen, const std::string& folder,
                           std::string& error) const;
};
