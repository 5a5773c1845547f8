#pragma once
// An SFTP client over libcurl for publishing and the upload test: connect with a user name and a
// password, create folders, fetch a file as text, upload a local file or a text, delete a file.
// Each call runs to its end on the calling thread and returns 0 or an error code, with the error
// in words in GetLastErrorText; progress arrives through a callback that may call Abort.
//
// The server's host key is checked against a known-hosts file. A key the file does not know is
// trusted only when the host-key approval callback says so (an interactive test, where the author
// saw the fingerprint), and is then added to the file; without a callback (an unattended build)
// an unknown key, and always a changed one, fails the connection.
#include "builder/curl_connection.h"
#include "builder/known_hosts.h"
#include "builder/long_listing.h"
#include "foundation/progress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSftpClient final : private ICurlConnectionEvents {
public:
    // Error codes beside libcurl's own (which the other failures carry).
    enum : uint16_t {
        ErrorNone = 0,
        ErrorNotConnected = 1000,
        ErrorLocalFile = 1001,
        ErrorTooLarge = 1002,
        ErrorHostKeyUnknown = 1003,
        ErrorHostKeyChanged = 1004,
        ErrorHostKeyUnusable = 1005,
    };
    using ProgressEvent = std::function<void(uint32_t done, uint32_t total)>;
    using HostKeyApproval = std::function<bool(const SHostKey& key)>;
    using LogSink = std::function<void(const std::string& line)>;

    CSftpClient();
    ~CSftpClient() override;
    CSftpClient(const CSftpClient&) = delete;
    CSftpClient& operator=(const CSftpClient&) = delete;

    // Connection settings, read by Connect.
    std::string m_strHostname;
    std::string m_strLogin;
    std::string m_strPassword;
    uint32_t m_nPort = 22;
    uint16_t m_nTimeout = 0;  // seconds; 0 for libcurl's

    // Defaults to CKnownHosts::DefaultPath().
    void SetKnownHostsFile(std::string path) { m_strKnownHostsFile = std::move(path); }
    void SetHostKeyApproval(HostKeyApproval approval) { m_hostKeyApproval = std::move(approval); }
    void SetProgressEvent(ProgressEvent event) { m_progressEvent = std::move(event); }
    void SetCancelFlag(const CancelFlag* pCancel) { m_pCancelFlag = pCancel; }
    // Asked whenever libcurl checks on a running call, also while nothing moves (then about once
    // a second); true aborts the call.
    void SetCancelPoll(std::function<bool()> poll) { m_cancelPoll = std::move(poll); }
    void SetLogSink(LogSink sink) { m_logSink = std::move(sink); }

    int Connect();
    bool IsConnected() const { return m_pConnection != nullptr; }
    void Disconnect();
    // Remote paths are absolute server paths ("/home/u/updates/name.ts1").
    int MakeDirectory(const std::string& path);
    // Removes an empty folder.
    int RemoveDirectory(const std::string& path);
    int GetText(const std::string& remotePath, std::string& content);
    int PutFile(const std::string& localPath, const std::string& remotePath);
    int PutText(const std::string& text, const std::string& remotePath);
    int DeleteFile(const std::string& remotePath);
    // Renames a file; many servers refuse to rename over an existing file.
    int Rename(const std::string& from, const std::string& to);
    // A file of a folder listing with its size.
    using SEntry = SListedFile;
    // The plain files of a folder with their sizes.
    int ListFolder(const std::string& folder, std::vector<SEntry>& entries);
    // Stops the running call (from inside a progress event); it then fails as cancelled.
    void Abort() { m_bAbort = true; }

    uint16_t GetLastError() const { return m_nLastError; }
    const std::string& GetLastErrorText() const { return m_strLastErrorText; }

    // The words for a failed call: code and the connection's own detail; where: the server's
    // address; what: the call ("renaming a to b"). A command the SFTP layer failed without a
    // status of the server's failed below it, in the session: the connection was dropped.
    static std::string DescribeFailure(CURLcode code, const std::string& what, const std::string& where,
                                       const std::string& detail);

private:
    void OnConnectionStatus(ETransferStatus status) override;
    bool ShouldAbort() override;
    int OnHostKey(const curl_khkey& found, curl_khmatch match) override;

    bool Begin(const std::string& what);
    int Finish(CURLcode code, const std::string& what);
    int Fail(uint16_t code, const std::string& text);
    int Upload(const std::string& remotePath, uint64_t total,
               const std::function<size_t(char*, size_t)>& read);
    std::string QuotedPath(const std::string& path) const;
    std::string DescribeFailure(CURLcode code, const std::string& what) const;
    std::string Where() const;
    // True where code and detail say the session failed rather than the server answering.
    static bool IsDroppedSession(CURLcode code, const std::string& detail);
    void ProbeChangedKeyType();
    void ProbeUnusableKeyTypes();
    std::string KeyDescription(const SHostKey& key) const;
    void Log(const std::string& line) const;

    std::string m_strKnownHostsFile;
    HostKeyApproval m_hostKeyApproval;
    ProgressEvent m_progressEvent;
    const CancelFlag* m_pCancelFlag = nullptr;
    std::function<bool()> m_cancelPoll;
    LogSink m_logSink;
    std::unique_ptr<CCurlConnection> m_pConnection;
    bool m_bAbort = false;
    bool m_bProbing = false;  // connecting only to see the server's key
    bool m_bKeySeen = false;  // the handshake came as far as the server's key
    SHostKey m_probedKey;
    uint16_t m_nHostKeyProblem = ErrorNone;
    std::string m_strHostKeyText;
    uint16_t m_nLastError = ErrorNone;
    std::string m_strLastErrorText;
};
