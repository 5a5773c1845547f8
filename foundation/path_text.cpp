/*
 * Cuts or splits paths purely as text, without touching the disk; FileNameOf gives an empty string
 * for a path that ends in a separator.
 */
#include "foundation/path_text.h"

std::string WithoutTrailingSeparators(std::string path)
{
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

std::string WithoutTrailingSeparatorsKeepRoot(std::string path)
{
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

std::string FileNameOf(const std::string& path)
{
    size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}
