#pragma once
// A file read and parsed as XML on a job of its own (CBackgroundJob), for a load that comes later in the same
// process: the project named on the command line is parsed while the program builds its windows,
// and the open takes the parsed document instead of reading the file again. Only a load of the
// same file, unchanged since the preload first looked at it (device, inode, size and modification
// time), takes the document; any other load, or one after a preload that failed, reads the file
// as ever, with its own errors. One preload is active at a time.
#include "foundation/background_job.h"
#include "foundation/file_stamp.h"
#include "foundation/xml_document.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

// What a preload's follow-up made of the parsed document, for the load that takes it.
class CXmlPreloadResult {
public:
    virtual ~CXmlPreloadResult() = default;
};

class CXmlFilePreload {
public:
    // Work done on the reading thread once the file parsed, given the document. It may make
    // nothing (null); should it throw, the document is handed over without a result.
    using FollowUp = std::function<std::unique_ptr<CXmlPreloadResult>(const CXmlDocument&)>;

    // Starts reading path (stored or native form) unless it names no file; the preload is the
    // process's active one until it is destroyed.
    explicit CXmlFilePreload(const std::string& path, FollowUp followUp = {});
    // Waits for the reading thread when the document was not taken.
    ~CXmlFilePreload();
    CXmlFilePreload(const CXmlFilePreload&) = delete;
    CXmlFilePreload& operator=(const CXmlFilePreload&) = delete;

    // When path names the file the active preload reads: waits for it and, when the file loaded
    // and has not changed since, gives its document to doc and returns true. The preload is spent
    // then, whatever the answer; a load of another file leaves it waiting for its own. The
    // follow-up's result, if any, goes to pResult with the document.
    static bool Take(std::string_view path, CXmlDocument& doc,
                     std::unique_ptr<CXmlPreloadResult>* pResult = nullptr);
    // Whether a preload is active: one that started reading a file and is not yet destroyed
    // (spent or not). A start-up that may have begun one earlier starts no second.
    static bool IsActive();

    // Which file a path names (device and inode) and its stamp then.
    struct SIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        SFileStamp stamp;
    };

private:
    struct SLoaded {
        bool bLoaded = false;
        CXmlDocument doc;
        std::unique_ptr<CXmlPreloadResult> pResult;
    };
    static SLoaded Load(const std::string& path, const FollowUp& followUp);
    bool TakeIfSameFile(const SIdentity& now, CXmlDocument& doc,
                        std::unique_ptr<CXmlPreloadResult>* pResult);

    SIdentity m_Identity;
    SLoaded m_Loaded; // written by the job; read once it has been waited for
    bool m_bStarted = false;
    bool m_bSpent = false;
    CBackgroundJob m_Job; // last: its thread ends before what it writes goes
};
