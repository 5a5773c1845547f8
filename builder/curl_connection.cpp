/*
 * Runs FTP and SFTP requests one at a time over a single libcurl easy handle. A request method
 * resets the previous request's state, sets its own options, then blocks in Perform. Meanwhile
 * libcurl calls the static callbacks, which find the object through their user pointer, gather the
 * server's replies, move data through m_sink or m_source and report to the owner. The getters read
 * what a request left behind, until the next one resets it. m_strWorkingFolder and m_bBinaryType
 * survive that reset, because they describe the connection and not one request.
 */
#include "builder/curl_connection.h"

#include "builder/remote_url.h"
#include "builder/server_text.h"
#include "foundation/string_helper.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Every FTP reply starts with three digits and a blank or a hyphen.
bool IsReplyStart(const std::string& line)
{
    // The size test comes first so that the four indexes exist; the casts matter because isdigit
    // is undefined for a negative char.
    return line.size() >= 4 && std::isdigit((unsigned char)line[0]) && std::isdigit((unsigned char)line[1]) &&
           std::isdigit((unsigned char)line[2]) && (line[3] == ' ' || line[3] == '-');
}

// A final FTP reply line starts with three digits and a blank ("226 Done"); "226-" goes on.
bool IsFinalReplyLine(const std::string& line)
{
    return line.size() >= 4 && std::isdigit((unsigned char)line[0]) && std::isdigit((unsigned char)line[1]) &&
           std::isdigit((unsigned char)line[2]) && line[3] == ' ';
}

std::string WithoutLineEnd(std::string text)
{
    // Only the end is stripped, so the line ends inside a multi-line reply stay.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace

// If curl_easy_init fails, the object exists without a handle and without options; check IsValid
// before any request.
CCurlConnection::CCurlConnection(const SCurlConnectionSettings& settings, ICurlConnectionEvents* events)
    : m_settings(settings), m_pEvents(events), m_curl(curl_easy_init())
{
    if (m_curl)
        SetCommonOptions();
}

CCurlConnection::~CCurlConnection()
{
    // Cleanup says goodbye to the server (FTP QUIT) and closes the sockets through our callback.
    if (m_curl)
        curl_easy_cleanup(m_curl);
    // The handle keeps plain pointers to these lists, so they are freed after it is gone. The
    // cleanup above still reports closing sockets to m_pEvents, so the owner must outlive this
    // object.
    curl_slist_free_all(m_pQuote);
    curl_slist_free_all(m_pPostQuote);
}

// These options stay on the handle for all its requests. ResetRequest undoes only the ones a
// single request sets.
void CCurlConnection::SetCommonOptions()
{
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes into this member directly and holds "this" for its callbacks, so the object
    // must keep its address while the handle lives.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_szError);
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, m_settings.scheme.c_str());
    curl_easy_setopt(m_curl, CURLOPT_USERAGENT, m_settings.agent.c_str());
    curl_easy_setopt(m_curl, CURLOPT_PORT, long(m_settings.port));
    if (!m_settings.proxy.empty())
        curl_easy_setopt(m_curl, CURLOPT_PROXY, m_settings.proxy.c_str());
    // SFTP gets its user name and password even when they are empty; FTP without a user name is
    // left to libcurl's anonymous login.
    if (!m_settings.user.empty() || m_settings.scheme == "sftp") {
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_settings.user.c_str());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_settings.password.c_str());
    }
    SetTimeouts();

    // Progress calls are off by default in libcurl; without this line ShouldAbort would not be
    // polled and a request could not be cancelled.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &CCurlConnection::ProgressCallback);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &CCurlConnection::HeaderCallback);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CCurlConnection::WriteCallback);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &CCurlConnection::ReadCallback);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_RESOLVER_START_FUNCTION, &CCurlConnection::ResolverStartCallback);
    curl_easy_setopt(m_curl, CURLOPT_RESOLVER_START_DATA, this);
    curl_easy_setopt(m_curl, CURLOPT_OPENSOCKETFUNCTION, &CCurlConnection::OpenSocketCallback);
    curl_easy_setopt(m_curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_CLOSESOCKETFUNCTION, &CCurlConnection::CloseSocketCallback);
    curl_easy_setopt(m_curl, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_PREREQFUNCTION, &CCurlConnection::PrereqCallback);
    curl_easy_setopt(m_curl, CURLOPT_PREREQDATA, this);

    if (m_settings.scheme == "ftp") {
        curl_easy_setopt(m_curl, CURLOPT_BUFFERSIZE, kBlockSize);
        // One CWD with the whole folder path, not one per path part; NoteFolderOf records the
        // folder in the same whole form.
        curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        // Data connections go to the control connection's address, never to one the server names.
        curl_easy_setopt(m_curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        // Active mode: "-" lets libcurl pick the local address that the server connects back to.
        if (!m_settings.passive)
            curl_easy_setopt(m_curl, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, m_settings.ascii ? 1L : 0L);
        // All that follows concerns SSH, so FTP stops here.
        return;
    }
    // Only the password answers for us: no key files of the account running the program, no agent.
    curl_easy_setopt(m_curl, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
    // Host keys are always checked; without a file every key counts as unknown.
    const std::string& knownHosts = m_settings.knownHostsFile.empty() ? std::string("/dev/null")
                                                                      : m_settings.knownHostsFile;
    curl_easy_setopt(m_curl, CURLOPT_SSH_KNOWNHOSTS, knownHosts.c_str());
    curl_easy_setopt(m_curl, CURLOPT_SSH_KEYFUNCTION, &CCurlConnection::KeyCallback);
    curl_easy_setopt(m_curl, CURLOPT_SSH_KEYDATA, this);
}

long CCurlConnection::TimeoutSeconds() const
{
    return m_settings.timeoutSeconds > 0 ? long(m_settings.timeoutSeconds) : kDefaultTimeoutSeconds;
}

// Every step that waits for the server waits at most the time-out, so a silent server costs one
// time-out per request, never libcurl's minutes-long connect default.
void CCurlConnection::SetTimeouts()
{
    long seconds = TimeoutSeconds();
    // Less than 1 byte per second for the whole time-out ends the request: with the default, 30
    // seconds of silence.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, seconds * 1000);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(m_curl, CURLOPT_ACCEPTTIMEOUT_MS, seconds * 1000);
}

CURLcode CCurlConnection::Connect()
{
    ResetRequest();
    LimitRequest();
    // Asks for no body, so the request ends after the login without a transfer.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    return Perform(CommandUrl());
}

CURLcode CCurlConnection::Command(const std::string& command, bool ignoreFailure)
{
    ResetRequest();
    LimitRequest();
    // The "*" tells libcurl to carry on after a refusal, so Perform can return CURLE_OK for a
    // refused command; the caller must then look at the reply code. libcurl does not copy the
    // list, so the member holds it until the next reset.
    m_pQuote = curl_slist_append(nullptr, ((ignoreFailure ? "*" : "") + command).c_str());
    if (!m_pQuote)
        return CURLE_OUT_OF_MEMORY;
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, m_pQuote);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    return Perform(CommandUrl());
}

CURLcode CCurlConnection::Commands(const std::vector<std::string>& commands)
{
    ResetRequest();
    LimitRequest();
    for (const std::string& command : commands) {
        // A failed append returns null and leaves the old list as it was. Storing the result only
        // after the check keeps that list reachable, so that the next reset or the destructor
        // frees it.
        curl_slist* list = curl_slist_append(m_pQuote, command.c_str());
        if (!list)
            return CURLE_OUT_OF_MEMORY;
        m_pQuote = list;
    }
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, m_pQuote);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    return Perform(CommandUrl());
}

CURLcode CCurlConnection::EnterFolder(const std::string& absoluteFolder)
{
    ResetRequest();
    LimitRequest();
    // Sent after the folder change, so the answer names the new folder; in the QUOTE list PWD
    // would run before the change.
    m_pPostQuote = curl_slist_append(nullptr, "PWD");
    if (!m_pPostQuote)
        return CURLE_OUT_OF_MEMORY;
    curl_easy_setopt(m_curl, CURLOPT_POSTQUOTE, m_pPostQuote);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    // The closing "/" makes libcurl take the last part as a folder: "/a/b" would mean file "b" in
    // "/a", "/a/b/" means the folder itself. An empty path becomes "/".
    const std::string folder = absoluteFolder.empty() || absoluteFolder.back() != '/' ? absoluteFolder + "/"
                                                                                      : absoluteFolder;
    CURLcode code = Perform(UrlOf(folder));
    NoteFolderOf(folder, code);
    return code;
}

CURLcode CCurlConnection::ListFolder(const std::string& absoluteFolder, std::string& listing, bool longForm)
{
    ResetRequest();
    LimitRequest();
    listing.clear();
    if (m_settings.scheme == "ftp" && !longForm)
        curl_easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L);
    std::string folder = absoluteFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    bool tooLong = false;
    // Taking 0 bytes of a block makes libcurl stop with a write error; tooLong tells this case
    // from a real failure. A listing of exactly kMaxListingBytes still passes.
    m_sink = [&listing, &tooLong](const char* data, size_t length) -> size_t {
        if (listing.size() + length > kMaxListingBytes) {
            tooLong = true;
            return 0;
        }
        listing.append(data, length);
        return length;
    };
    CURLcode code = Perform(UrlOf(folder));
    // The sink refers to local variables, so it must not stay behind after this call.
    m_sink = nullptr;
    NoteFolderOf(folder, code);
    m_bBinaryType = false;
    if (tooLong) {
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(listing);
        return CURLE_FILESIZE_EXCEEDED;
    }
    return code;
}

// A quoted SIZE, not libcurl's own, which adds TYPE and REST to every question. Servers refuse
// SIZE in ASCII mode, which a listing leaves behind: TYPE I goes first then.
CURLcode CCurlConnection::QuerySize(const std::string& absolutePath, int64_t& size)
{
    // Stays -1 when the server refuses SIZE. As both commands may fail without ending the series,
    // CURLE_OK does not prove that the file exists.
    size = -1;
    std::vector<std::string> commands;
    if (!m_bBinaryType && !m_settings.ascii)
        commands.push_back("*TYPE I");
    commands.push_back("*SIZE " + absolutePath);
    CURLcode code = Commands(commands);
    if (code != CURLE_OK)
        return code;
    // A 200 reply in this request is taken as the acceptance of TYPE I, and later size queries
    // then skip that command.
    m_bBinaryType = m_bBinaryType || !FindReplyText(200).empty();
    const std::string reply = FindReplyText(213);
    // In "213 1048576" the number starts at index 4, after the code and the blank. Without a digit
    // there, the size stays unknown.
    if (reply.size() > 4 && std::isdigit((unsigned char)reply[4]))
        size = std::strtoll(reply.c_str() + 4, nullptr, 10);
    return CURLE_OK;
}

// Sets no limit on the whole request, since a large file may take long; the low-speed limit still
// ends a stalled one.
CURLcode CCurlConnection::Download(const std::string& absolutePath, DataSink sink, bool sizeFirst)
{
    ResetRequest();
    // For FTP, ignoring the length makes libcurl leave out its own SIZE command.
    curl_easy_setopt(m_curl, CURLOPT_IGNORE_CONTENT_LENGTH, sizeFirst ? 0L : 1L);
    m_sink = std::move(sink);
    CURLcode code = Perform(UrlOf(absolutePath));
    m_sink = nullptr;
    NoteFolderOf(absolutePath, code);
    // After a failure the transfer type in force is uncertain, so it counts as not binary and
    // QuerySize sets it again.
    m_bBinaryType = code == CURLE_OK && !m_settings.ascii;
    return code;
}

CURLcode CCurlConnection::Upload(const std::string& absolutePath, DataSource source)
{
    ResetRequest();
    // No file size is given to libcurl; the upload ends when the source returns 0.
    m_source = std::move(source);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    CURLcode code = Perform(UrlOf(absolutePath));
    m_source = nullptr;
    NoteFolderOf(absolutePath, code);
    m_bBinaryType = code == CURLE_OK && !m_settings.ascii;
    return code;
}

bool CCurlConnection::IsAlive() const
{
    // libcurl reports CURL_SOCKET_BAD when the last connection is no longer usable, so both the
    // call and the socket are checked.
    curl_socket_t socket = CURL_SOCKET_BAD;
    return curl_easy_getinfo(m_curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD;
}

int64_t CCurlConnection::GetDownloadSize() const
{
    curl_off_t length = -1;
    if (curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    return length;
}

std::string CCurlConnection::GetEntryPath() const
{
    // The text belongs to libcurl, so it is returned as a copy; the pointer is null when no path
    // is known.
    const char* path = nullptr;
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &path) != CURLE_OK || !path)
        return {};
    return path;
}

std::string CCurlConnection::FindReplyText(int code) const
{
    // Replies from the login are not in this list, so a search for 257 in EnterFolder cannot find
    // the login's own PWD answer.
    for (const auto& reply : m_replies)
        if (reply.first == code)
            return reply.second;
    return {};
}

std::string CCurlConnection::GetErrorDetail() const
{
    // Masks before escaping, because an escaped password would no longer match the stored one.
    return ServerText(MaskSecret(WithoutLineEnd(m_szError)));
}

std::string CCurlConnection::MaskSecret(std::string text) const
{
    if (!m_settings.password.empty())
        CStringHelper::ReplaceInPlace(text, m_settings.password, "****", true);
    return text;
}

// A request that moves no file data (log-in, commands, listings) gets a limit on the whole, as
// libcurl watches no speed while it waits for an SSH command's answer.
void CCurlConnection::LimitRequest()
{
    // Twice the step time-out, 60000 ms with the default. ResetRequest sets this limit to 0, so
    // LimitRequest must come after it.
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, 2 * TimeoutSeconds() * 1000);
}

// Must come before a request sets its options: they persist on the handle, and a leftover NOBODY
// or QUOTE would change the next request.
void CCurlConnection::ResetRequest()
{
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(m_curl, CURLOPT_IGNORE_CONTENT_LENGTH, 0L);
    // The handle lets go of both lists before they are freed below; otherwise it would keep
    // dangling pointers.
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(m_pQuote);
    m_pQuote = nullptr;
    curl_slist_free_all(m_pPostQuote);
    m_pPostQuote = nullptr;
    m_szError[0] = 0;
    m_bOpened = false;
    m_bResolving = false;
    m_bConnecting = false;
    m_bAfterLogin = false;
    m_nReplyCode = 0;
    m_strReplyText.clear();
    // 0 means no reply yet; HeaderCallback relies on it to recognise the first one.
    m_nFirstReplyCode = 0;
    m_strFirstReplyText.clear();
    m_replies.clear();
    // Drops the rest of a reply that was cut off, so it cannot run into the first reply of the
    // next request.
    m_strPartialReply.clear();
    m_nContentLength = -1;
}

std::string CCurlConnection::UrlOf(const std::string& absolutePath) const
{
    std::string base = CRemoteUrl::Base(m_settings.scheme, m_settings.host, m_settings.port);
    // An FTP URL's path is relative to the login folder unless it starts with a second "/".
    std::string prefix = m_settings.scheme == "ftp" ? "/" : "";
    // For "/a/b", FTP gets "//a/b" after the base and SFTP "/a/b". A path without a leading "/"
    // gets one, so "a" is treated as "/a".
    if (absolutePath.empty() || absolutePath.front() != '/')
        prefix += "/";
    return base + prefix + CRemoteUrl::EscapePath(absolutePath);
}

std::string CCurlConnection::CommandUrl() const
{
    // SFTP commands carry full paths and depend on no current folder, so the root serves as
    // address.
    if (m_settings.scheme != "ftp")
        return UrlOf("/");
    // With no folder noted, the bare "/" stands for the login folder in an FTP URL.
    if (m_strWorkingFolder.empty())
        return CRemoteUrl::Base(m_settings.scheme, m_settings.host, m_settings.port) + "/";
    return UrlOf(m_strWorkingFolder);
}

void CCurlConnection::NoteFolderOf(const std::string& absolutePath, CURLcode code)
{
    if (m_settings.scheme != "ftp")
        return;
    // After a failure or a closed connection the current folder is uncertain; clearing it sends
    // CommandUrl back to the login folder.
    if (code != CURLE_OK || !IsAlive()) {
        m_strWorkingFolder.clear();
        return;
    }
    // Keeps all up to the last "/": "/a/b.txt" gives "/a/", and "/a/b/" stays whole. Without a
    // "/", rfind's npos plus 1 wraps to 0 and the result is empty.
    m_strWorkingFolder = absolutePath.substr(0, absolutePath.rfind('/') + 1);
}

CURLcode CCurlConnection::Perform(const std::string& url)
{
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    // Blocks until the request ends; the callbacks run inside this call.
    return curl_easy_perform(m_curl);
}

void CCurlConnection::Emit(ETransferStatus status)
{
    if (m_pEvents)
        m_pEvents->OnConnectionStatus(status);
}

size_t CCurlConnection::HeaderCallback(char* data, size_t size, size_t count, void* self)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    // The data has no terminating zero, so its length is passed along. Returning anything but size
    // * count would make libcurl end the request.
    std::string line(data, size * count);
    // Outside a reply, libcurl describes a file it was only asked about in header lines.
    static const std::string kLength = "Content-Length: ";
    if (connection->m_strPartialReply.empty() && line.compare(0, kLength.size(), kLength) == 0) {
        connection->m_nContentLength = std::strtoll(line.c_str() + kLength.size(), nullptr, 10);
        return size * count;
    }
    // Outside a reply, a line that does not look like one is dropped. Once a reply has begun, its
    // lines are kept whatever they hold.
    if (connection->m_strPartialReply.empty() && !IsReplyStart(line))
        return size * count;
    connection->m_strPartialReply += line;
    // "230-Welcome", "Hello", "230 Done" are gathered into one text, which is stored when the last
    // line arrives.
    if (!IsFinalReplyLine(line))
        return size * count;
    int code = std::stoi(line.substr(0, 3));
    // Masking the joined text before it is stored means that the reply getters hand out masked
    // text.
    std::string text = connection->MaskSecret(WithoutLineEnd(connection->m_strPartialReply));
    connection->m_strPartialReply.clear();
    connection->m_nReplyCode = code;
    connection->m_strReplyText = text;
    // Login replies update the last reply but stay out of the list and the first reply, so a
    // refused login leaves GetCommandReplyCode at 0.
    if (connection->m_bAfterLogin)
        connection->m_replies.emplace_back(code, text);
    if (connection->m_bAfterLogin && connection->m_nFirstReplyCode == 0) {
        connection->m_nFirstReplyCode = code;
        connection->m_strFirstReplyText = text;
    }
    // A preliminary reply to RETR or STOR: the server has opened the file.
    if (code >= 100 && code < 200)
        connection->m_bOpened = true;
    return size * count;
}

size_t CCurlConnection::WriteCallback(char* data, size_t size, size_t count, void* self)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    // SFTP sends no numbered replies, so the first data block is the sign that the file is open.
    connection->m_bOpened = true;
    // Without a sink the bytes are dropped but counted as taken, so the request goes on.
    if (!connection->m_sink)
        return size * count;
    return connection->m_sink(data, size * count);
}

size_t CCurlConnection::ReadCallback(char* buffer, size_t size, size_t count, void* self)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    connection->m_bOpened = true;
    // Without a source, 0 tells libcurl that the upload has reached its end.
    if (!connection->m_source)
        return 0;
    return connection->m_source(buffer, size * count);
}

int CCurlConnection::ProgressCallback(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    return connection->m_pEvents && connection->m_pEvents->ShouldAbort() ? 1 : 0;
}

int CCurlConnection::ResolverStartCallback(void*, void*, void* self)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    connection->m_bResolving = true;
    connection->Emit(ETransferStatus::Resolving);
    return 0;
}

curl_socket_t CCurlConnection::OpenSocketCallback(void* self, curlsocktype, curl_sockaddr* address)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    // The first socket opened after a lookup shows that the name was resolved. Clearing the flag
    // keeps a second address tried for the same host from reporting it again.
    if (connection->m_bResolving)
        connection->Emit(ETransferStatus::Resolved);
    connection->m_bResolving = false;
    connection->Emit(ETransferStatus::Connecting);
    connection->m_bConnecting = true;
    // SOCK_CLOEXEC keeps programs started by this process from inheriting the connection.
    int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    return fd < 0 ? CURL_SOCKET_BAD : fd;
}

int CCurlConnection::CloseSocketCallback(void* self, curl_socket_t socket)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    connection->Emit(ETransferStatus::Closing);
    // With this callback set, libcurl leaves closing to us; without this call the descriptor would
    // leak.
    int rc = ::close(socket);
    connection->Emit(ETransferStatus::Closed);
    return rc;
}

int CCurlConnection::PrereqCallback(void* self, char*, char*, int, int)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    // Reached once the login is done, on a new or a reused connection.
    connection->m_bAfterLogin = true;
    // A reused connection opened no socket in this request, so it reports no Connected.
    if (connection->m_bConnecting)
        connection->Emit(ETransferStatus::Connected);
    connection->m_bConnecting = false;
    return CURL_PREREQFUNC_OK;
}

int CCurlConnection::KeyCallback(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match,
                                 void* self)
{
    auto* connection = static_cast<CCurlConnection*>(self);
    // With no key to show or no owner to ask, the answer is a refusal, and the connection fails.
    if (!found || !connection->m_pEvents)
        return CURLKHSTAT_REJECT;
    return connection->m_pEvents->OnHostKey(*found, match);
}
