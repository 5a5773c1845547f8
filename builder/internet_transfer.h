#pragma once
// The FTP client through which publishing sends its server files and the upload test checks an
// FTP location. Each operation opens its own session and connection, does one thing and closes
// everything again: fetch a remote file into memory, send a local file, send a block of memory,
// delete a remote file, remove a remote folder. With KeepConnection the connection stays for the
// next operation to the same server and login while it is open, so a series of operations logs in
// once and makes and checks each folder once. Missing remote folders are created on the way to
// a file, one by one, and listed in m_createdFolders. Progress, status texts and cancellation
// travel through the virtual OnProgress, which callers override. All work is synchronous on the
// calling thread.
#include "builder/transfer_session_owner.h"
#include "foundation/progress.h"

#include <cstddef>
#include <cstdint>
#include <curl/curl.h>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CCurlConnection;
class CTransferFile;
class CTransferProgress;
class CTransferSession;

class CInternetTransfer : private ITransferSessionOwner {
public:
    // Results of every operation; each returns the first failure that occurred.
    enum : int {
        ResultNoData = -1,        // FtpGetToMemory or FtpPutFromMemory without data
        ResultDone = 0,
        ResultSession = 1,        // "Could not create Internet session: %u"
        ResultConnection = 2,     // "Could not create FTP connection[: %u]"
        ResultLocalFile = 5,      // the local file of FtpPutFile could not be opened
        ResultDownload = 7,       // "Error downloading file: %u"
        ResultCancelled = 9,
        ResultRemoteFile = 11,    // "Could not open FTP file: %u" / "Could not open destination file: %s"
        ResultMemory = 12,        // "Memory error while downloading file."
        ResultReadLocal = 20,     // "Error reading file: %d-%u"
        ResultWrite = 21,         // "Error writing the destination file: %u"
        ResultRemoveFolder = 22,  // the folder could not be removed, or its path was empty
        ResultRename = 23,        // the server refused to rename the file (m_strErrorText says so)
        ResultFolder = 24,        // the server's folder is not the one asked for (m_strErrorText)
        ResultDelete = 25,        // the server did not delete the file (m_strErrorText says why)
    };
    // Context numbers of the operations in status reports; the size lookup uses its own.
    enum : uint32_t {
        ContextSizeLookup = 1,
        ContextGet = 5,
        ContextPutFile = 6,
        ContextPutMemory = 7,
        ContextDelete = 8,
        ContextRemoveFolder = 9,
        ContextRename = 10,
        ContextList = 11,
    };
    using ByteArray = std::vector<unsigned char>;
    using LogSink = std::function<void(const std::string& line)>;

    CInternetTransfer();
    virtual ~CInternetTransfer();
    CInternetTransfer(const CInternetTransfer&) = delete;
    CInternetTransfer& operator=(const CInternetTransfer&) = delete;

    // Progress of a transfer (total and done bytes, rate in bytes per millisecond, seconds left
    // or 0xFFFFFFFF, "mm:ss" or empty) or, with a status text, a status report of the session.
    // A false answer to a status report makes the operation end as cancelled; overrides set
    // m_bCancel to stop a transfer after its current block. The engine's own does nothing.
    virtual bool OnProgress(uint32_t total, uint32_t done, double rate, uint32_t secondsLeft,
                            const std::string& timeLeft, const std::string& status);

    // Asked whenever libcurl checks on a running request, also while nothing moves (then about
    // once a second); true ends the operation as cancelled. The engine's own asks nothing.
    virtual bool PollCancel() { return false; }

    // The common parameters: user name (empty: anonymous), password, proxy (empty: the
    // environment's settings), port (a port in the URL is ignored), time-out in seconds (0: the
    // library's), ASCII transfer type, passive mode. The URL names the remote file (or folder)
    // with its full server path; "ftp://" is put in front when it does not start with it. Its path
    // is read by the folder rule of every upload (CRemoteUrl::SplitFolderNames): one that holds
    // ".." or a control character in any spelling is refused with ResultRemoteFile before any
    // connection is made.
    int FtpGetToMemory(const std::string& url, ByteArray* pData, const std::string& user,
                       const std::string& password, const std::string& proxy, unsigned port,
                       uint32_t timeout, bool ascii, bool passive);
    int FtpPutFile(const std::string& url, const std::string& localPath, const std::string& user,
                   const std::string& password, const std::string& proxy, unsigned port, uint32_t timeout,
                   bool ascii, bool passive);
    int FtpPutFromMemory(const std::string& url, const ByteArray* pData, const std::string& user,
                         const std::string& password, const std::string& proxy, unsigned port,
                         uint32_t timeout, bool ascii, bool passive);
    // Deletes a remote file; a refusal fails with ResultDelete and the server's reply.
    int FtpDeleteFile(const std::string& url, const std::string& user, const std::string& password,
                      const std::string& proxy, unsigned port, uint32_t timeout, bool ascii, bool passive);
    int FtpRemoveFolder(const std::string& url, const std::string& user, const std::string& password,
                        const std::string& proxy, unsigned port, uint32_t timeout, bool ascii,
                        bool passive);

    // Renames a remote file within its folder (RNFR, RNTO); newName is a plain file name, sent
    // as written. A server that refuses to rename over an existing file fails with ResultRename.
    int FtpRenameFile(const std::string& url, const std::string& newName, const std::string& user,
                      const std::string& password, const std::string& proxy, unsigned port, uint32_t timeout,
                      bool ascii, bool passive);
    // The size of a remote file as the server's SIZE answers or, from a server without SIZE, its
    // MLST or its folder's LIST; size is -1 when the server tells it nowhere.
    int FtpGetFileSize(const std::string& url, int64_t& size, const std::string& user,
                       const std::string& password, const std::string& proxy, unsigned port, uint32_t timeout,
                       bool ascii, bool passive);
    // The name and size of a remote file as the server describes that one file on the control
    // connection: by MLST where FEAT lists it, else by STAT with its path (RFC 959: a LIST of it
    // in the reply; not asked again on a connection where the server did not know it). name is the
    // last part of the path the server names, in its bytes. Both stay empty and -1 where the
    // server does not describe the file so.
    int FtpDescribeFile(const std::string& url, std::string& name, int64_t& size, const std::string& user,
                        const std::string& password, const std::string& proxy, unsigned port, uint32_t timeout,
                        bool ascii, bool passive);
    // The SHA-256 of a remote file (lower-case hexadecimal) as the server's HASH command gives
    // it; empty when the server does not offer HASH with SHA-256.
    int FtpGetFileHash(const std::string& url, std::string& sha256, const std::string& user,
                       const std::string& password, const std::string& proxy, unsigned port, uint32_t timeout,
                       bool ascii, bool passive);
    // The names in a remote folder (NLST); the URL names the folder. A listing longer than
    // CCurlConnection::kMaxListingBytes fails with ResultRemoteFile.
    int FtpListFolder(const std::string& url, std::vector<std::string>& names, const std::string& user,
                      const std::string& password, const std::string& proxy, unsigned port, uint32_t timeout,
                      bool ascii, bool passive);

    // The text for an error code, with its line break (see InternetErrorText).
    static std::string GetErrorText(uint32_t code);
    // The failure of an operation that returned result, without a trailing line break: the
    // engine's own words where it found the failure itself (its result numbers are no system
    // error numbers), else the text of m_dwLastError with what the server said. Names are the
    // UTF-8 names of the wire.
    std::string DescribeFailure(int result) const;

    // Keeps the connection from one operation to the next (see above); off, the connection
    // kept is closed.
    void KeepConnection(bool keep);
    // Says goodbye to the server of a kept connection.
    void CloseConnection();
    // Off: a file is fetched without asking its size first (one command less; the progress
    // reports then tell no total).
    void AskSizeBeforeFetch(bool ask) { m_bSizeBeforeFetch = ask; }

    // A cancel flag of the caller, polled like m_bCancel (also while libcurl waits on the
    // network); may be null.
    void SetCancelFlag(const CancelFlag* pCancel) { m_pCancelFlag = pCancel; }
    // Receives a line for each step of an operation; passwords never appear in them.
    void SetLogSink(LogSink sink) { m_logSink = std::move(sink); }
    bool IsCancelRequested() const { return m_bCancel || IsCancelled(m_pCancelFlag); }

    bool m_bCancel = false;             // set by overrides; never cleared by the engine
    std::string m_strErrorText;         // the last failure in words
    uint32_t m_dwLastError = 0;         // Internet error, system error or 2/11 of the engine
    std::string m_strServerResponse;    // the server's last reply, kept with error 12003
    uint32_t m_dwServerResponseCode = 0;
    std::string m_strUrl;               // the normalised URL of the current operation
    std::string m_strServer;            // its host
    bool m_bServerListsUtf8 = true;     // the last connection's FEAT listed UTF8
    std::string m_strFeatures;          // the last connection's FEAT reply
    std::string m_strRemoteFile;        // its file name (FtpRemoveFolder: the folder path)
    void* m_pOwner = nullptr;           // free for derived classes
    std::list<std::string> m_createdFolders;  // created remote folders, the last created first

private:
    struct SOperation;

    // A status text goes to OnProgress; a refusal there, or m_bCancel set meanwhile, cancels.
    bool ReportSessionStatus(const std::string& text) override;
    bool ShouldAbortSession() override;

    int RunOperation(const SOperation& op, const std::function<int()>& work);
    int RunFileQuery(const SOperation& op, const std::function<int(const std::string&)>& work);
    // Opens the operation's session and connection, or takes up the kept one where it serves.
    int BeginSession(const SOperation& op);
    // Keeps the session for the next operation where it may, else closes it; the result, made
    // a cancel where closing noticed one.
    int EndSession(int result);
    static std::string SessionKey(const SOperation& op, const std::string& server);
    void Reset();
    static std::string NormaliseUrl(const std::string& url);
    int OpenSession(const SOperation& op);
    int OpenFtpConnection(const SOperation& op);
    void NegotiateUtf8();
    std::string ChangeToRemoteFolder(const std::string& folder);
    // The operation's file as a command names it, once its folder is changed to; empty when the
    // operation names no file, or a name no command can carry (line breaks and other controls).
    std::string CommandFilePath();
    int CheckRemoteFolder();
    std::string LoginFolder() const;
    void CreateRemoteFolder(const std::string& path);
    int OpenFtpFile(bool write, std::unique_ptr<CTransferFile>& file);
    // The size of the file at path by SIZE, MLST or LIST, as the server offers them; -1 when none
    // tells it.
    int QueryFileSize(const std::string& path, int64_t& size);
    int64_t SizeFromFolderListing(const std::string& path);
    int DeleteRemoteFile();
    int RemoveRemoteFolder();
    int RenameRemoteFile(const std::string& newName);

    int DownloadToMemory(CTransferFile& file, ByteArray* pData);
    int UploadFromFile(CTransferFile& file, const std::string& localPath);
    int UploadFromMemory(CTransferFile& file, const ByteArray* pData);
    // Fills buffer with at most length bytes of the upload; 0 at its end, negative when the
    // local data cannot be read (the reader keeps the error).
    using BlockReader = std::function<ptrdiff_t(char* buffer, size_t length)>;
    // Sends what read gives, in blocks, reporting progress and stopping once cancelled.
    int Upload(CTransferFile& file, uint32_t total, const BlockReader& read);
    int FinishTransfer(CTransferFile& file, CURLcode code, int result, const CTransferProgress& progress,
                       const char* failureFormat, int failureResult);
    void Report(uint32_t total, uint32_t done, double rate, uint32_t secondsLeft, const std::string& timeLeft);
    void ReportProgress(const CTransferProgress& progress);

    void SetErrorFromCurl(CURLcode code, const char* format);
    void Log(const std::string& line) const;

    const CancelFlag* m_pCancelFlag = nullptr;
    LogSink m_logSink;
    std::unique_ptr<CTransferSession> m_pSession;
    bool m_bKeepConnection = false;
    bool m_bSizeBeforeFetch = true;
    std::string m_strSessionKey;  // the server and login of the session kept
    std::string m_strFolder;    // the folder part of the current path
    std::string m_strFileName;  // the file part of the current path
};
