/*
 * Builds stamps from stat(), which follows symbolic links, so a link is stamped by its target.
 */
#include "foundation/file_stamp.h"

#include <sys/stat.h>

SFileStamp SFileStamp::Of(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return Of(st);
}

SFileStamp SFileStamp::Of(const struct stat& status)
{
    // 2 s and 5 ns become 2000000005.
    return {true, static_cast<uint64_t>(status.st_size),
            static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}
