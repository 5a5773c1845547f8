/*
 * Saves a screen as a gallery template in steps that each depend on the one before: check the
 * name, make the folder, write the screen file, write the message files. One flag carries success
 * through the steps, and the step that fails puts its text into the caller's error string. The
 * screen itself changes on the way: it takes the template's name and gets its string ids added at
 * the end.
 */
#include "screens/screen_template_writer.h"

#include "foundation/safe_file_name.h"
#include "foundation/xml_character_place.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>
#include <system_error>

std::string CScreenTemplateWriter::CheckName(std::string_view name)
{
    if (name.empty())
        return "Enter a screen name.";
    if (!IsSafeFileName(name))
        return "Screen name cannot contain characters: " + std::string(kForbiddenCharacters);
    return {};
}

bool CScreenTemplateWriter::Write(CVYXScreenBase& screen, const std::string& galleryFolder,
                                  std::string_view name, std::string_view description,
                                  std::string& error) const
{
    // An empty text means the name is accepted, so this also clears any error left from an earlier
    // call. A refused name returns before the disk or the screen has been touched.
    error = CheckName(name);
    if (!error.empty())
        return false;
    const std::filesystem::path folder = std::filesystem::path(galleryFolder) / std::string(name);
    std::error_code failure;
    // The result is ignored because it is false also when the folder already exists; the directory
    // test on the next line decides. The error code versions report a failure without throwing.
    std::filesystem::create_directories(folder, failure);
    bool bOk = !failure && std::filesystem::is_directory(folder, failure);
    if (!bOk)
        error = "Failed to create folder: " + folder.string();
    bOk = bOk && WriteScreenFile(screen, (folder / (std::string(name) + ".dat")).string(), name,
                                 description, error);
    // Message files of languages the screen no longer has stay: gallery files are never deleted.
    bOk = bOk && WriteMessageFiles(screen, folder.string(), error);
    // Runs after a failed write as well as a good one. It comes after the message files, so what
    // it adds to the tables is not in the files just written.
    screen.AddStringIDs();
    return bOk;
}

bool CScreenTemplateWriter::WriteScreenFile(CVYXScreenBase& screen, const std::string& path,
                                            std::string_view name, std::string_view description,
                                            std::string& error) const
{
    CXmlDocument doc;
    doc.AddElement("VYX7ScreenData");
    XMLWriteString(doc, "Name", std::string(name));
    XMLWriteString(doc, "Description", std::string(description));
    XMLWriteInt(doc, "GalleryVisiblity", kGalleryVisibility);
    // The new name stays on the screen even when the file cannot be written afterwards.
    screen.m_strTemplateName = name;
    if (screen.SaveXML(doc, false) && doc.SaveFile(path))
        return true;
    error = "Failed to create file: " + path + SXmlCharacterPlace::LeftOutNote(doc);
    return false;
}

bool CScreenTemplateWriter::WriteMessageFiles(CVYXScreenBase& screen,
                                              const std::string& folder, std::string& error) const
{
    bool bOk = true;
    for (const auto& table : screen.GetLanguageFiles()) {
        const std::string& language = table->m_Language.m_strName;
        const std::string path = (std::filesystem::path(folder) / (language + ".xml")).string();
        CXmlDocument doc;
        // The language's name becomes a file name, so it is checked before anything is saved under
        // it. A failure does not end the loop; when several tables fail, the error text names the
        // last of them.
        if (IsSafeFileName(language) && table->SaveXML(doc, true) && doc.SaveFile(path))
            continue;
        error = "Failed to save language file: " + path + SXmlCharacterPlace::LeftOutNote(doc);
        bOk = false;
    }
    return bOk;
}
