/*
 * Carries out single FTP operations over a libcurl connection: transfers, deletes, renames,
 * listings and questions about a file. Each public operation resets the error state, packs its
 * arguments into an SOperation and gives RunOperation a lambda with the work. RunOperation splits
 * the address, opens or reuses the session, checks the folder, runs the work and lets EndSession
 * decide whether the connection stays. The returned Result code is the outcome; the error number,
 * error text and server response hold the details until the next Reset. Folders made or checked
 * and commands refused are remembered in the session and vanish with it.
 */
#include "builder/internet_transfer.h"

#include "builder/curl_connection.h"
#include "builder/internet_error.h"
#include "builder/local_read_file.h"
#include "builder/long_listing.h"
#include "builder/remote_url.h"
#include "builder/reply_lines.h"
#include "builder/server_text.h"
#include "builder/transfer_progress.h"
#include "builder/transfer_session.h"
#include "builder/upload_address.h"
#include "foundation/text_trim.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <new>

namespace {

constexpr char kAgent[] = "Vyxworks";
// The transfer callbacks work in blocks of at most this size, so that progress and cancel requests
// are looked at between blocks even when libcurl hands over more at once.
constexpr size_t kBlockSize = 1024;
// A publish record is a few kilobytes; a server that sends more than this is not answering the
// question asked, and memory is not spent on it.
constexpr size_t kMaxDownloadBytes = 256u * 1024 * 1024;

// The format must hold exactly one conversion, for an unsigned int, as in "Could not open FTP
// file: %u". A result longer than 127 characters is cut off.
std::string FormatCode(const char* format, uint32_t code)
{
    char text[128];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

// The cause numbers of the class library's file errors, which the read-error text has always shown.
int FileErrorCause(int error)
{
    switch (error) {
    case ENOENT:
        return 2;  // file not found
    case EACCES:
    case EPERM:
        return 5;  // access denied
    case EBADF:
        return 6;  // invalid file
    case EIO:
        return 10;  // hard I/O error
    default:
        return 1;  // generic
    }
}

// Slashes inside the text stay: "//a/b/" becomes "a/b". A text of nothing but slashes becomes
// empty.
std::string TrimSlashes(const std::string& text)
{
    size_t first = text.find_first_not_of('/');
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of('/');
    return text.substr(first, last - first + 1);
}

// The root "/" becomes empty, so that a caller can append "/" and a name without doubling the
// slash.
std::string WithoutTrailingSlashes(std::string text)
{
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

// Cuts a leading copy of the login folder (base, without trailing "/") off a path, as whole
// folder names only: "/pub/a" loses "/pub", "/public/a" keeps it.
std::string BelowLoginFolder(std::string text, const std::string& base)
{
    // Comparing with base plus "/" keeps the cut to whole names. The rest keeps its leading slash,
    // so "/pub/a" below "/pub" leaves "/a". An empty base, which stands for a login at the root,
    // cuts nothing.
    if (!base.empty() && (text == base || text.compare(0, base.size() + 1, base + "/") == 0))
        text.erase(0, base.size());
    return text;
}

// True when a FEAT reply lists the feature among its lines (" UTF8", " HASH SHA-256*;MD5"), any
// letter case.
bool FeatureReplyLists(const std::string& reply, const std::string& wanted)
{
    for (const std::string_view line : ReplyLines(reply)) {
        size_t first = line.find_first_not_of(" \t");
        size_t last = line.find_last_not_of(" \t");
        // The test for a blank line comes first, so line[0] is not read from an empty line. Lines
        // without a leading blank, such as "211-Features:" and "211 End", frame the list and are
        // no features.
        if (first == std::string::npos || line[0] != ' ')
            continue;
        std::string feature(line.substr(first, last - first + 1));
        // Parameters are dropped, so "HASH SHA-256*;MD5" is compared as "HASH". The wanted name
        // must be given in capitals, as the line's own is raised to them.
        feature = feature.substr(0, feature.find(' '));
        std::transform(feature.begin(), feature.end(), feature.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        if (feature == wanted)
            return true;
    }
    return false;
}

// The size fact of an MLST reply ("250-Listing ...", " type=file;size=2048;modify=...; /a/b",
// "250 End"); -1 without one.
int64_t MlstSize(const std::string& reply)
{
    std::string lower = reply;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // A hit counts only at the start of a fact and before a digit, so "maxsize=10" is passed over
    // and the search goes on. In "type=file;size=2048;" the character before the hit is ";" and
    // the number starts five places on, giving 2048.
    for (size_t at = lower.find("size="); at != std::string::npos; at = lower.find("size=", at + 1)) {
        const bool factStart = at > 0 && (lower[at - 1] == ' ' || lower[at - 1] == ';');
        if (factStart && at + 5 < lower.size() && std::isdigit((unsigned char)lower[at + 5]))
            return std::strtoll(lower.c_str() + at + 5, nullptr, 10);
    }
    return -1;
}

// The name an MLST reply gives its file: the path after the facts of its one line that starts
// with a blank, without its folders; empty without one.
std::string MlstName(const std::string& reply)
{
    for (const std::string_view line : ReplyLines(reply)) {
        // The facts hold no blank, so the first blank after the leading one ends them and later
        // ones belong to the path. The line " size=2048; /a/b c" gives the path "/a/b c" and the
        // name "b c".
        const size_t facts = line.size() > 1 && line[0] == ' ' ? line.find(' ', 1) : std::string::npos;
        if (facts == std::string::npos)
            continue;
        const std::string path(line.substr(facts + 1));
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return {};
}

// The one file a STAT reply lists in the long form of "ls -l": its name without folders and its
// size; both left as they are when the reply lists none or more than one.
void StatEntry(const std::string& reply, std::string& name, int64_t& size)
{
    const std::vector<SListedFile> files = ParseLongListing(reply);
    if (files.size() != 1)
        return;
    const size_t slash = files.front().name.rfind('/');
    name = slash == std::string::npos ? files.front().name : files.front().name.substr(slash + 1);
    size = int64_t(files.front().size);
}

} // namespace

// The arguments of one operation. The strings are held by reference, so the object must not
// outlive the call that builds it; RunOperation finishes its work before it returns. Callers fill
// the members by position, so their order matters.
struct CInternetTransfer::SOperation {
    uint32_t context;
    const std::string& url;
    const std::string& user;
    const std::string& password;
    const std::string& proxy;
    unsigned port;
    uint32_t timeout;
    bool ascii;
    bool passive;
    bool wholePath;  // the path names a folder, not a file
};

CInternetTransfer::CInternetTransfer() = default;

// The session holds a pointer back to this object, so it is closed while the object is still
// whole.
CInternetTransfer::~CInternetTransfer()
{
    CloseConnection();
}

// Switching this off closes a kept connection at once instead of waiting for the next operation to
// end.
void CInternetTransfer::KeepConnection(bool keep)
{
    m_bKeepConnection = keep;
    if (!keep)
        CloseConnection();
}

void CInternetTransfer::CloseConnection()
{
    if (!m_pSession)
        return;
    // Callbacks stay on while the connection closes and go off before the session is destroyed.
    // The key goes too, as it describes the session just removed.
    m_pSession->CloseConnection();
    m_pSession->SetStatusCallbackEnabled(false);
    m_pSession.reset();
    m_strSessionKey.clear();
}

// Shows nothing and answers true, which ReportSessionStatus takes as leave to go on.
bool CInternetTransfer::OnProgress(uint32_t, uint32_t, double, uint32_t, const std::string&, const std::string&)
{
    return true;
}

// Sends a status text through OnProgress with all figures at zero, whereas Report sends figures
// with an empty status text. Either a false answer or m_bCancel makes the session stop.
bool CInternetTransfer::ReportSessionStatus(const std::string& text)
{
    const bool goOn = OnProgress(0, 0, 0.0, 0, "", text);
    return goOn && !m_bCancel;
}

// PollCancel is asked only while no cancel request is known yet.
bool CInternetTransfer::ShouldAbortSession()
{
    return IsCancelRequested() || PollCancel();
}

std::string CInternetTransfer::GetErrorText(uint32_t code)
{
    return InternetErrorText(code);
}

// Chooses the text to show for a failed operation. Rename, folder and delete failures have stored
// a full sentence, so that one is used. For a remote-file or connection failure it is used only
// when the error number is 0 or just repeats the result, which means no transfer error was
// translated. Otherwise the number's text is shown: a connection failure with 12007 reads "The
// server name or address could not be resolved".
std::string CInternetTransfer::DescribeFailure(int result) const
{
    const bool ownCode = m_dwLastError == 0 || m_dwLastError == uint32_t(result);
    const bool ownFailure = result == ResultRename || result == ResultFolder || result == ResultDelete ||
                            ((result == ResultRemoteFile || result == ResultConnection) && ownCode);
    if (ownFailure && !m_strErrorText.empty())
        return ServerText(WithoutTrailingLineBreaks(m_strErrorText));
    std::string text = WithoutTrailingLineBreaks(GetErrorText(m_dwLastError));
    // The general text does not give the server's reason, so its reply is added: "The login
    // request was denied: 530 TLS required".
    if ((m_dwLastError == kInternetErrorExtended || m_dwLastError == kInternetErrorLoginFailure) &&
        !m_strServerResponse.empty())
        text += ": " + WithoutTrailingLineBreaks(m_strServerResponse);
    return ServerText(text);
}

int CInternetTransfer::FtpGetToMemory(const std::string& url, ByteArray* pData, const std::string& user,
                                      const std::string& password, const std::string& proxy, unsigned port,
                                      uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    if (!pData)
        return ResultNoData;
    pData->clear();
    SOperation op{ContextGet, url, user, password, proxy, port, timeout, ascii, passive, false};
    int result = RunOperation(op, [&] {
        std::unique_ptr<CTransferFile> file;
        int r = OpenFtpFile(false, file);
        if (r == ResultDone && !IsCancelRequested())
            r = DownloadToMemory(*file, pData);
        return r;
    });
    // A failed or cancelled download hands back no partial data. Swapping with an empty array also
    // releases the memory, which clear() need not do.
    if (result != ResultDone || IsCancelRequested())
        ByteArray().swap(*pData);
    return result;
}

int CInternetTransfer::FtpPutFile(const std::string& url, const std::string& localPath, const std::string& user,
                                  const std::string& password, const std::string& proxy, unsigned port,
                                  uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    SOperation op{ContextPutFile, url, user, password, proxy, port, timeout, ascii, passive, false};
    // The remote path is settled before the local file is opened, so a name that cannot be sent is
    // reported first.
    return RunOperation(op, [&] {
        std::unique_ptr<CTransferFile> file;
        int r = OpenFtpFile(true, file);
        return r == ResultDone ? UploadFromFile(*file, localPath) : r;
    });
}

// The blocks are copied straight from pData while the transfer runs, so the caller must leave the
// array unchanged until this returns. An empty array is valid and sends an empty file; null gives
// ResultNoData without a connection.
int CInternetTransfer::FtpPutFromMemory(const std::string& url, const ByteArray* pData, const std::string& user,
                                        const std::string& password, const std::string& proxy, unsigned port,
                                        uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    if (!pData)
        return ResultNoData;
    SOperation op{ContextPutMemory, url, user, password, proxy, port, timeout, ascii, passive, false};
    return RunOperation(op, [&] {
        std::unique_ptr<CTransferFile> file;
        int r = OpenFtpFile(true, file);
        return r == ResultDone ? UploadFromMemory(*file, pData) : r;
    });
}

int CInternetTransfer::FtpDeleteFile(const std::string& url, const std::string& user, const std::string& password,
                                     const std::string& proxy, unsigned port, uint32_t timeout, bool ascii,
                                     bool passive)
{
    Reset();
    SOperation op{ContextDelete, url, user, password, proxy, port, timeout, ascii, passive, false};
    return RunOperation(op, [&] { return DeleteRemoteFile(); });
}

int CInternetTransfer::FtpRemoveFolder(const std::string& url, const std::string& user,
                                       const std::string& password, const std::string& proxy, unsigned port,
                                       uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    // The last argument makes the whole path the folder; otherwise its last name would be split
    // off as a file name.
    SOperation op{ContextRemoveFolder, url, user, password, proxy, port, timeout, ascii, passive, true};
    return RunOperation(op, [&] { return RemoveRemoteFolder(); });
}

int CInternetTransfer::FtpRenameFile(const std::string& url, const std::string& newName, const std::string& user,
                                     const std::string& password, const std::string& proxy, unsigned port,
                                     uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    SOperation op{ContextRename, url, user, password, proxy, port, timeout, ascii, passive, false};
    return RunOperation(op, [&] { return RenameRemoteFile(newName); });
}

int CInternetTransfer::FtpGetFileSize(const std::string& url, int64_t& size, const std::string& user,
                                      const std::string& password, const std::string& proxy, unsigned port,
                                      uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    // Set before anything can fail. ResultDone with -1 means the size is unknown, which differs
    // from an empty file's 0.
    size = -1;
    SOperation op{ContextSizeLookup, url, user, password, proxy, port, timeout, ascii, passive, false};
    return RunFileQuery(op, [&](const std::string& path) {
        return QueryFileSize(path, size);
    });
}

// Gets name and size with one command, MLST where FEAT lists it and STAT otherwise. ResultDone
// with an empty name means that the server gave no usable description, which is not counted as a
// failure.
int CInternetTransfer::FtpDescribeFile(const std::string& url, std::string& name, int64_t& size,
                                       const std::string& user, const std::string& password,
                                       const std::string& proxy, unsigned port, uint32_t timeout, bool ascii,
                                       bool passive)
{
    Reset();
    name.clear();
    size = -1;
    SOperation op{ContextSizeLookup, url, user, password, proxy, port, timeout, ascii, passive, false};
    return RunFileQuery(op, [&](const std::string& path) {
        const std::string command = FeatureReplyLists(m_strFeatures, "MLST") ? "MLST " : "STAT ";
        // This server has already rejected STAT on the current connection, so the round trip is
        // saved and the file stays undescribed.
        if (command == "STAT " && m_pSession->m_bStatRefused)
            return int(ResultDone);
        CCurlConnection* connection = m_pSession->GetConnection();
        // CURLE_OK says only that the exchange worked; whether the server agreed has to be read
        // from the reply code.
        CURLcode code = connection->Command(command + path, true);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            return int(ResultCancelled);
        if (code != CURLE_OK) {
            SetErrorFromCurl(code, "Could not open FTP file: %u");
            return int(ResultRemoteFile);
        }
        const int reply = connection->GetCommandReplyCode();
        const std::string& text = connection->GetCommandReplyText();
        if (command == "MLST " && reply == 250) {
            name = MlstName(text);
            size = MlstSize(text);
        } else if (command == "STAT " && reply >= 211 && reply <= 213) {
            StatEntry(text, name, size);
        }
        // 500 to 504: the server does not know the command or its argument; it is not asked again.
        if (command == "STAT " && reply >= 500 && reply <= 504)
            m_pSession->m_bStatRefused = true;
        Log(command + path + ": " + (name.empty() ? std::string("not described") : name + ", " +
                                     (size < 0 ? std::string("no size") : std::to_string(size))));
        return int(ResultDone);
    });
}

// Asks the server for the file's SHA-256 digest. An empty string with ResultDone means the digest
// is unknown, because HASH is not offered, SHA-256 is refused or the reply has another form; it
// must not be taken for a mismatch.
int CInternetTransfer::FtpGetFileHash(const std::string& url, std::string& sha256, const std::string& user,
                                      const std::string& password, const std::string& proxy, unsigned port,
                                      uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    sha256.clear();
    SOperation op{ContextSizeLookup, url, user, password, proxy, port, timeout, ascii, passive, false};
    return RunFileQuery(op, [&](const std::string& path) {
        if (!FeatureReplyLists(m_strFeatures, "HASH"))
            return int(ResultDone);
        CCurlConnection* connection = m_pSession->GetConnection();
        // The algorithm stays chosen for the whole connection, so it is set once. The flag lives
        // in the session, and a new login therefore chooses again.
        if (!m_pSession->m_bHashChosen &&
            (connection->Command("OPTS HASH SHA-256", true) != CURLE_OK || connection->GetCommandReplyCode() != 200))
            return int(ResultDone);
        m_pSession->m_bHashChosen = true;
        CURLcode code = connection->Command("HASH " + path, true);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            return int(ResultCancelled);
        // "213 SHA-256 0-49 <hexadecimal digest> <name>"
        const std::string reply = connection->GetCommandReplyText();
        Log("HASH " + path + ": " + reply);
        if (connection->GetCommandReplyCode() != 213 || reply.compare(4, 8, "SHA-256 ") != 0)
            return int(ResultDone);
        // In "213 SHA-256 0-49 ab12 f.txt" the byte range starts at 12 and the blank at 16 ends
        // it, so the digest runs from 17 to the next blank. Without a further blank it runs to the
        // end of the reply.
        size_t start = reply.find(' ', 12);
        size_t end = start == std::string::npos ? start : reply.find(' ', start + 1);
        if (start != std::string::npos)
            sha256 = reply.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        // Servers may write the digest in capitals; one spelling lets callers compare it directly.
        std::transform(sha256.begin(), sha256.end(), sha256.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return int(ResultDone);
    });
}

int CInternetTransfer::FtpListFolder(const std::string& url, std::vector<std::string>& names, const std::string& user,
                                     const std::string& password, const std::string& proxy, unsigned port,
                                     uint32_t timeout, bool ascii, bool passive)
{
    Reset();
    names.clear();
    SOperation op{ContextList, url, user, password, proxy, port, timeout, ascii, passive, true};
    return RunOperation(op, [&] {
        // This also creates folders that are missing on the way, so listing a folder that does not
        // exist yet tries to make it first.
        std::string folder = ChangeToRemoteFolder(m_strFolder);
        std::string listing;
        CURLcode code = m_pSession->GetConnection()->ListFolder(folder, listing);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            return int(ResultCancelled);
        if (code == CURLE_FILESIZE_EXCEEDED) {
            // Using the result code as the error number tells DescribeFailure to show the sentence
            // stored below; a translated number would hide it behind a general text.
            m_dwLastError = ResultRemoteFile;
            m_strErrorText = "The server's listing of " + folder + " is longer than " +
                             std::to_string(CCurlConnection::kMaxListingBytes >> 20) + " MiB; it was not read";
            Log(m_strErrorText);
            return int(ResultRemoteFile);
        }
        if (code != CURLE_OK) {
            SetErrorFromCurl(code, "Could not list FTP folder: %u");
            return int(ResultRemoteFile);
        }
        for (std::string_view name : ReplyLines(listing)) {
            // Some servers list paths, not names.
            name.remove_prefix(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
            // "/pub/a.txt" has become "a.txt" by now, while an entry that ends in "/" has become
            // empty and is left out.
            if (!name.empty())
                names.emplace_back(name);
        }
        Log("NLST " + folder + ": " + std::to_string(names.size()) + " names");
        return int(ResultDone);
    });
}

// A question about the operation's one file (its size, its description, its checksum), asked with
// the file's path as commands name it; a file no command can name fails it as a remote-file error.
int CInternetTransfer::RunFileQuery(const SOperation& op, const std::function<int(const std::string&)>& work)
{
    return RunOperation(op, [&] {
        const std::string path = CommandFilePath();
        return path.empty() ? int(ResultRemoteFile) : work(path);
    });
}

// Builds the file's full path on the server and, through ChangeToRemoteFolder, creates missing
// folders on the way. An empty result means that no command may be sent: there is no file name, or
// the path holds a control character, and a line break would end the command early.
std::string CInternetTransfer::CommandFilePath()
{
    const std::string path = ChangeToRemoteFolder(m_strFolder) + m_strFileName;
    return m_strFileName.empty() || CRemoteUrl::HasControlCharacters(path) ? std::string() : path;
}

// Must run at the start of each public operation, since these fields describe one operation alone.
// The session and its key stay, or no connection could be kept from one operation to the next.
void CInternetTransfer::Reset()
{
    m_dwLastError = 0;
    m_strErrorText.clear();
    m_strServerResponse.clear();
    m_dwServerResponseCode = 0;
    m_createdFolders.clear();
}

std::string CInternetTransfer::NormaliseUrl(const std::string& url)
{
    static const std::string kScheme = "ftp://";
    bool hasScheme = url.size() >= kScheme.size() &&
                     std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                                [](char a, char b) { return a == std::tolower((unsigned char)b); });
    return hasScheme ? url : kScheme + url;
}

// The path that all operations share. A step runs only while the earlier ones ended in ResultDone
// and no cancel was requested, but EndSession runs after any accepted path, so that a failed or
// cancelled operation also gets its connection settled.
int CInternetTransfer::RunOperation(const SOperation& op, const std::function<int()>& work)
{
    m_strUrl = NormaliseUrl(op.url);
    std::string path;
    // An address that cannot be split leaves host and path empty; the connection then fails.
    CRemoteUrl::Split(m_strUrl, m_strServer, path);
    std::vector<std::string> names;
    // No spelling of a path may leave the login folder; such a path is refused before any
    // connection is made.
    if (!CRemoteUrl::SplitFolderNames(path, names)) {
        m_dwLastError = ResultRemoteFile;
        m_strRemoteFile = path;
        m_strErrorText = "Could not open destination file: " + path;
        Log(m_strErrorText + " (\"..\" or a control character)");
        return ResultRemoteFile;
    }
    // For the names "a" and "b.txt" the file is "b.txt" and the folder is built from "a". With
    // wholePath both names form the folder and the file name stays empty.
    m_strFileName = op.wholePath || names.empty() ? std::string() : names.back();
    if (!op.wholePath && !names.empty())
        names.pop_back();
    m_strFolder = FolderPathOf(names);
    m_strRemoteFile = op.wholePath ? path : m_strFileName;

    // Starting from ResultDone lets a cancel that came before the session skip all steps and still
    // turn into ResultCancelled below.
    int result = ResultDone;
    if (!IsCancelRequested())
        result = BeginSession(op);
    // Folder removal is left out because the check goes through ChangeToRemoteFolder, which would
    // create the folder about to be removed.
    if (!IsCancelRequested() && result == ResultDone && op.context != ContextRemoveFolder)
        result = CheckRemoteFolder();
    if (!IsCancelRequested() && result == ResultDone)
        result = work();
    // EndSession needs the work's result to decide about the connection, and may turn ResultDone
    // into ResultCancelled.
    result = EndSession(result);
    if (IsCancelRequested() && result == ResultDone)
        result = ResultCancelled;
    // A cancelled operation always names its reason, wherever the cancel was noticed.
    if (result == ResultCancelled && m_dwLastError == 0)
        m_dwLastError = kInternetErrorCancelled;
    // The URL itself may carry a user and password; the log names only the server and the path.
    Log("ftp://" + m_strServer + path + ": result " + std::to_string(result));
    return result;
}

// Joins the settings that shape a connection, so that a difference in one of them, even the
// timeout, leads to a new login. The line breaks keep user "ab" with password "c" apart from "a"
// with "bc". The path and context are left out, as they may change on a kept connection. The key
// holds the password, so it must not be logged.
std::string CInternetTransfer::SessionKey(const SOperation& op, const std::string& server)
{
    return server + '\n' + std::to_string(op.port) + '\n' + op.user + '\n' + op.password + '\n' + op.proxy + '\n' +
           std::to_string(op.timeout) + (op.ascii ? "A" : "I") + (op.passive ? "P" : "-");
}

int CInternetTransfer::BeginSession(const SOperation& op)
{
    const std::string key = SessionKey(op, m_strServer);
    CCurlConnection* kept = m_pSession ? m_pSession->GetConnection() : nullptr;
    // Reuse needs an open connection made with the same settings. The kept session still carries
    // the context of the former operation, so it is given the new one.
    if (kept && key == m_strSessionKey && kept->IsAlive()) {
        m_pSession->SetContext(op.context);
        Log("Connection kept; current folder " + LoginFolder());
        return ResultDone;
    }
    CloseConnection();
    int result = OpenSession(op);
    if (!IsCancelRequested() && result == ResultDone)
        result = OpenFtpConnection(op);
    // The key is stored only after a complete login. CloseConnection has cleared the old one, so a
    // half-opened session cannot match a later operation.
    if (result == ResultDone)
        m_strSessionKey = key;
    return result;
}

// A connection is kept only while it is open and nothing was cancelled; a failure to connect or
// a cancel closes it, and so does any failure after which libcurl closed it.
int CInternetTransfer::EndSession(int result)
{
    // There may be no session, for instance when a cancel came before one was opened or when
    // creating it failed.
    if (!m_pSession)
        return result;
    CCurlConnection* connection = m_pSession->GetConnection();
    const bool keep = m_bKeepConnection && connection && connection->IsAlive() && !m_pSession->m_bCancelled &&
                      result != ResultCancelled && result != ResultConnection && result != ResultSession;
    if (keep)
        return result;
    // The connection is closed before the cancel flag is read, so a cancel noticed during closing
    // still counts. The flag belongs to the session and has to be read before CloseConnection
    // destroys it.
    m_pSession->CloseConnection();
    if (result == ResultDone && m_pSession->m_bCancelled)
        result = ResultCancelled;
    CloseConnection();
    return result;
}

// Creates the session without connecting. Lack of memory is turned into ResultSession, and a
// timeout of 0 leaves the session's own times in place.
int CInternetTransfer::OpenSession(const SOperation& op)
{
    try {
        m_pSession = std::make_unique<CTransferSession>(kAgent, op.context, op.proxy);
    } catch (const std::bad_alloc&) {
        return ResultSession;
    }
    // Set before OpenFtpConnection runs, so that the session knows its owner during the connect.
    m_pSession->m_pOwner = this;
    if (op.timeout != 0)
        m_pSession->SetTimeouts(op.timeout);
    return ResultDone;
}

// Creates the connection, logs in and then asks for the server's features; the order is fixed,
// since FEAT and the login folder need a finished login. The log line names the user but leaves
// out the password.
int CInternetTransfer::OpenFtpConnection(const SOperation& op)
{
    Log("Connecting to " + CRemoteUrl::Base("ftp", m_strServer, op.port) +
        (op.user.empty() ? " anonymously" : " as " + op.user));
    CCurlConnection* connection =
        m_pSession->CreateFtpConnection(m_strServer, op.port, op.user, op.password, op.passive, op.ascii);
    if (!connection) {
        m_dwLastError = ResultConnection;
        m_strErrorText = "Could not create FTP connection";
        return ResultConnection;
    }
    CURLcode code = connection->Connect();
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return ResultCancelled;
    if (code != CURLE_OK) {
        SetErrorFromCurl(code, "Could not create FTP connection: %u");
        return ResultConnection;
    }
    Log("Logged in; current folder " + LoginFolder());
    NegotiateUtf8();
    // NegotiateUtf8 returns nothing, so a cancel during its commands is picked up from the
    // session's flag here.
    return m_pSession->m_bCancelled ? ResultCancelled : ResultDone;
}

// Names go on the control channel as UTF-8, as they are on disk (RFC 2640 makes it the default);
// a server that lists UTF8 among its features is also told so, as some wait for that.
void CInternetTransfer::NegotiateUtf8()
{
    CCurlConnection* connection = m_pSession->GetConnection();
    // Only reply 211 carries a feature list. Anything else leaves m_strFeatures empty, which
    // FeatureReplyLists reads as no feature offered, while QueryFileSize takes it as unknown and
    // tries SIZE all the same. The list from an earlier server is replaced in either case.
    const bool answered = connection->Command("FEAT", true) == CURLE_OK && connection->GetCommandReplyCode() == 211;
    m_strFeatures = answered ? connection->GetCommandReplyText() : std::string();
    const bool listsUtf8 = FeatureReplyLists(m_strFeatures, "UTF8");
    m_bServerListsUtf8 = listsUtf8;
    if (!listsUtf8) {
        Log("FEAT: UTF8 not listed; names are sent as UTF-8");
        return;
    }
    // The answer is just logged: names are sent as UTF-8 whether the server accepts this or not.
    connection->Command("OPTS UTF8 ON", true);
    Log("OPTS UTF8 ON: " + (connection->GetCommandReplyCode() != 0 ? connection->GetCommandReplyText()
                                                                    : connection->GetErrorDetail()));
}

// The folder the server named at login, with "/" as separator. Commands build their absolute paths
// on it. There must be a session with a connection, as neither pointer is tested.
std::string CInternetTransfer::LoginFolder() const
{
    std::string folder = m_pSession->GetConnection()->GetEntryPath();
    // A server that names no current folder is taken to the root.
    if (folder.empty())
        return "/";
    return CRemoteUrl::SlashesFromBackslashes(folder);
}

// Sends no CWD: it creates each folder level below the login folder and returns the absolute path
// with a "/" at the end. With the login folder "/home/u", the folder "/x/y" leads to MKD for
// "/home/u/x" and "/home/u/x/y" and returns "/home/u/x/y/". Calling it again is cheap, because
// CreateRemoteFolder remembers the paths it has handled on this connection.
std::string CInternetTransfer::ChangeToRemoteFolder(const std::string& folder)
{
    std::string base = WithoutTrailingSlashes(LoginFolder());
    std::string text = BelowLoginFolder(folder, base);
    text = TrimSlashes(text);
    if (text.empty())
        return base + "/";
    text += '/';
    // The "/" appended above gives the last folder its turn as well. Parents come before children,
    // since a server usually refuses MKD below a folder that is not there.
    for (size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', slash + 1))
        CreateRemoteFolder(base + "/" + text.substr(0, slash));
    return base + "/" + text;
}

// Folder names pass through the server's idea of their encoding like file names do: the folder
// that CWD reaches must be, byte for byte, the one asked for, as PWD names it. A server whose PWD
// names no folder is not checked; one where CWD fails lets the operation itself fail.
int CInternetTransfer::CheckRemoteFolder()
{
    const std::string asked = WithoutTrailingSlashes(ChangeToRemoteFolder(m_strFolder));
    // An empty path is the root and needs no check. Folders that passed are remembered in the
    // session, so many files for one folder cost a single check per connection.
    if (asked.empty() || CRemoteUrl::HasControlCharacters(asked) || m_pSession->m_checkedFolders.count(asked))
        return ResultDone;
    CCurlConnection* connection = m_pSession->GetConnection();
    CURLcode code = connection->EnterFolder(asked);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return ResultCancelled;
    std::string reply = connection->FindReplyText(257);
    size_t open = reply.find('"');
    if (code != CURLE_OK || open == std::string::npos)
        return ResultDone;
    std::string found;
    // PWD puts the path in quotes and doubles a quote inside it, so the reply 257 "/a""b" stands
    // for /a"b. A single quote ends the path; of a doubled one the first is taken and the second
    // skipped.
    for (size_t i = open + 1; i < reply.size(); ++i) {
        if (reply[i] == '"' && (i + 1 >= reply.size() || reply[i + 1] != '"'))
            break;
        found += reply[i];
        i += reply[i] == '"' ? 1 : 0;
    }
    found = WithoutTrailingSlashes(found);
    if (found == asked) {
        m_pSession->m_checkedFolders.insert(asked);
        return ResultDone;
    }
    // The root loses its only slash above; it is named as the server names it.
    m_strErrorText = "The server's folder is \"" + (found.empty() ? std::string("/") : found) +
                     "\" where the folder \"" + asked + "\" was asked for";
    Log(m_strErrorText);
    // Stopping here keeps the operation's own work from running in a folder other than the one
    // asked for.
    return ResultFolder;
}

// Returns no result, because a folder that is really missing makes the later operation fail by
// itself. The path is remembered before MKD is sent, so a refused folder is not asked for again on
// this connection.
void CInternetTransfer::CreateRemoteFolder(const std::string& path)
{
    if (CRemoteUrl::HasControlCharacters(path)) {
        Log("MKD not sent: the folder name holds a control character");
        return;
    }
    // Made, or found there, earlier on this connection.
    if (!m_pSession->m_madeFolders.insert(path).second)
        return;
    CCurlConnection* connection = m_pSession->GetConnection();
    CURLcode code = connection->Command("MKD " + path, true);
    int reply = connection->GetCommandReplyCode();
    // Refusals are expected: the folder usually exists already.
    if (code == CURLE_OK && reply >= 200 && reply < 300) {
        // Adding at the front puts the deepest folder first: after "/a" and "/a/b" the list reads
        // "/a/b", "/a", the order in which empty folders could be removed again.
        m_createdFolders.push_front(path);
        Log("MKD " + path + ": created");
        return;
    }
    Log("MKD " + path + ": " +
        (reply != 0 ? connection->GetCommandReplyText() : connection->GetErrorDetail()));
}

// Prepares a transfer of the file that RunOperation has split off the address. On ResultRemoteFile
// the pointer is left unset; on ResultCancelled it may hold a file, which the caller must not
// transfer.
int CInternetTransfer::OpenFtpFile(bool write, std::unique_ptr<CTransferFile>& file)
{
    const std::string path = CommandFilePath();
    if (path.empty()) {
        m_dwLastError = ResultRemoteFile;
        m_strErrorText = "Could not open destination file: " + m_strRemoteFile;
        Log(m_strErrorText);
        return ResultRemoteFile;
    }
    // The file is given the session by reference, so it has to be gone before the session is. The
    // callers keep it inside their work lambda, which ends before EndSession runs.
    file = std::make_unique<CTransferFile>(*m_pSession, path, write);
    Log((write ? "STOR " : "RETR ") + path);
    return m_pSession->m_bCancelled ? ResultCancelled : ResultDone;
}

// SIZE where the server offers it (or names no features), else the size fact of MLST where FEAT
// lists it, else the size its folder's LIST shows. A refusal is no failure: the size is then
// unknown; a connection that fails is.
int CInternetTransfer::QueryFileSize(const std::string& path, int64_t& size)
{
    CCurlConnection* connection = m_pSession->GetConnection();
    size = -1;
    CURLcode code = CURLE_OK;
    // Each question is asked only while the size is still unknown and the connection has not
    // failed. Without a feature list, SIZE is tried first and the folder listing next, as MLST
    // needs to be listed.
    if (m_strFeatures.empty() || FeatureReplyLists(m_strFeatures, "SIZE")) {
        code = connection->QuerySize(path, size);
        Log("SIZE " + path + ": " + (size < 0 ? std::string("unknown") : std::to_string(size)));
    }
    if (code == CURLE_OK && size < 0 && FeatureReplyLists(m_strFeatures, "MLST")) {
        code = connection->Command("MLST " + path, true);
        if (code == CURLE_OK && connection->GetCommandReplyCode() == 250)
            size = MlstSize(connection->GetCommandReplyText());
        Log("MLST " + path + ": " + (size < 0 ? std::string("no size") : std::to_string(size)));
    }
    // A listing that fails counts as an unknown size, since libcurl's code is not handed back; a
    // cancel during it is still seen through the session's flag below.
    if (code == CURLE_OK && size < 0)
        size = SizeFromFolderListing(path);
    if (code == CURLE_ABORTED_BY_CALLBACK || m_pSession->m_bCancelled)
        return ResultCancelled;
    if (code != CURLE_OK) {
        SetErrorFromCurl(code, "Could not open FTP file: %u");
        return ResultRemoteFile;
    }
    return ResultDone;
}

// Splits "/a/b.txt" into the folder "/a/" and the name "b.txt", lists the folder and takes the
// first entry with exactly that name, letter case included. Returns -1 when there is none or the
// listing fails.
int64_t CInternetTransfer::SizeFromFolderListing(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    std::string listing;
    // The last argument asks for the long form, which ParseLongListing needs to find sizes.
    if (m_pSession->GetConnection()->ListFolder(path.substr(0, slash + 1), listing, true) == CURLE_OK) {
        for (const SListedFile& file : ParseLongListing(listing)) {
            if (file.name == name) {
                Log("LIST: " + name + " has " + std::to_string(file.size) + " bytes");
                return int64_t(file.size);
            }
        }
    }
    Log("LIST: no size of " + name);
    return -1;
}

int CInternetTransfer::DeleteRemoteFile()
{
    const std::string path = CommandFilePath();
    if (path.empty()) {
        Log("DELE not sent: no valid file name");
        return ResultDone;
    }
    CCurlConnection* connection = m_pSession->GetConnection();
    CURLcode code = connection->Command("DELE " + path, true);
    Log("DELE " + path + ": " +
        (code == CURLE_OK ? connection->GetCommandReplyText() : connection->GetErrorDetail()));
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return ResultCancelled;
    if (code != CURLE_OK) {
        SetErrorFromCurl(code, "Could not delete FTP file: %u");
        // Must come after SetErrorFromCurl, which writes its own text into the same field.
        m_strErrorText = "The server could not be asked to delete " + path + ": " + connection->GetErrorDetail();
        return ResultDelete;
    }
    const int reply = connection->GetCommandReplyCode();
    if (reply >= 200 && reply < 300)
        return ResultDone;
    // A refusal is no libcurl error, so the error number stays 0; DescribeFailure shows this
    // sentence with the server's words.
    m_strErrorText = "The server refused to delete " + path + ": " + connection->GetCommandReplyText();
    return ResultDelete;
}

// RNFR and RNTO only: a server that refuses to rename over an existing file keeps that file, and
// the caller decides what happens to it (CRemoteFileReplacer), as deleting it here could lose it.
// The new name is sent as it is written, never percent-decoded.
int CInternetTransfer::RenameRemoteFile(const std::string& newName)
{
    std::string folder = ChangeToRemoteFolder(m_strFolder);
    std::string from = folder + m_strFileName;
    std::string to = folder + newName;
    // The file must stay in its folder: a separator or a dot name would point elsewhere, and a
    // control character could break the command line. Nothing is sent when the test fails.
    if (m_strFileName.empty() || newName.empty() || newName == "." || newName == ".." ||
        newName.find('/') != std::string::npos || newName.find('\\') != std::string::npos ||
        CRemoteUrl::HasControlCharacters(newName)) {
        m_strErrorText = "Could not open destination file: " + newName;
        return ResultRemoteFile;
    }
    CCurlConnection* connection = m_pSession->GetConnection();
    // Both commands are handed over together, because RNTO is valid only directly after an
    // accepted RNFR. A refusal arrives here as a libcurl error, unlike in DeleteRemoteFile, where
    // the reply code has to be tested.
    CURLcode code = connection->Commands({"RNFR " + from, "RNTO " + to});
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return ResultCancelled;
    if (code != CURLE_OK) {
        SetErrorFromCurl(code, "Could not rename FTP file: %u");
        // A 421 (or no reply at all) is no refusal: the rename may have been done all the same.
        const bool closed = connection->GetLastReplyCode() == 421 || connection->GetLastReplyCode() == 0;
        m_strErrorText = (closed ? "The server closed the connection while renaming " : "The server refused to rename ") +
                         from + " to " + to;
        if (connection->GetLastReplyCode() != 0)
            m_strErrorText += ": " + connection->GetLastReplyText();
        return ResultRename;
    }
    Log("RNFR " + from + ", RNTO " + to + ": done");
    return ResultDone;
}

// Builds the path itself, since ChangeToRemoteFolder would create the folder first. Folders inside
// it are not visited; one RMD is sent for the folder itself.
int CInternetTransfer::RemoveRemoteFolder()
{
    std::string base = WithoutTrailingSlashes(LoginFolder());
    std::string text = BelowLoginFolder(m_strFolder, base);
    // Neither the login folder nor a folder above it is ever removed.
    text = TrimSlashes(text);
    // With the login folder "/pub", both "/pub" and "/" leave an empty text here, and no command
    // is sent.
    if (text.empty() || CRemoteUrl::HasControlCharacters(text))
        return ResultRemoveFolder;
    std::string path = base + "/" + text;
    CCurlConnection* connection = m_pSession->GetConnection();
    CURLcode code = connection->Command("RMD " + path, true);
    int reply = connection->GetCommandReplyCode();
    Log("RMD " + path + ": " + (reply != 0 ? connection->GetCommandReplyText() : connection->GetErrorDetail()));
    // A refusal, as for a folder that is not empty, and a failed connection give the same result;
    // what tells them apart is in the log line above.
    return code == CURLE_OK && reply >= 200 && reply < 300 ? ResultDone : ResultRemoveFolder;
}

// The total comes from the size libcurl asked before the RETR (or read from its reply), so the
// download costs no question of its own; a file that is not there fails that question.
int CInternetTransfer::DownloadToMemory(CTransferFile& file, ByteArray* pData)
{
    if (!pData)
        return ResultDownload;
    CTransferProgress progress;
    bool started = false;
    int result = ResultDone;
    // Runs once, when the first data arrives, because the download size is known only after the
    // transfer has started. A cancel seen here is stored in result, and the sink then stops.
    auto begin = [&] {
        started = true;
        const int64_t size = m_pSession->GetConnection()->GetDownloadSize();
        // The progress figures are 32 bits wide: an unknown size counts as 0, and a larger one
        // keeps its low 32 bits. How much is downloaded does not depend on it.
        const uint32_t total = size < 0 ? 0 : uint32_t(uint64_t(size) & 0xFFFFFFFFu);
        progress = CTransferProgress(total);
        Report(total, 0, 0.0, 0, "00:00");
        progress.Start();
        if (m_pSession->m_bCancelled)
            result = ResultCancelled;
    };
    CURLcode code = file.Read([&](const char* data, size_t length) -> size_t {
        if (!started)
            begin();
        // Taking fewer bytes than offered makes libcurl stop with a write error. FinishTransfer
        // looks at result and the cancel request before that code, so the true cause is reported.
        if (result != ResultDone || IsCancelRequested())
            return 0;
        for (size_t pos = 0; pos < length; pos += kBlockSize) {
            size_t block = std::min(kBlockSize, length - pos);
            try {
                // Going over the limit is handled like a real lack of memory. Exactly 268435456
                // bytes are still accepted; the block that would pass them ends the download with
                // ResultMemory.
                if (pData->size() + block > kMaxDownloadBytes)
                    throw std::bad_alloc();
                pData->insert(pData->end(), data + pos, data + pos + block);
            } catch (const std::bad_alloc&) {
                m_strErrorText = "Memory error while downloading file.";
                result = ResultMemory;
                return 0;
            }
            if (progress.Add(uint32_t(block)))
                ReportProgress(progress);
            if (IsCancelRequested())
                return 0;
        }
        return length;
    }, m_bSizeBeforeFetch);
    // An empty file never calls the sink.
    if (code == CURLE_OK && !started)
        begin();
    return FinishTransfer(file, code, result, progress, "Error downloading file: %u", ResultDownload);
}

int CInternetTransfer::UploadFromFile(CTransferFile& file, const std::string& localPath)
{
    CLocalReadFile local(localPath);
    if (local.GetError() != 0) {
        // A system code lies outside the Internet error range, so GetErrorText finds the system's
        // own text for it.
        m_dwLastError = uint32_t(local.GetError());
        std::string text = SystemErrorText(local.GetError());
        m_strErrorText = text.empty() ? "Unknown error." : text.substr(0, text.find('\r'));
        Log("Cannot open " + localPath + ": " + m_strErrorText);
        return ResultLocalFile;
    }
    // The size taken at opening serves only as the progress total; the upload ends where Read
    // returns 0.
    return Upload(file, uint32_t(local.GetSize()), [&](char* buffer, size_t length) -> ptrdiff_t {
        ssize_t n = local.Read(buffer, length);
        if (n < 0) {
            // Copied at once, since the string work below may change errno. For EIO, number 5 on
            // Linux, the text becomes "Error reading file: 10-5".
            int error = errno;
            // The system's code, not the cause number, so that GetErrorText names the reason.
            m_dwLastError = uint32_t(error);
            m_strErrorText = "Error reading file: " + std::to_string(FileErrorCause(error)) + "-" + std::to_string(error);
        }
        return n;
    });
}

// The position is kept between the callback's calls. With a buffer of at least 1024 bytes, 2500
// bytes go out as blocks of 1024, 1024 and 452, and the following 0 ends the upload.
int CInternetTransfer::UploadFromMemory(CTransferFile& file, const ByteArray* pData)
{
    size_t position = 0;
    return Upload(file, uint32_t(pData->size()), [&](char* buffer, size_t length) -> ptrdiff_t {
        size_t block = std::min(length, pData->size() - position);
        std::copy_n(pData->begin() + ptrdiff_t(position), block, buffer);
        position += block;
        return ptrdiff_t(block);
    });
}

// The sending loop of both uploads. The reader fills the buffer and returns the number of bytes, 0
// at the end or a negative number on failure; in that last case it has already stored the error
// details.
int CInternetTransfer::Upload(CTransferFile& file, uint32_t total, const BlockReader& read)
{
    if (IsCancelRequested())
        return ResultCancelled;
    CTransferProgress progress(total);
    bool started = false;
    int result = ResultDone;
    CURLcode code = file.Write([&](char* buffer, size_t length) -> size_t {
        if (!started) {
            started = true;
            if (m_pSession->m_bCancelled) {
                result = ResultCancelled;
                return CURL_READFUNC_ABORT;
            }
            Report(0, 0, 0.0, 0, "00:00");
            progress.Start();
        }
        // An abort is needed here: returning 0 would look like the normal end of the data, and a
        // shortened file would count as sent.
        if (result != ResultDone || IsCancelRequested())
            return CURL_READFUNC_ABORT;
        ptrdiff_t n = read(buffer, std::min(length, kBlockSize));
        if (n < 0) {
            result = ResultReadLocal;
            return CURL_READFUNC_ABORT;
        }
        if (n > 0 && progress.Add(uint32_t(n)))
            ReportProgress(progress);
        return size_t(n);
    });
    return FinishTransfer(file, code, result, progress, "Error writing the destination file: %u", ResultWrite);
}

// Settles the outcome of a transfer, taking the most exact cause first: the callback's own result,
// then a cancel, then libcurl's code. A callback that stops a transfer also makes libcurl report
// an error, so testing the code first would hide why it stopped.
int CInternetTransfer::FinishTransfer(CTransferFile& file, CURLcode code, int result,
                                      const CTransferProgress& progress, const char* failureFormat,
                                      int failureResult)
{
    if (result != ResultDone)
        return result;
    if (IsCancelRequested() || code == CURLE_ABORTED_BY_CALLBACK)
        return ResultCancelled;
    if (code != CURLE_OK) {
        // A file that was never opened is reported as a remote-file error; once it was open, the
        // failure belongs to the transfer and takes the caller's text and result.
        if (!file.WasOpened()) {
            SetErrorFromCurl(code, "Could not open FTP file: %u");
            return ResultRemoteFile;
        }
        SetErrorFromCurl(code, failureFormat);
        return failureResult;
    }
    // The closing report sets done equal to total, so that a display ends full; with an unknown
    // size both are 0. The log gives the bytes really counted.
    Report(progress.GetTotal(), progress.GetTotal(), progress.GetRate(), 0, "00:00");
    Log(file.GetPath() + ": " + std::to_string(progress.GetDone()) + " bytes " +
        (file.IsWrite() ? "sent" : "received"));
    return ResultDone;
}

// The answer of OnProgress is dropped here; the transfer callbacks learn of a cancel by asking
// IsCancelRequested between blocks.
void CInternetTransfer::Report(uint32_t total, uint32_t done, double rate, uint32_t secondsLeft,
                               const std::string& timeLeft)
{
    OnProgress(total, done, rate, secondsLeft, timeLeft, std::string());
}

void CInternetTransfer::ReportProgress(const CTransferProgress& progress)
{
    Report(progress.GetTotal(), progress.GetDone(), progress.GetRate(), progress.GetSecondsLeft(),
           progress.GetTimeLeftText());
}

// Fills the error number, text and server response from a libcurl failure and the connection's
// last reply, so it must run before another command replaces that reply. A RETR answered with 550
// gives 12003, keeps the reply as the response and sets the text "Could not open FTP file: 12003".
void CInternetTransfer::SetErrorFromCurl(CURLcode code, const char* format)
{
    CCurlConnection* connection = m_pSession ? m_pSession->GetConnection() : nullptr;
    // FTP replies from 400 up are refusals. A lower one belongs to a step that succeeded and does
    // not explain the failure.
    bool refused = connection && connection->GetLastReplyCode() >= 400;
    // libcurl takes a 421 (the server closing the connection, in its greeting or later) for a
    // time-out; the server's own words say why.
    bool closing = connection && connection->GetLastReplyCode() == 421;
    m_dwLastError = closing ? kInternetErrorExtended : InternetErrorFromCurl(code, refused);
    // Cleared first, so that a failure without a reply does not show the words of an earlier one.
    m_strServerResponse.clear();
    m_dwServerResponseCode = 0;
    // A refused login keeps the server's words too: they say why ("TLS required", ...).
    if (m_dwLastError == kInternetErrorExtended || (m_dwLastError == kInternetErrorLoginFailure && refused)) {
        // Both ways into this block need a reply read from a connection, so the pointer cannot be
        // null here.
        m_strServerResponse = connection->GetLastReplyText();
        m_dwServerResponseCode = uint32_t(connection->GetLastReplyCode());
    }
    m_strErrorText = FormatCode(format, m_dwLastError);
    std::string detail = connection ? connection->GetErrorDetail() : std::string();
    if (connection && connection->GetLastReplyCode() != 0)
        detail += " [" + connection->GetLastReplyText() + "]";
    Log(m_strErrorText + " (" + detail + ")");
}

// Lines can quote the server's replies, so they go through ServerText before the sink gets them.
// Without a sink they are dropped.
void CInternetTransfer::Log(const std::string& line) const
{
    if (m_logSink)
        m_logSink(ServerText(line));
}
