#include "screens/screen_template_writer.h"

#include "foundation/file_info_array.h"
#include "foundation/path_text.h"
#include "foundation/safe_file_name.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>
#include <set>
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
    error = CheckName(name);
    if (!error.empty())
        return false;
    const std::filesystem::path folder = std::filesystem::path(galleryFolder) / std::string(name);
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    bool bOk = !failure && std::filesystem::is_directory(folder, failure);
    if (!bOk)
        error = "Failed to create folder: " + folder.string();
    bOk = bOk && WriteScreenFile(screen, (folder / (std::string(name) + ".dat")).string(), name,
                                 description, error);
    if (bOk) {
        bOk = WriteMessageFiles(screen, folder.string(), error);
        RemoveStaleMessageFiles(screen, folder.string());
    }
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
    screen.m_strTemplateName = name;
    if (screen.SaveXML(doc, false) && doc.SaveFile(path))
        return true;
    error = "Failed to create file: " + path;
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
        if (IsSafeFileName(language) && table->SaveXML(doc, true) && doc.SaveFile(path))
            continue;
        error = "Failed to save language file: " + path;
        bOk = false;
    }
    return bOk;
}

void CScreenTemplateWriter::RemoveStaleMessageFiles(CVYXScreenBase& screen,
                                                    const std::string& folder) const
{
    std::set<std::string> current;
    for (const auto& table : screen.GetLanguageFiles())
        current.insert(table->m_Language.m_strName + ".xml");
    CFileInfoArray files;
    files.FindFiles(folder + "/", "*.xml", false, 0, false);
    std::error_code ignored;
    for (const CFileInfo& file : files) {
        if (!current.contains(FileNameOf(file.m_strPath)))
            std::filesystem::remove(file.m_strPath, ignored);
    }
}
