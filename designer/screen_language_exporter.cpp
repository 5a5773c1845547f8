/*
 * Writes one language's texts of a screen to an XML file and supplies the dialog with its title,
 * start folder and file name. Export picks the table by index, stores the chosen folder in the
 * profile, has BuildDocument fill the document and saves it. GetStartFolder reads that same
 * profile entry, so the next dialog opens where the last export went.
 */
#include "designer/screen_language_exporter.h"

#include "foundation/app_context.h"
#include "foundation/create_folder_tree.h"
#include "foundation/notifier.h"
#include "foundation/path_text.h"
#include "foundation/preferences.h"
#include "foundation/safe_file_name.h"
#include "foundation/xml_character_place.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/screen_document.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>

std::string CScreenLanguageExporter::GetStartFolder(const CVYXScreenBase& screen)
{
    IScreenDocument* document = screen.GetDocument();
    CPreferences* preferences = document ? document->GetPreferences() : nullptr;
    const std::string projects = preferences ? WithoutTrailingSeparators(preferences->m_strProjectsFolder) : std::string();
    // A missing document or missing preferences leaves projects empty, and then the fallback is
    // empty too rather than a folder at the root. With "C:/Work/" it becomes "C:/Work/Exported
    // Screen Strings".
    const std::string fallback = projects.empty() ? std::string() : projects + "/Exported Screen Strings";
    const std::string folder = AppContext().GetProfileString(kProfileSection, kProfileKey, fallback);
    if (!folder.empty())
        CreateFolderTree(folder);
    return folder;
}

std::string CScreenLanguageExporter::GetDialogTitle(const CVYXLanguageFile& table)
{
    return "Export " + table.m_Language.m_strName + " Strings";
}

std::string CScreenLanguageExporter::ProposeFileName(const CVYXScreenBase& screen,
                                                     const CVYXLanguageFile& table)
{
    return MakeSafeFileName(screen.m_strName + "_" + table.m_Language.m_strName + ".xml");
}

bool CScreenLanguageExporter::BuildDocument(CVYXScreenBase& screen, const CVYXLanguageFile& table,
                                            CXmlDocument& doc)
{
    doc.AddElement("ExportedScreenData");
    XMLWriteInt(doc, "ScreenType", screen.m_nType);
    // The ids are pruned just for the save; the result waits in bOk so that AddStringIDs also runs
    // when SaveXML fails.
    screen.PruneStringIDs();
    const bool bOk = table.SaveXML(doc, false);
    screen.AddStringIDs();
    return bOk;
}

bool CScreenLanguageExporter::Export(CVYXScreenBase& screen, size_t tableIndex, const std::string& path)
{
    if (tableIndex >= screen.GetLanguageFiles().size())
        return false;
    const CVYXLanguageFile& table = *screen.GetLanguageFiles()[tableIndex];
    // A bare file name has no parent path, and the remembered folder then stays. It is stored
    // before the save, so a failed save still moves the next start folder.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty())
        AppContext().WriteProfileString(kProfileSection, kProfileKey, folder);
    CXmlDocument doc;
    if (!BuildDocument(screen, table, doc) || !doc.SaveFile(path)) {
        NotifyError("Failed to save file: " + path + SXmlCharacterPlace::LeftOutNote(doc));
        return false;
    }
    Notifier().Show("Status", "Messages exported successfully.");
    return true;
}
