/*
 * Holds the loaded themes in m_Themes, which owns them, and keeps them in step with their XML
 * files on disk. LoadThemes fills the list, FindTheme looks themes up by name, and the apply
 * functions hand a theme's style to the project's screens. Adding goes through MakeThemeFolder,
 * then the copying of files, then AppendSaved, which writes the XML before the theme joins the
 * list. Adding and deleting on disk need the user's folder, so SetFolders has to come first.
 * Saving, adding and deleting clear m_strError at their start and leave the reason of a failure
 * there.
 */
#include "screens/theme_list.h"

#include "foundation/create_folder_tree.h"
#include "foundation/file_copy_operation.h"
#include "foundation/file_delete_operation.h"
#include "foundation/file_exists.h"
#include "foundation/file_info_array.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/safe_file_name.h"
#include "foundation/xml_character_place.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/screen_document.h"
#include "screens/theme_image_files.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The theme a project falls back to when the one it names is not in the list.
constexpr const char* kDefaultThemeName = "Ravolin Default";
constexpr const char* kRootElement = "VYX7ThemeData";

// A native path without trailing separators (the root folder keeps its one).
fs::path NativeFolder(const std::string& folder)
{
    std::string native = ToNativePath(folder).string();
    // With a trailing separator, symlink_status would look through a link instead of at it, and
    // parent_path would return the folder itself.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

// The path with every symbolic link of its existing part resolved; empty when that fails.
fs::path Resolved(const fs::path& path)
{
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? fs::path() : resolved;
}

bool IsSymlink(const fs::path& path)
{
    std::error_code ec;
    // symlink_status describes the link rather than its target; a path that cannot be examined
    // counts as no link.
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// True when folder is itself a folder (not a link to one) lying directly in parent, both taken
// with their links resolved.
bool IsDirectChildFolder(const fs::path& parent, const fs::path& folder)
{
    // This has to be asked of the unresolved path, because resolving it replaces the link by its
    // target.
    if (IsSymlink(folder))
        return false;
    fs::path resolvedParent = Resolved(parent);
    fs::path resolvedFolder = Resolved(folder);
    // With the parent "/u/themes", the folder "/u/themes/A" passes, while "/u/themes/A/B" and
    // "/u/themes/.." fail, their parents being "/u/themes/A" and "/". The folder need not exist
    // yet, as weakly_canonical resolves the existing part and normalizes the rest.
    return !resolvedParent.empty() && !resolvedFolder.empty() &&
           resolvedFolder.has_filename() && resolvedFolder.parent_path() == resolvedParent;
}

bool ExistsBelow(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    // Looking at the entry without following it makes a link with a missing target count as
    // existing, so its name is taken too.
    return !folder.empty() && fs::exists(fs::symlink_status(folder / name, ec));
}

// Copies every file of the source folder (not its subfolders) into the target folder, then drops
// the theme files that came along, so that only the new theme's own file will be there.
void CopyThemeFolderFiles(const std::string& sourceFolder, const fs::path& target)
{
    // A theme without a folder brings no files, but the theme files already in the target are
    // still dropped below.
    if (!sourceFolder.empty()) {
        CFileCopyOperation copy;
        copy.m_strSource = (NativeFolder(sourceFolder) / "*.*").string();
        copy.m_strDestination = target.string() + "/";
        copy.m_bOverwrite = true;
        copy.m_bContinueOnError = true;
        copy.Run();
    }
    CFileDeleteOperation remove;
    remove.m_strSource = (target / "*.xml").string();
    remove.m_bContinueOnError = true;
    // The target folder has to survive even if it held nothing but theme files, since the new
    // theme is saved into it next.
    remove.m_bRemoveEmptiedFolders = false;
    remove.Run();
}

} // namespace

CThemeList::~CThemeList()
{
    DeleteAllThemes();
}

// Kept as given and made native at each use. LoadThemes does not read them; it takes its own list
// of folders.
void CThemeList::SetFolders(const std::string& programThemes, const std::string& userThemes)
{
    m_strProgramThemes = programThemes;
    m_strUserThemes = userThemes;
}

// The program's themes folder, native; empty when unknown.
fs::path CThemeList::ProgramThemesFolder() const
{
    return m_strProgramThemes.empty() ? fs::path() : NativeFolder(m_strProgramThemes);
}

// The user's themes folder, native; empty when unknown.
fs::path CThemeList::UserThemesFolder() const
{
    return m_strUserThemes.empty() ? fs::path() : NativeFolder(m_strUserThemes);
}

void CThemeList::DeleteAllThemes()
{
    m_Themes.clear();
}

bool CThemeList::IsValidThemeName(const std::string& name)
{
    return IsSafeFileName(name);
}

// ---- loading ----

bool CThemeList::LoadThemes(const std::vector<std::string>& folders)
{
    // This destroys the themes, so pointers obtained from FindTheme before a reload must not be
    // used after it.
    DeleteAllThemes();
    bool bDefaultSeen = false;
    // The order of the folders matters: a theme from a later folder replaces one of the same name
    // from an earlier folder.
    for (const std::string& folder : folders) {
        fs::path native = NativeFolder(folder);
        if (!Exists(native))
            continue;
        CFileInfoArray files;
        files.FindFiles(native.string(), "*.xml", true, 0, false);
        for (const CFileInfo& file : files)
            LoadThemeFile(file.m_strPath, bDefaultSeen);
    }
    return true;
}

void CThemeList::LoadThemeFile(const std::string& path, bool& bDefaultSeen)
{
    auto theme = std::make_unique<CVYXThemeData>();
    theme->m_strFilePath = path;
    theme->m_strFolder = NativeFolder(fs::path(path).parent_path().string()).string();

    CXmlDocument doc;
    // A file that does not parse, has another root element or lacks a name is passed over, and
    // loading goes on with the next one.
    if (!doc.LoadFile(path) || !doc.FindElement(kRootElement) || !doc.FindChildElement("Name"))
        return;
    theme->m_strName = doc.GetChildText();
    // The first file with a non-zero IsDefault wins; once it is seen, the element is no longer
    // read in the files that follow.
    if (!bDefaultSeen) {
        int isDefault = 0;
        if (XMLReadInt(doc, "IsDefault", isDefault))
            theme->m_bIsDefault = isDefault;
        bDefaultSeen = theme->m_bIsDefault != 0;
    }
    if (theme->m_StyleData.LoadXML(doc))
        AppendReplacingName(std::move(theme));
}

// The newcomer goes to the end of the list instead of the older theme's place, and the older theme
// is destroyed.
void CThemeList::AppendReplacingName(std::unique_ptr<CVYXThemeData> theme)
{
    auto older = std::find_if(m_Themes.begin(), m_Themes.end(),
                              [&](const auto& t) { return t->m_strName == theme->m_strName; });
    if (older != m_Themes.end())
        m_Themes.erase(older);
    m_Themes.push_back(std::move(theme));
}

// Names are compared with letter case kept. The list keeps ownership of the result, which lasts
// until that theme is replaced or deleted or the list is reloaded; null when no theme has the
// name.
CVYXThemeData* CThemeList::FindTheme(const std::string& name) const
{
    for (const auto& theme : m_Themes) {
        if (theme->m_strName == name)
            return theme.get();
    }
    return nullptr;
}

// ---- applying ----

void CThemeList::ApplyProjectTheme(IScreenDocument& document, const std::string& name)
{
    // An empty name stands for the theme the document already names. A theme found under a given
    // name is applied without being written to the document; the fallback below does write its
    // name there.
    CVYXThemeData* theme = FindTheme(name.empty() ? document.GetProjectThemeName() : name);
    if (!theme) {
        document.SetProjectThemeName(kDefaultThemeName);
        theme = FindTheme(kDefaultThemeName);
    }
    if (!theme) {
        NotifyError("Error: Could not locate project theme or Default theme. You should "
                    "re-install the program and try again.");
        return;
    }
    document.ForEachProjectScreen([&](CVYXScreenBase& screen) { ApplyThemeToScreen(&screen, theme); });
}

void CThemeList::ApplyThemeToScreen(CVYXScreenBase* screen, const CVYXThemeData* theme)
{
    if (!screen)
        return;
    // A null theme stands for the theme of the screen's project, so a screen without a document is
    // then left as it is.
    if (!theme && screen->GetDocument())
        theme = FindTheme(screen->GetDocument()->GetProjectThemeName());
    // The override is checked here, so ApplyProjectTheme can pass every screen without sorting out
    // those that keep their own style.
    if (!theme || screen->m_bOverrideProjTheme)
        return;
    CopyBySerialize(theme->m_StyleData, screen->m_Style);
}

std::string CThemeList::GetThemeFilePath(const IScreenDocument& document, const std::string& fileName,
                                         bool bOverrideProjTheme) const
{
    // A screen that overrides the project's theme uses its file name as it stands, not looked up
    // in the theme's folder.
    if (bOverrideProjTheme || fileName.empty())
        return fileName;
    const CVYXThemeData* theme = FindTheme(document.GetProjectThemeName());
    if (!theme)
        return fileName;
    fs::path path = ResolvePathNoCase(NativeFolder(theme->m_strFolder), fileName);
    // A file missing from the theme's folder gives back the name unchanged, so callers get no
    // empty path for a non-empty name.
    return Exists(path) ? path.string() : fileName;
}

// ---- saving, adding, deleting ----

bool CThemeList::SaveTheme(CVYXThemeData* theme)
{
    m_strError.clear();
    if (!theme)
        return false;
    // Checked ahead of writing so that a vanished folder gets a message of its own; the folder is
    // not created again here.
    if (!FolderExists(NativeFolder(theme->m_strFolder))) {
        m_strError = "Could not locate theme folder: \"" + theme->m_strFolder + "\"";
        return false;
    }
    CXmlDocument doc;
    doc.AddElement(kRootElement);
    theme->SaveXML(doc);
    if (!doc.SaveFile(theme->m_strFilePath)) {
        m_strError = "Could not write theme file: \"" + theme->m_strFilePath + "\"" + SXmlCharacterPlace::LeftOutNote(doc);
        return false;
    }
    return true;
}

bool CThemeList::AddTheme(CVYXThemeData* source, const std::string& newName)
{
    m_strError.clear();
    if (!source)
        return false;
    fs::path folder;
    fs::path file;
    if (!MakeThemeFolder(newName, source, folder, file))
        return false;
    auto theme = std::make_unique<CVYXThemeData>();
    CopyBySerialize(*source, *theme);
    // This must run before AppendSaved: it deletes the XML files in the new folder and would take
    // the new theme's file with them.
    CopyThemeFolderFiles(source->m_strFolder, folder);
    // These fields are set after the copy from source so that the new theme ends up with its own
    // identity, and it does not become a second default.
    theme->m_bIsDefault = 0;
    theme->m_strFolder = folder.string();
    theme->m_strFilePath = file.string();
    theme->m_strName = newName;
    return AppendSaved(std::move(theme));
}

bool CThemeList::AddThemeFromScreen(const CStyleData* style, const std::string& newName)
{
    m_strError.clear();
    if (!style)
        return false;
    fs::path folder;
    fs::path file;
    if (!MakeThemeFolder(newName, nullptr, folder, file))
        return false;
    auto theme = std::make_unique<CVYXThemeData>();
    CopyBySerialize(*style, theme->m_StyleData);
    theme->m_bIsDefault = 0;
    theme->m_strFolder = folder.string();
    theme->m_strFilePath = file.string();
    theme->m_strName = newName;
    // The folder has to be set by now, as the images are copied into it and the style's names
    // rewritten before the theme is saved.
    if (!CopyStyleImages(*style, *theme))
        return false;
    return AppendSaved(std::move(theme));
}

bool CThemeList::AppendSaved(std::unique_ptr<CVYXThemeData> theme)
{
    // A theme that could not be written never enters the list; it is destroyed on return.
    if (!SaveTheme(theme.get()))
        return false;
    m_Themes.push_back(std::move(theme));
    return true;
}

// Checks the name and prepares the folder for a new theme. The folder is created after the last
// check, so a refused name leaves no folder behind. source is the theme being copied, null when
// the theme comes from a screen.
bool CThemeList::MakeThemeFolder(const std::string& newName, const CVYXThemeData* source,
                                 fs::path& folder, fs::path& file)
{
    fs::path themes = UserThemesFolder();
    // The themes folder is created first, so that the child check below compares against a folder
    // that exists.
    if (themes.empty() || !CreateFolderTree(themes.string())) {
        m_strError = "Failed to create folder: " + themes.string();
        return false;
    }
    folder = themes / newName;
    if (!IsValidThemeName(newName) || !IsDirectChildFolder(themes, folder)) {
        m_strError = "Invalid theme name: \"" + newName + "\"";
        return false;
    }
    // A shipped theme's name stays its own, so that a project naming it keeps its look; a
    // left-over folder of the user's own is taken over.
    if (IsThemeNameTaken(newName, false)) {
        m_strError = "A theme named \"" + newName + "\" already exists";
        return false;
    }
    // The theme files of the new folder are replaced, so it must not be another theme's.
    for (const auto& theme : m_Themes) {
        // Folders are compared besides names because a theme's name comes from its XML: a theme
        // "A" stored in folder "B" blocks the new name "B".
        if (CThemeImageFiles::SameFolder(NativeFolder(theme->m_strFolder), folder)) {
            m_strError = "The folder \"" + folder.string() + "\" already holds the theme \"" +
                         theme->m_strName + "\"";
            return false;
        }
    }
    // The source need not be in m_Themes, so the loop above may not have met it. Copying a theme
    // onto its own folder would delete its theme file.
    if (source && CThemeImageFiles::SameFolder(NativeFolder(source->m_strFolder), folder)) {
        m_strError = "The folder \"" + folder.string() + "\" already holds the theme \"" +
                     source->m_strName + "\"";
        return false;
    }
    if (!CreateFolderTree(folder.string())) {
        m_strError = "Failed to create folder: " + folder.string();
        return false;
    }
    file = folder / (newName + ".xml");
    return true;
}

bool CThemeList::CopyStyleImages(const CStyleData& source, CVYXThemeData& theme)
{
    // Both arrays list the images in the same order, since entry i of one is copied for entry i of
    // the other.
    const std::string* sources[] = {&source.m_strTitleBannerImage, &source.m_strSideBannerImage,
                                    &source.m_strBodyImage};
    std::string* targets[] = {&theme.m_StyleData.m_strTitleBannerImage,
                              &theme.m_StyleData.m_strSideBannerImage,
                              &theme.m_StyleData.m_strBodyImage};
    for (size_t i = 0; i < 3; ++i) {
        if (targets[i]->empty())
            continue;
        const fs::path from = ToNativePath(*sources[i]);
        const std::string name = from.filename().string();
        // An image at "/pics/Top.png" is copied into the theme's folder and recorded as "Top.png",
        // so the theme no longer depends on the place it came from.
        if (!CThemeImageFiles::CopyIntoFolder(from, theme.m_strFolder)) {
            m_strError = "Failed to copy file: " + *sources[i] + " > " + (fs::path(theme.m_strFolder) / name).string();
            return false;
        }
        *targets[i] = name;
    }
    return true;
}

bool CThemeList::DeleteTheme(CVYXThemeData* theme)
{
    m_strError.clear();
    if (!theme)
        return true;
    // Copied because the next line destroys the theme; the caller's pointer is dead from there on,
    // whatever this method returns.
    std::string folder = theme->m_strFolder;
    std::erase_if(m_Themes, [&](const auto& t) { return t.get() == theme; });
    fs::path native = NativeFolder(folder);
    std::error_code ec;
    // With no folder on disk nothing is left to delete, which counts as success. A link with a
    // missing target still exists here and is refused by the next check.
    if (folder.empty() || !fs::exists(fs::symlink_status(native, ec)))
        return true;
    // The theme has left the list even when its folder is refused, so false here speaks of the
    // files alone.
    if (!IsDeletableFolder(native)) {
        m_strError = "Not a theme folder of its own, left in place: \"" + folder + "\"";
        return false;
    }
    fs::path resolved = Resolved(native);
    CFileDeleteOperation remove;
    remove.m_strSource = (resolved / "*.*").string();
    remove.m_bContinueOnError = true;
    remove.m_bRemoveEmptiedFolders = true;
    remove.Run();
    // fs::remove deletes a directory only when it is empty, and ec takes the error otherwise.
    fs::remove(resolved, ec); // a folder that still holds subfolders stays
    return true;
}

// Guards the deletion: a shipped theme's folder, a link or the themes folder itself does not pass,
// nor does anything while the user's folder is unknown.
bool CThemeList::IsDeletableFolder(const fs::path& native) const
{
    const fs::path root = UserThemesFolder();
    return FolderExists(native) && !root.empty() && IsDirectChildFolder(root, native);
}

bool CThemeList::IsUserTheme(const CVYXThemeData* theme) const
{
    return theme && !theme->m_strFolder.empty() && IsDeletableFolder(NativeFolder(theme->m_strFolder));
}

// Besides the loaded themes, folders on disk count, so a shipped theme that failed to load still
// holds its name. MakeThemeFolder passes false for bCountUserFolder to take over a left-over user
// folder.
bool CThemeList::IsThemeNameTaken(const std::string& name, bool bCountUserFolder) const
{
    return FindTheme(name) || ExistsBelow(ProgramThemesFolder(), name) ||
           (bCountUserFolder && ExistsBelow(UserThemesFolder(), name));
}
