/*
 * Rewrites a style's bare image names in place as paths in a theme folder, where the program
 * folder does not already have the file.
 */
#include "designer/style_theme_images.h"

#include "foundation/native_path.h"
#include "screens/style_data.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool FileExists(const fs::path& path)
{
    std::error_code ec;
    // With the error code a failed lookup returns false instead of throwing, so a path that cannot
    // be examined counts as missing.
    return fs::is_regular_file(path, ec);
}

} // namespace

void CStyleThemeImages::NameThemeImages(CStyleData& style, const std::string& programFolder,
                                        const std::string& themeFolder)
{
    for (std::string* image : {&style.m_strTitleBannerImage, &style.m_strSideBannerImage, &style.m_strBodyImage}) {
        if (image->empty())
            continue;
        const fs::path native = ToNativePath(*image);
        const fs::path resolved = native.is_absolute() ? native : fs::path(programFolder) / native;
        // A missing "art/top.bmp" keeps its text because it has a folder part; a missing "top.bmp"
        // is rewritten, without checking that the theme folder holds it.
        if (FileExists(resolved) || native.has_parent_path())
            continue;
        *image = (fs::path(themeFolder) / native).string();
    }
}
