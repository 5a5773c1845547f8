#include "foundation/xml_file_preload.h"

#include "foundation/native_path.h"

#include <mutex>
#include <new>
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

CXmlFilePreload::CXmlFilePreload(const std::string& path, FollowUp followUp)
{
    // The file is looked at before it is read: a change while it is read then shows at Take.
    if (!Identify(path, m_Identity))
        return;
    m_Job.Start([this, path, followUp = std::move(followUp)](const CancelFlag&, const CBackgroundJob::LogSink&) {
        try {
            m_Loaded = Load(path, followUp);
        } catch (const std::bad_alloc&) {
            // The caller's own read reports the shortage, if it comes again.
        }
        return 0;
    });
    m_bStarted = true;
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
    m_Job.Wait();
}

CXmlFilePreload::SLoaded CXmlFilePreload::Load(const std::string& path, const FollowUp& followUp)
{
    SLoaded loaded;
    loaded.bLoaded = loaded.doc.LoadFile(path);
    if (!loaded.bLoaded || !followUp)
        return loaded;
    try {
        loaded.pResult = followUp(loaded.doc);
    } catch (...) {
        // The load that takes the document does the same work itself and meets the same trouble.
        loaded.pResult.reset();
    }
    return loaded;
}

bool CXmlFilePreload::Take(std::string_view path, CXmlDocument& doc,
                           std::unique_ptr<CXmlPreloadResult>* pResult)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    SIdentity now;
    if (!g_pActive || !Identify(path, now))
        return false;
    return g_pActive->TakeIfSameFile(now, doc, pResult);
}

bool CXmlFilePreload::IsActive()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_pActive != nullptr;
}

bool CXmlFilePreload::TakeIfSameFile(const SIdentity& now, CXmlDocument& doc,
                                     std::unique_ptr<CXmlPreloadResult>* pResult)
{
    if (m_bSpent || !m_bStarted || !SameFile(now, m_Identity))
        return false;
    m_bSpent = true;
    m_Job.Wait();
    const bool bTaken = m_Loaded.bLoaded && now.stamp == m_Identity.stamp;
    if (bTaken) {
        doc = m_Loaded.doc;
        if (pResult)
            *pResult = std::move(m_Loaded.pResult);
    }
    // The preload's own copy goes with this call, taken or not.
    m_Loaded = SLoaded();
    return bTaken;
}
