#include "designer/style_theme_images.h"

#include "foundation/atomic_file.h"
#include "foundation/native_path.h"
#include "foundation/path_text.h"
#include "platform/ansi_text.h"
#include "screens/style_data.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The path's parts without "." parts and trailing separators.
fs::path Normal(const std::string& path)
{
    fs::path normal = fs::path(path).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

bool SameFolderNoCase(const fs::path& a, const fs::path& b)
{
    auto left = a.begin();
    auto right = b.begin();
    for (; left != a.end() && right != b.end(); ++left, ++right) {
        if (!AnsiEqualNoCase(left->string(), right->string()))
            return false;
    }
    return left == a.end() && right == b.end();
}

bool FileExists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

bool CStyleThemeImages::IsInThemeFolder(const std::string& path, const std::string& themeFolder)
{
    if (path.empty() || themeFolder.empty())
        return false;
    const fs::path file = Normal(path);
    return file.has_parent_path() && SameFolderNoCase(file.parent_path(), Normal(themeFolder));
}

bool CStyleThemeImages::CopyIntoThemeFolder(const std::string& path, const std::string& themeFolder)
{
    const std::string name = FileNameOf(path);
    if (name.empty() || name == "." || name == "..")
        return false;
    return CopyFileAtomic(path, fs::path(themeFolder) / name);
}

void CStyleThemeImages::NameThemeImages(CStyleData& style, const std::string& programFolder,
                                        const std::string& themeFolder)
{
    for (std::string* image : {&style.m_strTitleBannerImage, &style.m_strSideBannerImage, &style.m_strBodyImage}) {
        if (image->empty())
            continue;
        const fs::path native = ToNativePath(*image);
        const fs::path resolved = native.is_absolute() ? native : fs::path(programFolder) / native;
        if (FileExists(resolved) || native.has_parent_path())
            continue;
        *image = (fs::path(themeFolder) / native).string();
    }
}

void CStyleThemeImages::ResolveInFolder(CStyleData& style, const std::string& themeFolder)
{
    for (std::string* image : {&style.m_strTitleBannerImage, &style.m_strSideBannerImage, &style.m_strBodyImage}) {
        if (image->empty() || themeFolder.empty())
            continue;
        const fs::path path = ResolvePathNoCase(themeFolder, *image);
        if (FileExists(path))
            *image = path.string();
    }
}
