/*
 * Cuts folders from the end of the path, one at a time, until root, remaining folders, "..." and
 * file name fit the limit.
 */
#include "foundation/shorten_path.h"

std::string ShortenPath(std::string_view path, size_t nMaxLength)
{
    // An empty path returns here too, so front() below has a character to read.
    if (path.size() <= nMaxLength)
        return std::string(path);
    // prefix: what stays in front ("/", "//server/", or nothing for a relative path).
    std::string prefix;
    std::string_view rest = path;
    if (path.substr(0, 2) == "//") {
        size_t slash = path.find('/', 2);
        if (slash == std::string_view::npos)
            return std::string(path);
        prefix = std::string(path.substr(0, slash + 1));
        rest = path.substr(slash + 1);
    } else if (path.front() == '/') {
        prefix = "/";
        rest = path.substr(1);
    }
    size_t last = rest.find_last_of('/');
    if (last == std::string_view::npos)
        return std::string(path);
    std::string_view name = rest.substr(last + 1);
    rest = rest.substr(0, last);
    const std::string tail = ".../" + std::string(name);
    if (prefix.size() + tail.size() >= nMaxLength)
        return prefix + tail;
    // "/a/bb/cc/file.txt" with a limit of 15 first tries "/a/bb/.../file.txt" (18), then returns
    // "/a/.../file.txt" (15).
    for (size_t slash = rest.find_last_of('/'); slash != std::string_view::npos;
         slash = rest.find_last_of('/')) {
        rest = rest.substr(0, slash);
        std::string candidate = prefix + std::string(rest) + "/" + tail;
        if (candidate.size() <= nMaxLength)
            return candidate;
    }
    return prefix + tail;
}
