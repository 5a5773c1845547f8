#include "foundation/native_path.h"

#include "foundation/ansi_text.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

fs::path ToNativePath(std::string_view stored)
{
    std::string text(stored);
    std::replace(text.begin(), text.end(), '\\', '/');
    return fs::path(text);
}

std::string DisplayPath(std::string_view path)
{
    return ToNativePath(path).string();
}

std::string ToStoredPath(const fs::path& native)
{
    std::string text = native.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

namespace {

// The entry of folder named like name ignoring case; empty when there is none.
fs::path FindEntryNoCase(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (AnsiEqualNoCase(it->path().filename().string(), name))
            return it->path();
    return {};
}

} // namespace

fs::path ResolvePathNoCase(const fs::path& base, std::string_view relative)
{
    fs::path wanted = base / ToNativePath(relative).relative_path();
    std::error_code ec;
    if (fs::exists(wanted, ec))
        return wanted;
    fs::path current = base;
    for (const fs::path& part : ToNativePath(relative).relative_path()) {
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        fs::path found = FindEntryNoCase(current, part.string());
        if (found.empty())
            return wanted;
        current = found;
    }
    return current;
}
