/*
 * Decides whether paths mean the same folder by comparing their resolved forms, and builds the
 * test for a file lying in a folder on that. The remaining functions bring an image into a theme
 * folder and turn a style's image names into full paths.
 */
#include "screens/theme_image_files.h"

#include "foundation/atomic_file.h"
#include "foundation/native_path.h"
#include "foundation/path_text.h"
#include "screens/style_data.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder with its links resolved and no trailing separator; empty when that fails.
fs::path ResolvedImageFolder(const fs::path& folder)
{
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(folder, ec);
    if (ec)
        return {};
    // A path ending in a separator has an empty filename; "/a/Foo/" becomes "/a/Foo" here and so
    // compares equal to it.
    return resolved.has_filename() ? resolved : resolved.parent_path();
}

} // namespace

bool CThemeImageFiles::SameFolder(const fs::path& a, const fs::path& b)
{
    const fs::path resolved = ResolvedImageFolder(a);
    // Without the check for empty, two folders that both fail to resolve would count as the same.
    return !resolved.empty() && resolved == ResolvedImageFolder(b);
}

// The file itself is not resolved: a link in the theme folder lies in it wherever it points.
bool CThemeImageFiles::IsInFolder(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    fs::path file = fs::path(path).lexically_normal();
    if (!file.has_filename())
        file = file.parent_path();
    // A bare file name has no parent part and therefore lies in no folder here.
    return file.has_parent_path() && SameFolder(file.parent_path(), folder);
}

bool CThemeImageFiles::CopyIntoFolder(const fs::path& file, const fs::path& folder)
{
    const std::string name = FileNameOf(file.string());
    // Joined to the folder, these names would give the folder itself or its parent rather than a
    // file inside it.
    if (name.empty() || name == "." || name == "..")
        return false;
    return CopyFileAtomic(file, folder / name);
}

void CThemeImageFiles::ResolveInFolder(CStyleData& style, const std::string& folder)
{
    if (folder.empty())
        return;
    for (std::string* image : {&style.m_strTitleBannerImage, &style.m_strSideBannerImage, &style.m_strBodyImage}) {
        if (image->empty())
            continue;
        const fs::path path = ResolvePathNoCase(folder, *image);
        std::error_code ec;
        if (fs::is_regular_file(path, ec))
            *image = path.string();
    }
}
