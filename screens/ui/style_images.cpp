/*
 * Turns the picture names in a screen's style into images in memory. LoadStyleImages drives the
 * sequence: old images are freed, the folder is found and cleared of earlier copies, then created,
 * and at most one banner and the body picture go through Load. Load resolves a name to a source
 * path, has a copy written to the folder and reads that copy back.
 */
#include "screens/ui/style_images.h"

#include "foundation/create_folder_tree.h"
#include "foundation/image_preparer.h"
#include "foundation/native_path.h"
#include "foundation/preferences.h"
#include "screens/screen_document.h"
#include "screens/preview_folder.h"
#include "screens/theme_list.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsPreparedCopy(const fs::path& path)
{
    // Lower-cased first, so "A.JPG" matches; ".jpeg" and ".png" do not.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".bmp";
}

} // namespace

std::string CScreenStyleImages::PreviewFolder(IScreenDocument* document)
{
    const CPreferences* preferences = document ? document->GetPreferences() : nullptr;
    const std::string temp = preferences && !preferences->m_strTempFilesFolder.empty()
                                 ? preferences->m_strTempFilesFolder
                                 : GetTempFolder();
    return CPreviewFolder::ProcessFolder(temp, nullptr);
}

void CScreenStyleImages::EmptyPreviewFolder(const std::string& folder)
{
    // A folder that does not exist yet gives an end iterator, so the loop is skipped;
    // LoadStyleImages calls this before CreateFolderTree.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        // Kept apart from ec, so a file that cannot be removed is left behind and the loop goes
        // on.
        std::error_code fileError;
        // Only plain files: a link or folder of that name is not ours to remove.
        if (entry.is_regular_file(fileError) && !entry.is_symlink(fileError) &&
            IsPreparedCopy(entry.path()))
            fs::remove(entry.path(), fileError);
    }
}

void CScreenStyleImages::LoadStyleImages(const CVYXScreenBase& screen)
{
    // Comes before the early returns, so that a failure below cannot leave the previous screen's
    // pictures showing.
    FreeStyleImages();
    const std::string folder = PreviewFolder(screen.GetDocument());
    if (folder.empty())
        return;
    EmptyPreviewFolder(folder);
    if (!CreateFolderTree(folder))
        return;
    const CStyleData& style = screen.m_Style;
    if (screen.m_nBannerStyle == kBannerTop)
        Load(screen, folder, style.m_strTitleBannerImage, kPrepareTopBanner, m_TitleBanner);
    if (screen.m_nBannerStyle == kBannerSide)
        Load(screen, folder, style.m_strSideBannerImage, kPrepareSideBanner, m_SideBanner);
    // Independent of the banner style; the fill flag only selects the preparation mode.
    Load(screen, folder, style.m_strBodyImage,
         style.m_bBodyImageFill ? kPrepareBodyFill : kPrepareBody, m_Body);
}

void CScreenStyleImages::Load(const CVYXScreenBase& screen, const std::string& folder,
                              const std::string& name, int mode, CSimpleImage& image)
{
    if (name.empty())
        return;
    IScreenDocument* document = screen.GetDocument();
    const CThemeList* themes = document ? document->GetThemeList() : nullptr;
    // Without a document or theme list, the name itself serves as the path.
    const std::string source =
        themes ? themes->GetThemeFilePath(*document, name, screen.m_bOverrideProjTheme) : name;
    CImagePreparer preparer;
    preparer.SetOutputFolder(folder);
    std::string prepared;
    // On failure the image stays as LoadStyleImages left it, freed.
    if (preparer.Prepare(source, prepared, mode))
        image.LoadFile(prepared);
}

void CScreenStyleImages::FreeStyleImages()
{
    m_TitleBanner.Free();
    m_SideBanner.Free();
    m_Body.Free();
}
