/*
 * Reads screen files into gallery entries and writes a screen into the user's gallery. GetFolders
 * sets the order, user before program, in which List and Exists go through the galleries; List
 * makes each entry with ReadEntry, which loads the screen and applies the project's theme.
 * AcceptName has to come before Add, because Add itself does not ask about overwriting.
 */
#include "designer/screen_gallery.h"

#include "foundation/file_info_array.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "platform/ansi_text.h"
#include "screens/screen_document.h"
#include "screens/screen_loader.h"
#include "screens/screen_template_writer.h"
#include "screens/theme_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Without a theme list or a theme of the project's name, the screen stays as it was loaded.
void ApplyProjectTheme(CVYXScreenBase& screen, IScreenDocument* document)
{
    CThemeList* themes = document ? document->GetThemeList() : nullptr;
    if (!themes)
        return;
    if (const CVYXThemeData* theme = themes->FindTheme(document->GetProjectThemeName()))
        themes->ApplyThemeToScreen(&screen, theme);
}

bool IsFolder(const std::filesystem::path& path)
{
    // With the error code overload a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

} // namespace

std::vector<std::string> CScreenGallery::GetFolders(const IScreenDocument* document)
{
    std::vector<std::string> folders;
    if (!document)
        return folders;
    const std::string user = document->GetUserScreensFolder();
    if (!user.empty())
        folders.push_back(user);
    folders.push_back(ToNativePath(document->GetProgramFolder() + "\\Screens").string());
    return folders;
}

CScreenGallery::CEntryList CScreenGallery::List(const std::vector<std::string>& folders, IScreenDocument* document)
{
    CEntryList entries;
    for (const std::string& folder : folders) {
        if (!IsFolder(folder))
            continue;
        CFileInfoArray files;
        files.FindFiles(folder + "/", "*.dat", true, 0, false);
        for (const CFileInfo& file : files) {
            if (auto entry = ReadEntry(file.m_strPath, document))
                entries.push_back(std::move(entry));
        }
    }
    // Stable, so entries of equal name keep the order of the folders, the user's before the
    // program's.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return AnsiCompareNoCase(a->m_strName, b->m_strName) < 0;
    });
    return entries;
}

std::unique_ptr<CGalleryScreenEntry> CScreenGallery::ReadEntry(const std::string& path, IScreenDocument* document)
{
    CXmlDocument doc;
    if (!doc.LoadFile(path) || !doc.FindElement("VYX7ScreenData"))
        return nullptr;
    auto entry = std::make_unique<CGalleryScreenEntry>();
    entry->m_strPath = path;
    XMLReadString(doc, "Name", entry->m_strName);
    XMLReadString(doc, "Description", entry->m_strDescription);
    XMLReadInt(doc, "GalleryVisiblity", entry->m_nGalleryVisibility);
    // Checked before the screen is loaded, so a file without a name costs no load.
    if (entry->m_strName.empty())
        return nullptr;
    CScreenList loaded;
    if (!CScreenLoader(document).AddScreenFromFile(&loaded, path, -1, false) || loaded.empty())
        return nullptr;
    // The entry takes the first screen out of the local list, which is destroyed on return.
    entry->m_pScreen = loaded.Release(loaded.begin());
    ApplyProjectTheme(*entry->m_pScreen, document);
    return entry;
}

// Looks for a folder of that name, not for the Name stored in a file, which is what List shows.
bool CScreenGallery::Exists(const IScreenDocument* document, const std::string& name)
{
    for (const std::string& folder : GetFolders(document)) {
        if (IsFolder(ResolvePathNoCase(folder, name)))
            return true;
    }
    return false;
}

bool CScreenGallery::AcceptName(const IScreenDocument* document, const std::string& name)
{
    const std::string refusal = CScreenTemplateWriter::CheckName(name);
    if (!refusal.empty()) {
        NotifyNotice(refusal);
        return false;
    }
    // The question comes up only for an existing name, including one that only the program's
    // gallery has; any answer but Yes refuses.
    return !Exists(document, name) ||
           Notifier().Ask("Confirm", kOverwriteQuestion, NotifyAnswer::No) == NotifyAnswer::Yes;
}

bool CScreenGallery::Add(CVYXScreenBase& screen, const std::string& name,
                         const std::string& description)
{
    const IScreenDocument* document = screen.GetDocument();
    const std::string folder = document ? document->GetUserScreensFolder() : std::string();
    std::string error;
    // A screen without a document also ends here, since its folder is then empty.
    if (folder.empty())
        error = "Failed to create folder: " + name;
    else if (CScreenTemplateWriter().Write(screen, folder, name, description, error))
        return true;
    NotifyError(error);
    return false;
}
