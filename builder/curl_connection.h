#pragma once
// One libcurl easy handle kept for a series of requests to one server, so that the FTP control
// connection or the SSH session is reused from one request to the next. It turns libcurl's
// callbacks into connection events, server replies and cancel checks for its owner.
//
// Passwords go to libcurl through its own options, never inside a URL, and verbose output is
// never switched on; texts taken from the server or from libcurl are masked before anyone sees
// them (MaskSecret).
#include <cstdint>
#include <curl/curl.h>
#include <functional>
#include <string>
#include <vector>

// Network events, numbered as the status reports of the transfer engine have always been.
enum class ETransferStatus : uint32_t {
    Resolving = 10,
    Resolved = 11,
    Connecting = 20,
    Connected = 21,
    Closing = 50,
    Closed = 51,
    HandleCreated = 60,
    HandleClosing = 70,
};

// What the owner of a connection hears of it.
class ICurlConnectionEvents {
public:
    virtual ~ICurlConnectionEvents() = default;
    virtual void OnConnectionStatus(ETransferStatus status) = 0;
    // Polled while a request runs; true stops it (CURLE_ABORTED_BY_CALLBACK).
    virtual bool ShouldAbort() = 0;
    // SSH only: the server's host key as libcurl found it against the known-hosts file; the answer
    // is a curl_khstat. Without an override every key is refused.
    virtual int OnHostKey(const curl_khkey& /*found*/, curl_khmatch /*match*/) { return CURLKHSTAT_REJECT; }
};

struct SCurlConnectionSettings {
    std::string scheme;  // "ftp" or "sftp"
    std::string host;
    unsigned port = 0;
    std::string user;  // empty: anonymous (FTP)
    std::string password;
    uint32_t timeoutSeconds = 0;  // 0: kDefaultTimeoutSeconds
    std::string proxy;            // empty: the proxy settings of the environment
    bool passive = true;          // FTP data connections
    bool ascii = false;           // FTP transfer type
    std::string knownHostsFile;   // SSH: the known-hosts file checked by libcurl
    std::string agent;
};

class CCurlConnection {
public:
    // Receives downloaded bytes; fewer than given stops the request.
    using DataSink = std::function<size_t(const char* data, size_t length)>;
    // Fills at most length bytes to send; 0 ends the upload, CURL_READFUNC_ABORT stops it.
    using DataSource = std::function<size_t(char* buffer, size_t length)>;

    // The time-out of a connection whose settings give none: the longest any one step (connect
    // and log in, a reply to a command, a data connection, a stretch without a byte moved) waits.
    static constexpr long kDefaultTimeoutSeconds = 30;
    // Largest block an FTP download hands to its data callback. SSH keeps libcurl's blocks for
    // both ways: each block an SFTP transfer moves waits for its own answer from the server, so
    // small ones cost a round trip per kilobyte.
    static constexpr long kBlockSize = 1024;
    // The longest folder listing read, of the order of the largest download: some hundred
    // thousand names, far more than a folder of server files holds. A longer one fails with
    // CURLE_FILESIZE_EXCEEDED.
    static constexpr size_t kMaxListingBytes = 64u * 1024 * 1024;

    CCurlConnection(const SCurlConnectionSettings& settings, ICurlConnectionEvents* events);
    ~CCurlConnection();
    CCurlConnection(const CCurlConnection&) = delete;
    CCurlConnection& operator=(const CCurlConnection&) = delete;

    // False when libcurl could not make a handle (memory).
    bool IsValid() const { return m_curl != nullptr; }

    // Connects and logs in (FTP: USER, PASS, PWD; SSH: handshake, host key, password).
    CURLcode Connect();
    // Sends one command before an empty request (FTP "MKD /a", SFTP "mkdir /a"). With
    // ignoreFailure a refusal leaves the connection as it was; GetCommandReplyCode tells (FTP).
    CURLcode Command(const std::string& command, bool ignoreFailure);
    // Sends commands one after the other before an empty request; the first refusal ends the
    // series with CURLE_QUOTE_ERROR (FTP "RNFR a", "RNTO b"; SFTP "rename a b"). A command
    // written with a leading "*" may fail without ending the series.
    CURLcode Commands(const std::vector<std::string>& commands);
    // FTP: changes to a folder (CWD, by libcurl, which so knows where the connection is) and asks
    // the server where it is (PWD; FindReplyText(257)).
    CURLcode EnterFolder(const std::string& absoluteFolder);
    // The listing of a folder: FTP names (NLST) or, with longForm, LIST's "ls -l" lines; SFTP
    // always the server's long entries. At most kMaxListingBytes.
    CURLcode ListFolder(const std::string& absoluteFolder, std::string& listing, bool longForm = false);
    // Asks for the size of a file (FTP SIZE, one command); -1 when unknown.
    CURLcode QuerySize(const std::string& absolutePath, int64_t& size);
    // True while the connection of the last request is still open (libcurl keeps it for the next).
    bool IsAlive() const;
    // sizeFirst: an FTP file's size is asked first, for the progress reports' total; without it
    // RETR answers a missing file as SIZE does, one command less.
    CURLcode Download(const std::string& absolutePath, DataSink sink, bool sizeFirst = true);
    CURLcode Upload(const std::string& absolutePath, DataSource source);

    // The size of the file being downloaded as the server announced it; -1 when unknown.
    int64_t GetDownloadSize() const;
    // The folder the FTP login ended in (its PWD); empty when the server named none.
    std::string GetEntryPath() const;
    // The last complete FTP reply of the last request, with its lines; 0 and empty without one.
    int GetLastReplyCode() const { return m_nReplyCode; }
    const std::string& GetLastReplyText() const { return m_strReplyText; }
    // The FTP reply to the command of the last Command call (the first reply after the login).
    int GetCommandReplyCode() const { return m_nFirstReplyCode; }
    const std::string& GetCommandReplyText() const { return m_strFirstReplyText; }
    // The text of the first FTP reply with this code after the login in the last request;
    // empty without one.
    std::string FindReplyText(int code) const;
    // libcurl's words on the last failure (which may quote the server), the password masked,
    // control bytes shown escaped (ServerText).
    std::string GetErrorDetail() const;
    // True once the last transfer request had its data phase opened (FTP 1xx reply; SSH: a data
    // callback ran).
    bool WasOpened() const { return m_bOpened; }

    // Text with every occurrence of the password replaced by "****".
    std::string MaskSecret(std::string text) const;

private:
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
    static size_t ReadCallback(char* buffer, size_t size, size_t count, void* self);
    static int ProgressCallback(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int ResolverStartCallback(void* resolverState, void* reserved, void* self);
    static curl_socket_t OpenSocketCallback(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int CloseSocketCallback(void* self, curl_socket_t socket);
    static int PrereqCallback(void* self, char*, char*, int, int);
    static int KeyCallback(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                           void* self);

    void SetCommonOptions();
    void SetTimeouts();
    long TimeoutSeconds() const;
    void LimitRequest();
    void Emit(ETransferStatus status);
    void ResetRequest();
    std::string UrlOf(const std::string& absolutePath) const;
    // The address of a request that only sends commands: FTP, the folder the connection is in
    // already, so that libcurl changes no folder for it.
    std::string CommandUrl() const;
    // Notes the folder a successful FTP request left the connection in.
    void NoteFolderOf(const std::string& absolutePath, CURLcode code);
    CURLcode Perform(const std::string& url);

    SCurlConnectionSettings m_settings;
    ICurlConnectionEvents* m_pEvents;
    CURL* m_curl = nullptr;
    curl_slist* m_pQuote = nullptr;
    curl_slist* m_pPostQuote = nullptr;
    bool m_bResolving = false;
    bool m_bConnecting = false;
    bool m_bOpened = false;
    bool m_bAfterLogin = false;
    DataSink m_sink;
    DataSource m_source;
    std::string m_strPartialReply;
    int m_nReplyCode = 0;
    std::string m_strReplyText;
    int m_nFirstReplyCode = 0;
    std::string m_strFirstReplyText;
    std::vector<std::pair<int, std::string>> m_replies;  // after the login, in order
    int64_t m_nContentLength = -1;
    bool m_bBinaryType = false;  // FTP: the last TYPE sent was I (a listing sends A)
    std::string m_strWorkingFolder;  // FTP: the folder libcurl changed to last, with its "/"
    char m_szError[CURL_ERROR_SIZE] = {};
};
