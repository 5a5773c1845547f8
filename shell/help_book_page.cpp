/*
 * Resolves a help topic's page path to a file, checking the folder boundary only after ".." and
 * links are resolved.
 */
#include "shell/help_book_page.h"

#include "foundation/native_path.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string HelpBookPageFile(const std::string& bookFolder, const std::string& pagePath)
{
    if (bookFolder.empty() || pagePath.empty())
        return {};
    std::string relative = ToNativePath(pagePath).string();
    const size_t anchor = relative.find('#');
    if (anchor != std::string::npos)
        relative.erase(anchor);
    // Joining a path that starts with "/" would discard bookFolder and use that path alone.
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::path(bookFolder) / relative, ec);
    const std::string text = file.string();
    // The added "/" keeps a sibling out: for "/help/book", the file "/help/book2/a.htm" does not
    // match.
    if (ec || text.compare(0, bookFolder.size() + 1, bookFolder + "/") != 0)
        return {};
    return fs::is_regular_file(file, ec) ? text : std::string();
}
