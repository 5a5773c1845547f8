#include "screens/ctrl_id_constants.h"

#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "screens/screen_document.h"

#include <mutex>
#include <string>
#include <sys/stat.h>
#include <time.h>

namespace {

struct CachedFile {
    std::string path;
    timespec written{};
    off_t size = 0;
    bool bLoaded = false;
    CXmlDocument doc;
};

bool IsCurrent(const CachedFile& cache, const std::string& path, const struct stat& status)
{
    return cache.path == path && cache.written.tv_sec == status.st_mtim.tv_sec &&
           cache.written.tv_nsec == status.st_mtim.tv_nsec && cache.size == status.st_size;
}

// Whether the cache holds the file as it is now, reading it again when it changed.
bool Refresh(CachedFile& cache, const std::string& path)
{
    // One stat for both the time and the size: every screen of a project asks.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (!IsCurrent(cache, path, status)) {
        cache.path = path;
        cache.written = status.st_mtim;
        cache.size = status.st_size;
        cache.doc = CXmlDocument();
        cache.bLoaded = cache.doc.LoadFile(path);
    }
    return cache.bLoaded;
}

} // namespace

bool LoadCtrlIdConstants(const IScreenDocument* document, CXmlDocument& doc)
{
    if (!document) {
        doc = CXmlDocument();
        return false;
    }
    const std::string path =
        ResolvePathNoCase(ToNativePath(document->GetProgramFolder()), "Data\\_ctrl_IDs.xml").string();
    static std::mutex mutex;
    static CachedFile cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (!Refresh(cache, path)) {
        doc = CXmlDocument();
        return false;
    }
    doc = cache.doc;
    return true;
}
