/*
 * Runs each SFTP operation as one blocking libcurl call on a connection that Connect makes and
 * later calls share. An operation passes Begin, which refuses it without a connection, and ends in
 * Finish or Fail, which set the last error code and its text together. During a call the
 * connection calls back into this object, to have the host key judged and to ask whether to abort.
 * A refused host key is noted in members that Finish prefers to libcurl's own code. When a
 * handshake fails without a verdict on the key, Connect may probe the server again to find the
 * reason.
 */
#include "builder/sftp_client.h"

#include "builder/internet_error.h"
#include "builder/local_read_file.h"
#include "builder/long_listing.h"
#include "builder/remote_url.h"
#include "builder/ssh_host_key_probe.h"
#include "foundation/native_path.h"
#include "foundation/string_helper.h"
#include "foundation/xml_document.h"

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Fetched texts are publish records of a few kilobytes.
constexpr size_t kMaxTextBytes = 256u * 1024 * 1024;

// Gives the key's raw bytes whichever form libcurl used, so that type and fingerprint are taken
// from the same data.
std::string KeyBlob(const curl_khkey& key)
{
    if (key.len > 0)
        return std::string(key.key, key.len);
    // libcurl hands a key without length as Base64 text.
    int size = CXmlDocument::DecodeBase64(key.key, nullptr, 0);
    // A negative size becomes an empty buffer; the second decode is then skipped and the blob
    // stays empty.
    std::vector<unsigned char> bytes(size_t(std::max(size, 0)));
    int decoded = bytes.empty() ? 0 : CXmlDocument::DecodeBase64(key.key, bytes.data(), size);
    return std::string(bytes.begin(), bytes.begin() + std::max(decoded, 0));
}

} // namespace

CSftpClient::CSftpClient() : m_strKnownHostsFile(CKnownHosts::DefaultPath()) {}

CSftpClient::~CSftpClient()
{
    // Closing reports its sockets to this object, so it goes while every member still stands.
    m_pConnection.reset();
}

int CSftpClient::Connect()
{
    // An earlier session ends first, and the host key findings of an earlier attempt are cleared:
    // Finish would otherwise report them for a new failure of another kind.
    Disconnect();
    m_bAbort = false;
    m_nHostKeyProblem = ErrorNone;
    m_strHostKeyText.clear();
    m_bKeySeen = false;
    std::string host, path;
    // The field must name a host alone; if Split finds a path behind it, the call fails before any
    // connection is made.
    if (m_strHostname.empty() || !CRemoteUrl::Split("sftp://" + m_strHostname, host, path) || !path.empty())
        return Fail(CURLE_URL_MALFORMAT, "The host name \"" + m_strHostname + "\" is not valid.");
    SCurlConnectionSettings settings;
    settings.scheme = "sftp";
    settings.host = host;
    settings.port = m_nPort;
    settings.user = m_strLogin;
    settings.password = m_strPassword;
    settings.timeoutSeconds = m_nTimeout;
    settings.knownHostsFile = m_strKnownHostsFile;
    // The base class is private, so the conversion has to happen here, inside a member;
    // make_unique could not do it.
    ICurlConnectionEvents* events = this;
    // Held in a local until the handshake succeeds, so IsConnected stays false and a failed
    // attempt leaves no connection behind.
    auto connection = std::make_unique<CCurlConnection>(settings, events);
    if (!connection->IsValid())
        return Fail(CURLE_OUT_OF_MEMORY, "Out of memory.");
    Log("Connecting to " + CRemoteUrl::Base("sftp", host, m_nPort) + " as " + m_strLogin);
    CURLcode code = connection->Connect();
    // Copied now, because the connection is gone by the time the detail is logged.
    std::string detail = connection->GetErrorDetail();
    if (code != CURLE_OK) {
        // The failed connection is closed before a probe opens one of its own to the same server.
        connection.reset();
        // These two codes can mean that no common host key type was found. The probe sets
        // m_nHostKeyProblem if it finds a changed type, and the second probe is then left out.
        if (m_nHostKeyProblem == ErrorNone && (code == CURLE_FAILED_INIT || code == CURLE_SSH))
            ProbeChangedKeyType();
        // A key that was shown proves that a type was agreed on, so unusable types cannot be the
        // cause.
        if (m_nHostKeyProblem == ErrorNone && !m_bKeySeen && (code == CURLE_FAILED_INIT || code == CURLE_SSH))
            ProbeUnusableKeyTypes();
        // Finish comes before the log line because it sets m_strLastErrorText. It has no
        // connection to ask for the detail, which is why the log line adds it.
        int result = Finish(code, "connecting");
        Log("Connection failed: " + m_strLastErrorText + (detail.empty() ? "" : " (" + detail + ")"));
        return result;
    }
    m_pConnection = std::move(connection);
    Log("Connected to server.");
    return Finish(code, "connecting");
}

void CSftpClient::Disconnect()
{
    // Connect calls this too, so without a session it logs nothing.
    if (m_pConnection)
        Log("Disconnected from server.");
    m_pConnection.reset();
}

int CSftpClient::MakeDirectory(const std::string& path)
{
    // The result must be checked before m_pConnection is used, which is null when Begin returns
    // false.
    if (!Begin("mkdir " + path))
        return m_nLastError;
    return Finish(m_pConnection->Command("mkdir " + QuotedPath(path), false), "creating " + path);
}

int CSftpClient::RemoveDirectory(const std::string& path)
{
    if (!Begin("rmdir " + path))
        return m_nLastError;
    return Finish(m_pConnection->Command("rmdir " + QuotedPath(path), false), "removing " + path);
}

int CSftpClient::DeleteFile(const std::string& remotePath)
{
    if (!Begin("rm " + remotePath))
        return m_nLastError;
    return Finish(m_pConnection->Command("rm " + QuotedPath(remotePath), false), "removing " + remotePath);
}

// SFTP version 3 servers refuse to rename over an existing file; the caller decides what then
// happens to that file (CRemoteFileReplacer), as removing it here could lose it.
int CSftpClient::Rename(const std::string& from, const std::string& to)
{
    if (!Begin("rename " + from + " " + to))
        return m_nLastError;
    // Each path is quoted by itself, so a blank inside a name does not split the command's two
    // arguments.
    CURLcode code = m_pConnection->Commands({"rename " + QuotedPath(from) + " " + QuotedPath(to)});
    std::string detail = m_pConnection->GetErrorDetail();
    // The server's own answer is kept in the message here. A dropped session can end with the same
    // code, so it is told apart first and left to Finish.
    if (code == CURLE_QUOTE_ERROR && !IsDroppedSession(code, detail)) {
        return Fail(uint16_t(code), "The server refused to rename " + from + " to " + to +
                                        (detail.empty() ? "." : ": " + detail));
    }
    return Finish(code, "renaming " + from + " to " + to);
}

int CSftpClient::ListFolder(const std::string& folder, std::vector<SEntry>& entries)
{
    // Cleared before Begin, so the caller gets no old entries from any failure, a missing
    // connection included.
    entries.clear();
    if (!Begin("list " + folder))
        return m_nLastError;
    std::string listing;
    CURLcode code = m_pConnection->ListFolder(folder, listing);
    // Tested before the general failure so that the message can name the limit. The shift turns
    // bytes into MiB: 8388608 >> 20 is 8.
    if (code == CURLE_FILESIZE_EXCEEDED)
        return Fail(ErrorTooLarge, "The server's listing of " + folder + " is longer than " +
                                       std::to_string(CCurlConnection::kMaxListingBytes >> 20) +
                                       " MiB; it was not read.");
    if (code != CURLE_OK)
        return Finish(code, "listing " + folder);
    entries = ParseLongListing(listing);
    return Finish(code, "listing " + folder);
}

int CSftpClient::GetText(const std::string& remotePath, std::string& content)
{
    content.clear();
    if (!Begin("get " + remotePath))
        return m_nLastError;
    bool tooLarge = false;
    // Taking 0 bytes of a block stops the transfer. Both a cancel and an oversized file do so, and
    // only tooLarge tells them apart afterwards.
    CURLcode code = m_pConnection->Download(remotePath, [&](const char* data, size_t length) -> size_t {
        if (m_bAbort || IsCancelled(m_pCancelFlag))
            return 0;
        // Tested before appending, so content never grows beyond the limit: 268435456 bytes are
        // accepted, one more is refused. This also keeps the count within the 32 bits of the
        // progress event.
        if (content.size() + length > kMaxTextBytes) {
            tooLarge = true;
            return 0;
        }
        content.append(data, length);
        // A download size below zero is passed on as a total of 0.
        if (m_progressEvent)
            m_progressEvent(uint32_t(content.size()), uint32_t(std::max<int64_t>(m_pConnection->GetDownloadSize(), 0)));
        return length;
    });
    // tooLarge decides first, since code only tells that the transfer was stopped from this side.
    int result = tooLarge ? Fail(ErrorTooLarge, "The file " + remotePath + " is too large.")
                          : Finish(code, "fetching " + remotePath);
    // A partly fetched text is dropped, so that content is filled only when the call succeeded.
    if (result != ErrorNone)
        content.clear();
    return result;
}

int CSftpClient::PutFile(const std::string& localPath, const std::string& remotePath)
{
    if (!Begin("put " + localPath + " to " + remotePath))
        return m_nLastError;
    CLocalReadFile local(localPath);
    if (local.GetError() != 0)
        return Fail(ErrorLocalFile,
                    "Cannot open " + DisplayPath(localPath) + ": " + SystemErrorText(local.GetError()));
    int readError = 0;
    // The block callback runs inside Upload, so it may refer to the locals here. A read of 0 bytes
    // marks the end of the file and ends the upload.
    int result = Upload(remotePath, local.GetSize(), [&](char* buffer, size_t length) -> size_t {
        ssize_t n = local.Read(buffer, length);
        if (n >= 0)
            return size_t(n);
        // errno is kept at once, because later calls may change it before the message is made.
        readError = errno;
        return CURL_READFUNC_ABORT;
    });
    // Upload has by then recorded the aborted transfer as canceled; this second Fail replaces that
    // with the local read error.
    if (readError != 0)
        return Fail(ErrorLocalFile, "Error reading " + DisplayPath(localPath) + ": " + SystemErrorText(readError));
    return result;
}

int CSftpClient::PutText(const std::string& text, const std::string& remotePath)
{
    if (!Begin("put text to " + remotePath))
        return m_nLastError;
    // Lives across the blocks: 10 bytes with a buffer of 4 go out as 4, 4 and 2, and the next call
    // returns 0, which ends the upload.
    size_t position = 0;
    return Upload(remotePath, text.size(), [&](char* buffer, size_t length) -> size_t {
        size_t block = std::min(length, text.size() - position);
        std::copy_n(text.data() + position, block, buffer);
        position += block;
        return block;
    });
}

// Shared by PutFile and PutText, which differ only in where read gets its bytes; the cancel check
// and the progress are added here. The caller must have passed Begin.
int CSftpClient::Upload(const std::string& remotePath, uint64_t total,
                        const std::function<size_t(char*, size_t)>& read)
{
    uint64_t done = 0;
    CURLcode code = m_pConnection->Upload(remotePath, [&](char* buffer, size_t length) -> size_t {
        if (m_bAbort || IsCancelled(m_pCancelFlag))
            return CURL_READFUNC_ABORT;
        size_t n = read(buffer, length);
        // The abort mark is a large number and not a byte count, so it must not be added to done.
        if (n == CURL_READFUNC_ABORT)
            return n;
        // Counts the bytes handed to libcurl, which can be ahead of what the server has received.
        done += n;
        if (n > 0 && m_progressEvent)
            m_progressEvent(uint32_t(done), uint32_t(total));
        return n;
    });
    return Finish(code, "sending " + remotePath);
}

bool CSftpClient::Begin(const std::string& what)
{
    // An Abort left from an earlier call must not stop this one. The caller's cancel flag is not
    // touched and still counts.
    m_bAbort = false;
    if (!m_pConnection) {
        Fail(ErrorNotConnected, "Not connected.");
        return false;
    }
    Log(what);
    return true;
}

// Turns libcurl's result into the stored error. The order matters: a host key verdict comes before
// a cancel, and a cancel before the description of the code.
int CSftpClient::Finish(CURLcode code, const std::string& what)
{
    if (code == CURLE_OK) {
        m_nLastError = ErrorNone;
        m_strLastErrorText.clear();
        return ErrorNone;
    }
    // For a refused key libcurl's code says little, so the finding stored by OnHostKey or a probe
    // is reported in its place.
    if (m_nHostKeyProblem != ErrorNone)
        return Fail(m_nHostKeyProblem, m_strHostKeyText);
    // The flags are asked as well as the code, because a download stopped from its block callback
    // ends with a write error and not with this code.
    if (code == CURLE_ABORTED_BY_CALLBACK || m_bAbort || IsCancelled(m_pCancelFlag))
        return Fail(CURLE_ABORTED_BY_CALLBACK, "The operation was canceled.");
    int result = Fail(uint16_t(code), DescribeFailure(code, what));
    Log(what + " failed: " + m_strLastErrorText);
    return result;
}

// Returns the code so that a caller can record the error and leave in one statement. It writes no
// log line.
int CSftpClient::Fail(uint16_t code, const std::string& text)
{
    m_nLastError = code;
    m_strLastErrorText = text;
    return code;
}

std::string CSftpClient::Where() const
{
    return CRemoteUrl::Base("sftp", m_strHostname, m_nPort);
}

std::string CSftpClient::DescribeFailure(CURLcode code, const std::string& what) const
{
    // Answered here because the message names the host alone, while the static overload is given
    // only the address from Where. During Connect m_pConnection is still null, so the detail is
    // then empty.
    if (code == CURLE_COULDNT_RESOLVE_HOST)
        return "The server name " + m_strHostname + " could not be resolved.";
    return DescribeFailure(code, what, Where(), m_pConnection ? m_pConnection->GetErrorDetail() : std::string());
}

namespace {
// libssh2's words for a failure that carries no SFTP status of the server's.
constexpr const char* kNoStatusText = "Unknown error in libssh2";
} // namespace

// A command's failure carries the server's SFTP status in its detail; a failure of the session
// beneath it (socket closed, send or receive failed) leaves libssh2 with no status to name.
bool CSftpClient::IsDroppedSession(CURLcode code, const std::string& detail)
{
    switch (code) {
    case CURLE_SSH:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return true;
    case CURLE_QUOTE_ERROR:
        // A refused command and a lost session share this code. A detail of "Permission denied" is
        // the server's answer; one with "Unknown error in libssh2" means the session is gone.
        return detail.find(kNoStatusText) != std::string::npos;
    default:
        return false;
    }
}

std::string CSftpClient::DescribeFailure(CURLcode code, const std::string& what, const std::string& where,
                                         const std::string& detail)
{
    // For a quote error the detail holds only the words that say no status came, so it is left out
    // of the message.
    if (IsDroppedSession(code, detail))
        return "The connection to " + where + " was dropped while " + what + ": the server closed the connection." +
               (detail.empty() || code == CURLE_QUOTE_ERROR ? "" : " (" + detail + ")");
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return "Login to " + where + " failed: the user name or the password was not accepted.";
    case CURLE_COULDNT_CONNECT:
        return "A connection with " + where + " could not be established.";
    case CURLE_OPERATION_TIMEDOUT:
        return "The operation timed out.";
    default:
        break;
    }
    // The connection's own detail is more exact than libcurl's general words for the code, which
    // serve only when there is none.
    return detail.empty() ? std::string(curl_easy_strerror(code)) : detail;
}

// Writes a path as libcurl's quoted commands read it, with a backslash before each quote and
// backslash: /a "b" becomes "/a \"b\"".
std::string CSftpClient::QuotedPath(const std::string& path) const
{
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

void CSftpClient::OnConnectionStatus(ETransferStatus status)
{
    if (status == ETransferStatus::Connecting)
        Log("Connecting to server.");
}

bool CSftpClient::ShouldAbort()
{
    // A true answer is kept in m_bAbort, so the poll is not asked again during this call and
    // Finish can see that it was canceled.
    if (!m_bAbort && m_cancelPoll && m_cancelPoll())
        m_bAbort = true;
    return m_bAbort || IsCancelled(m_pCancelFlag);
}

// Called during the handshake; the return value decides whether the login may go on. Only a
// readable key that is neither a match nor a mismatch reaches the approval callback, so a user
// cannot approve a changed key there.
int CSftpClient::OnHostKey(const curl_khkey& found, curl_khmatch match)
{
    SHostKey key;
    key.host = m_strHostname;
    key.port = m_nPort;
    key.blob = KeyBlob(found);
    key.type = SHostKey::TypeOfBlob(key.blob);
    // A probe only takes note of the key and always refuses it, so it never reaches the login and
    // leaves m_bKeySeen and the host key problem as they were.
    if (m_bProbing) {
        m_probedKey = key;
        return CURLKHSTAT_REJECT;
    }
    m_bKeySeen = true;
    if (match == CURLKHMATCH_OK)
        return CURLKHSTAT_FINE;
    // Without a type the key can be neither described nor recorded, so it is refused before anyone
    // is asked.
    if (key.type.empty()) {
        m_nHostKeyProblem = ErrorHostKeyUnknown;
        m_strHostKeyText = "The host key of " + key.HostPattern() + " could not be read.";
        return CURLKHSTAT_REJECT;
    }
    if (match == CURLKHMATCH_MISMATCH) {
        std::vector<std::string> recorded = CKnownHosts(m_strKnownHostsFile).RecordedTypes(key.HostPattern());
        // With only ssh-rsa recorded, a shown ssh-ed25519 key is a change of type; another ssh-rsa
        // key is a plain change. The test for an empty list also keeps recorded.front() below from
        // being called on one.
        bool typeChanged = !recorded.empty() &&
                           std::find(recorded.begin(), recorded.end(), key.type) == recorded.end();
        m_nHostKeyProblem = ErrorHostKeyChanged;
        m_strHostKeyText =
            (typeChanged ? "The host key type of " + key.HostPattern() + " has changed from " + recorded.front() +
                               " to " + key.type
                         : "The host key of " + key.HostPattern() + " has changed") +
            ": the server now shows the " + KeyDescription(key) + ", which does not match the key recorded in " +
            m_strKnownHostsFile + ". If the server's key was replaced on purpose, replace the line of " +
            key.HostPattern() + " in that file with this line:\r\n" + key.KnownHostsLine();
        Log(m_strHostKeyText);
        return CURLKHSTAT_REJECT;
    }
    // A missing callback counts as a refusal, so an unattended run cannot accept an unknown key.
    if (!m_hostKeyApproval || !m_hostKeyApproval(key)) {
        m_nHostKeyProblem = ErrorHostKeyUnknown;
        m_strHostKeyText = "The host key of " + key.HostPattern() + " (" + KeyDescription(key) +
                           ") is not in the known-hosts file " + m_strKnownHostsFile +
                           ". If this is the server's key, add this line to that file (or test the upload "
                           "location and accept the key):\r\n" + key.KnownHostsLine();
        Log(m_strHostKeyText);
        return CURLKHSTAT_REJECT;
    }
    std::string error;
    // A file that cannot be written does not undo the approval; the session goes on and the log
    // gives the reason.
    if (CKnownHosts(m_strKnownHostsFile).Add(key, &error))
        Log("Accepted the " + KeyDescription(key) + " of " + key.HostPattern() + " and added it to " +
            m_strKnownHostsFile);
    else
        Log("Accepted the " + KeyDescription(key) + " of " + key.HostPattern() + " for this session only: " + error);
    // This value accepts the key without having libcurl write the file as well, as Add has already
    // taken care of that.
    return CURLKHSTAT_FINE;
}

std::string CSftpClient::KeyDescription(const SHostKey& key) const
{
    return key.type + " key " + key.Sha256Fingerprint() + " (" + key.Fingerprint() + ")";
}

// libcurl offers the server only the key types the known-hosts file records for it, so a server
// whose key type changed fails the handshake without showing its key. A second handshake that
// trusts nothing shows the key, which is then refused and described.
void CSftpClient::ProbeChangedKeyType()
{
    // Carries only host and port, enough for HostPattern to form the name under which the file
    // lists the server.
    SHostKey pattern;
    pattern.host = m_strHostname;
    pattern.port = m_nPort;
    std::vector<std::string> recorded = CKnownHosts(m_strKnownHostsFile).RecordedTypes(pattern.HostPattern());
    // With no recorded type there was nothing to narrow libcurl's offer, so this cause is ruled
    // out.
    if (recorded.empty())
        return;
    SCurlConnectionSettings settings;
    settings.scheme = "sftp";
    settings.host = m_strHostname;
    settings.port = m_nPort;
    settings.user = m_strLogin;
    settings.timeoutSeconds = m_nTimeout;
    // Reads as an empty known-hosts file, so no recorded type limits the offer. No password is set
    // either, as the probe ends before the login.
    settings.knownHostsFile = "/dev/null";
    // Makes OnHostKey store the key instead of judging it. The old probed key is cleared so that a
    // probe that shows none is not mistaken for one that did.
    m_bProbing = true;
    m_probedKey = SHostKey();
    {
        CCurlConnection probe(settings, this);
        // The result is ignored: the probe is meant to fail at the refused key, and only
        // m_probedKey counts.
        if (probe.IsValid())
            probe.Connect();
    }
    m_bProbing = false;
    // A recorded type, or no key at all, means the handshake failed for another reason; the
    // problem stays unset and Connect goes on to its next probe.
    if (m_probedKey.type.empty() ||
        std::find(recorded.begin(), recorded.end(), m_probedKey.type) != recorded.end())
        return;
    m_nHostKeyProblem = ErrorHostKeyChanged;
    m_strHostKeyText = "The host key type of " + pattern.HostPattern() + " has changed: " + m_strKnownHostsFile +
                       " records a " + recorded.front() + " key, the server now shows the " +
                       KeyDescription(m_probedKey) +
                       ". If the server's key was replaced on purpose, replace the line of " + pattern.HostPattern() +
                       " in that file with this line:\r\n" + m_probedKey.KnownHostsLine();
    Log(m_strHostKeyText);
}

// A handshake that fails before the server shows a key may fail on the key's type: a server that
// offers only types the SSH library cannot check (an RSA key without SHA-1 signatures, for one)
// is told apart by the types its first key-exchange message names.
void CSftpClient::ProbeUnusableKeyTypes()
{
    static const char* const kUsable[] = {"ssh-ed25519", "ecdsa-sha2-nistp256", "ecdsa-sha2-nistp384",
                                          "ecdsa-sha2-nistp521", "ssh-rsa", "ssh-dss"};
    // A timeout of 0 leaves the choice to libcurl, but for this probe it would be a deadline
    // already reached, so 10 seconds are used.
    const std::vector<std::string> offered = ProbeSshHostKeyTypes(m_strHostname, m_nPort, m_nTimeout ? m_nTimeout : 10);
    // One usable type is enough to look for the cause elsewhere: rsa-sha2-512 and rsa-sha2-256
    // alone count as unusable, but not with ssh-ed25519 beside them.
    const bool usable = std::any_of(offered.begin(), offered.end(), [](const std::string& type) {
        return std::find(std::begin(kUsable), std::end(kUsable), type) != std::end(kUsable);
    });
    // An empty list also stands for a probe that failed, so nothing can be concluded from it.
    if (offered.empty() || usable)
        return;
    SHostKey pattern;
    pattern.host = m_strHostname;
    pattern.port = m_nPort;
    std::string types;
    for (const std::string& type : offered)
        types += (types.empty() ? "" : ", ") + type;
    m_nHostKeyProblem = ErrorHostKeyUnusable;
    m_strHostKeyText = "The server " + pattern.HostPattern() + " proves its identity only with host key types " +
                       "that this program cannot check: " + types + ". A host key of type ssh-ed25519 or " +
                       "ecdsa-sha2-nistp256 on the server solves this.";
    Log(m_strHostKeyText);
}

void CSftpClient::Log(const std::string& line) const
{
    if (!m_logSink)
        return;
    m_logSink(m_strPassword.empty() ? line : CStringHelper::Replace(line, m_strPassword, "****", true));
}
