#include "foundation/xml_file_preload.h"

#include "foundation/native_path.h"

#include <mutex>
#include <sys/stat.h>

namespace {

std::mutex g_mutex;
CXmlFilePreload* g_pActive = nullptr;

bool Identify(std::string_view path, CXmlFilePreload::SIdentity& identity)
{
    struct stat status {};
    if (::stat(ToNativePath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    identity = {status.st_dev, status.st_ino, SFileStamp::Of(status)};
    return true;
}

bool SameFile(const CXmlFilePreload::SIdentity& a, const CXmlFilePreload::SIdentity& b)
{
    return a.device == b.device && a.inode == b.inode;
}

} // namespace

CXmlFilePreload::CXmlFilePreload(const std::string& path)
{
    // The file is looked at before it is read: a change while it is read then shows at Take.
    if (!Identify(path, m_Identity))
        return;
    m_Loaded = std::async(std::launch::async, [path] {
        SLoaded loaded;
        loaded.bLoaded = loaded.doc.LoadFile(path);
        return loaded;
    });
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_pActive = this;
}

CXmlFilePreload::~CXmlFilePreload()
{
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        if (g_pActive == this)
            g_pActive = nullptr;
    }
    if (m_Loaded.valid())
        m_Loaded.wait();
}

bool CXmlFilePreload::Take(std::string_view path, CXmlDocument& doc)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    SIdentity now;
    if (!g_pActive || !Identify(path, now))
        return false;
    return g_pActive->TakeIfSameFile(now, doc);
}

bool CXmlFilePreload::TakeIfSameFile(const SIdentity& now, CXmlDocument& doc)
{
    if (m_bSpent || !m_Loaded.valid() || !SameFile(now, m_Identity))
        return false;
    m_bSpent = true;
    SLoaded loaded;
    try {
        loaded = m_Loaded.get();
    } catch (const std::bad_alloc&) {
        // The caller's own read reports the shortage, if it comes again.
        return false;
    }
    if (!loaded.bLoaded || now.stamp != m_Identity.stamp)
        return false;
    doc = loaded.doc;
    return true;
}
