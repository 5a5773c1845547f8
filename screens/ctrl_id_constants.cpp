#include "screens/ctrl_id_constants.h"

#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "screens/document_context.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace {

struct CachedFile {
    std::string path;
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool bLoaded = false;
    CXmlDocument doc;
};

bool IsCurrent(const CachedFile& cache, const std::string& path,
               std::filesystem::file_time_type written, std::uintmax_t size)
{
    return cache.path == path && cache.written == written && cache.size == size;
}

} // namespace

bool LoadCtrlIdConstants(CXmlDocument& doc)
{
    doc = CXmlDocument();
    IDocumentContext* document = DocumentContext();
    if (!document)
        return false;
    const std::string path =
        ResolvePathNoCase(ToNativePath(document->GetProgramFolder()), "Data\\_ctrl_IDs.xml").string();
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(path, ec);
    if (ec)
        return false;

    static std::mutex mutex;
    static CachedFile cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (!IsCurrent(cache, path, written, size)) {
        cache.path = path;
        cache.written = written;
        cache.size = size;
        cache.doc = CXmlDocument();
        cache.bLoaded = cache.doc.LoadFile(path);
    }
    if (!cache.bLoaded)
        return false;
    doc = cache.doc;
    return true;
}
