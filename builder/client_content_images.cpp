// CClientContentCollector: the images step. Banner and body images of every screen are collected
// (resolved against the project theme's folder) and each is prepared once into the temporary
// folder; the prepared copies travel in the client data file and are deleted after zipping.
#include "builder/client_content_collector.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "foundation/file_exists.h"
#include "foundation/image_preparer.h"
#include "foundation/native_path.h"
#include "foundation/path_text.h"
#include "project/screen_list_data.h"
#include "screens/screen_document.h"
#include "screens/theme_list.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>

int32_t CClientContentCollector::BuildImages(const std::string& tempFolder)
{
    m_log.LogLine("Building graphic image files into update...");
    m_Content.m_Images.RemoveAll();
    // The prepared copies go into the build's private temporary folder, so no copy of an earlier
    // or concurrent build can be in the way and nothing there needs deleting first.
    const std::string folder = WithoutTrailingSeparators(tempFolder);
    int32_t result = TestCancel(0);
    for (CScreenListVector* lists :
         {&m_Content.m_ClientData.m_aScreenLists, &m_Content.m_ServerData.m_aScreenLists}) {
        for (const auto& list : *lists) {
            if (result != 0)
                return result;
            result = CollectScreenImages(&list->m_aScreens, list->m_strName);
            result = TestCancel(result);
        }
    }
    if (result != 0)
        return result;
    return ConvertImages(folder);
}

int32_t CClientContentCollector::ConvertImages(const std::string& folder)
{
    m_log.LogLine("> Converting images...");
    CImagePreparer preparer;
    preparer.SetOutputFolder(folder);
    int32_t result = 0;
    for (const auto& image : m_Content.m_Images.GetImages()) {
        if (result != 0)
            break;
        const std::string& source = image->GetSourcePath();
        m_log.LogLine(">> Image: " + DisplayPath(source));
        std::string prepared;
        if (preparer.Prepare(source, prepared, image->GetKind())) {
            m_Content.m_aTempFiles.push_back(prepared);
            image->SetPreparedPath(prepared);
        } else {
            m_log.AddError(kImageNotConverted, "Error saving converted image: " + DisplayPath(source) +
                                                   " :: " + preparer.GetErrorText());
            // Only a picture that cannot be decoded leaves the build going; a client data file
            // without an image that a full disk or an unreadable file kept out must not be built.
            if (preparer.HasFileError())
                result = kImageNotConverted;
        }
        result = TestCancel(result);
    }
    return result;
}

int32_t CClientContentCollector::CollectScreenImages(CScreenList* screens,
                                                     const std::string& listName)
{
    if (!screens)
        return kNoScreenList;
    m_log.LogLine("> Collecting images from " + listName);
    m_ResolvedImages.clear();
    int32_t result = 0;
    for (const auto& screen : *screens) {
        if (result != 0)
            break;
        CStyleData& style = screen->m_Style;
        const int32_t banner = screen->m_nBannerStyle;
        CollectImage(*screen, style.m_strTitleBannerImage, kPrepareTopBanner,
                     banner == kBannerTop, kWarningNoTopBannerImage,
                     "uses top banner style but no image file specified");
        CollectImage(*screen, style.m_strSideBannerImage, kPrepareSideBanner,
                     banner == kBannerSide, kWarningNoSideBannerImage,
                     "uses side banner style but no image file specified");
        CollectImage(*screen, style.m_strBodyImage,
                     style.m_bBodyImageFill ? kPrepareBodyFill : kPrepareBody,
                     banner == kBannerNone, 0, nullptr);
        result = TestCancel(result);
    }
    return result;
}

// bUsed: the screen's banner style shows this image, so a missing file is an error and an empty
// path a warning (when there is a warning for it). An image the style does not show is listed
// all the same; a missing one then fails only when it is converted.
void CClientContentCollector::CollectImage(CVYXScreenBase& screen, std::string& path,
                                           int32_t kind, bool bUsed, int32_t warningCode,
                                           const char* warningText)
{
    const ResolvedImage& image = ResolveImage(path, screen.m_bOverrideProjTheme);
    path = image.path;
    if (path.empty()) {
        if (bUsed && warningText)
            m_log.AddWarning(warningCode,
                             "Screen \"" + screen.m_strName + "\" " + warningText);
        return;
    }
    if (bUsed && !image.bExists) {
        m_log.AddError(kImageNotFound,
                       "Image file not found (screen: " + screen.m_strName + "): " +
                           DisplayPath(path));
        return;
    }
    m_Content.m_Images.AddImage(path, kind);
}

const CClientContentCollector::ResolvedImage&
CClientContentCollector::ResolveImage(const std::string& path, bool bOverrideProjTheme)
{
    const auto [found, bNew] = m_ResolvedImages.try_emplace({path, bOverrideProjTheme});
    ResolvedImage& image = found->second;
    if (!bNew)
        return image;
    const CThemeList* themes = m_Document.GetThemeList();
    image.path = themes ? themes->GetThemeFilePath(m_Document, path, bOverrideProjTheme) : path;
    image.bExists = !image.path.empty() && StoredFileExists(image.path);
    return image;
}
