/*
 * Carries one location's publish over FTP in the order PublishThroughChannel asks: fetch the
 * record, list and mend the folder, compare sizes and checksums, then send. Each send goes up
 * under a temporary name and is then handed to m_replacer with its expected size and SHA-256, to
 * take the place of the real file. Requests leave their result in m_nLastResult, which
 * FailureText, IsUnreachable and WasCancelled read, so a caller must ask those before the next
 * request overwrites it. m_bVerified tells whether the server has answered with a size or checksum
 * since Finish last cleared it.
 */
#include "builder/publish_ftp_transfer.h"

#include "builder/build_log.h"
#include "builder/internet_error.h"
#include "builder/publish_temp_name.h"
#include "builder/remote_url.h"
#include "builder/server_text.h"
#include "builder/sha256_text.h"
#include "builder/upload_address.h"
#include "foundation/native_path.h"
#include "foundation/text_trim.h"
#include "project/upload_location.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// The name is kept in UTF-8 for requests, while m_strBaseUrl is built from the name as passed in,
// for messages.
CPublishFTPTransfer::CPublishFTPTransfer(IBuildLog& log, const CUploadLocation& location,
                                         const SUploadLocationParts& parts, const std::string& serverFileName)
    : m_log(log), m_location(location), m_strServerFileName(AnsiPathToUtf8(serverFileName)),
      m_strBaseUrl(UploadFileAddress(location.m_strLocation, serverFileName)), m_parts(parts)
{
    KeepConnection(true);
    // Every command costs a round trip to a server some way off; the publish proves the files it
    // sends by other means than the size of those it fetches.
    AskSizeBeforeFetch(false);
}

// The server is told goodbye while this object can still hear the build's cancel.
CPublishFTPTransfer::~CPublishFTPTransfer()
{
    // A base class's destructor runs after this one, when virtual calls no longer reach a derived
    // class's overrides, so the connection is closed here.
    CloseConnection();
}

bool CPublishFTPTransfer::OnProgress(uint32_t total, uint32_t done, double, uint32_t,
                                     const std::string&, const std::string& status)
{
    // A call that carries a status text does not move the bar. With 50 of 200 done the bar stands
    // at 25 percent, which is two of its tenths; a total of 0 counts as 0 percent.
    if (status.empty())
        m_log.StepTransferProgress(done, total);
    // The cancel is read before the messages are pumped, so one that arrives during the pump is
    // seen at the next call.
    bool goOn = !CancelRequested();
    m_log.PumpMessages();
    if (!goOn)
        m_bCancel = true;
    return goOn;
}

bool CPublishFTPTransfer::PollCancel()
{
    // Pumping first lets a cancel waiting in the message queue count in this very poll. Once
    // m_bCancel is set, later polls keep answering true.
    m_log.PumpMessages();
    if (CancelRequested())
        m_bCancel = true;
    return m_bCancel;
}

bool CPublishFTPTransfer::CancelRequested()
{
    // While m_bCancelHeld is set the build's cancel reads as not requested, so neither OnProgress
    // nor PollCancel sets m_bCancel on its account.
    return !m_bCancelHeld && m_log.IsCancelled();
}

std::string CPublishFTPTransfer::RemoteName(const std::string& extension) const
{
    // This address serves log lines and error texts; requests go to the one EngineUrl builds.
    return m_strBaseUrl + extension;
}

// The folder is rebuilt from its checked names, so the engine reads back exactly them.
std::string CPublishFTPTransfer::EngineUrl(const std::string& name) const
{
    return FtpEngineAddress(m_parts, name);
}

bool CPublishFTPTransfer::Fetch(const std::string& extension, std::string& content)
{
    ByteArray data;
    // A negative port or time-out becomes 0 before the cast to unsigned, where -1 would turn into
    // 4294967295. The other requests here clamp the same way.
    m_nLastResult = FtpGetToMemory(EngineUrl(m_strServerFileName + extension), &data, m_location.m_strUsername,
                                   m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                   uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                   m_location.m_bUsePassiveMode != 0);
    // The content is assigned before the result is checked, so after a failed fetch it may hold
    // part of a file; callers must go by the return value.
    content.assign(data.begin(), data.end());
    if (m_nLastResult != ResultDone)
        return false;
    // The size is not asked before a fetch, so the engine tells no total while it runs: the
    // fetch's share of the bar is stepped once it is whole.
    m_log.StepTransferProgress(1, 1);
    // The key is the full server name in UTF-8, the form in which ChecksumBefore looks it up.
    m_fetched[m_strServerFileName + extension] = Sha256Text(content);
    return true;
}

// Answers from what Fetch noted, without a request. The checksum is that of the file as fetched
// and is not renewed by a later send; a name that was not fetched, or whose fetch failed, gives
// false and leaves sha256 untouched.
bool CPublishFTPTransfer::ChecksumBefore(const std::string& name, std::string& sha256)
{
    const auto found = m_fetched.find(name);
    if (found == m_fetched.end())
        return false;
    sha256 = found->second;
    return true;
}

// The time-out is checked separately because it is read from m_dwLastError, not from the result
// code. PublishThroughChannel asks this right after a failed fetch, to stop before anything is
// replaced.
bool CPublishFTPTransfer::IsUnreachable() const
{
    return m_nLastResult == ResultSession || m_nLastResult == ResultConnection ||
           m_dwLastError == kInternetErrorTimeout;
}

bool CPublishFTPTransfer::ListNames(std::vector<std::string>& names)
{
    // An empty name makes the address that of the folder itself.
    m_nLastResult = FtpListFolder(EngineUrl(""), names, m_location.m_strUsername, m_location.m_strPassword, "",
                                  unsigned(std::max(m_location.m_nPort, 0)),
                                  uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                  m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

// The listing comes before anything is replaced: a server that cannot list its folder could not
// show afterwards that it holds what was sent.
bool CPublishFTPTransfer::PrepareFolder(std::vector<std::string>& lines, std::vector<std::string>& failures)
{
    std::vector<std::string> names;
    if (!ListNames(names))
        return false;
    // Recover gets the names as listed and the UTF-8 server name. Problems it could not mend go
    // into failures and do not make this method fail; only a failed listing does.
    lines = m_replacer.Recover(names, m_strServerFileName, &failures);
    for (std::vector<std::string>* texts : {&lines, &failures})
        for (std::string& line : *texts)
            line = ServerText(line);
    return true;
}

bool CPublishFTPTransfer::FileSize(const std::string& name, uint64_t& size)
{
    // The start value of -1 stands for no answer, so a told size of 0 still counts: an empty file
    // is distinguished from a silent server by the return value, not by size.
    int64_t answer = -1;
    m_nLastResult = FtpGetFileSize(EngineUrl(name), answer, m_location.m_strUsername, m_location.m_strPassword, "",
                                   unsigned(std::max(m_location.m_nPort, 0)),
                                   uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                   m_location.m_bUsePassiveMode != 0);
    size = answer < 0 ? 0 : uint64_t(answer);
    const bool told = m_nLastResult == ResultDone && answer >= 0;
    // One answer is enough: if the size is not told but a checksum is, the flag ends up true. It
    // records that the server answered, not that the answer matched.
    m_bVerified = m_bVerified || told;
    return told;
}

bool CPublishFTPTransfer::DescribeFile(const std::string& name, std::string& heldName, uint64_t& size)
{
    int64_t answer = -1;
    m_nLastResult = FtpDescribeFile(EngineUrl(name), heldName, answer, m_location.m_strUsername,
                                    m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                    uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                    m_location.m_bUsePassiveMode != 0);
    size = answer < 0 ? 0 : uint64_t(answer);
    // A size without the name the server holds the file under does not count as an answer here.
    const bool told = m_nLastResult == ResultDone && !heldName.empty() && answer >= 0;
    m_bVerified = m_bVerified || told;
    return told;
}

bool CPublishFTPTransfer::RemoteSize(const std::string& extension, uint64_t& size)
{
    return FileSize(m_strServerFileName + extension, size);
}

bool CPublishFTPTransfer::RemoteChecksum(const std::string& extension, std::string& sha256)
{
    return FileChecksum(m_strServerFileName + extension, sha256);
}

std::string CPublishFTPTransfer::UnverifiedText() const
{
    if (m_bVerified)
        return std::string();
    return "The server tells no size of " + ServerText(DisplayPath(m_strSentName)) +
           " (neither SIZE nor MLST nor LIST), so its upload could not be verified";
}

bool CPublishFTPTransfer::FileChecksum(const std::string& name, std::string& sha256)
{
    m_nLastResult = FtpGetFileHash(EngineUrl(name), sha256, m_location.m_strUsername, m_location.m_strPassword, "",
                                   unsigned(std::max(m_location.m_nPort, 0)),
                                   uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                   m_location.m_bUsePassiveMode != 0);
    // An empty checksum counts as none told, so RemoteChecksum returns false and
    // PublishThroughChannel settles for the matching size.
    const bool told = m_nLastResult == ResultDone && !sha256.empty();
    m_bVerified = m_bVerified || told;
    return told;
}

bool CPublishFTPTransfer::RenameFile(const std::string& from, const std::string& to)
{
    // The source is given as a full engine address, the target as the plain name.
    m_nLastResult = FtpRenameFile(EngineUrl(from), to, m_location.m_strUsername, m_location.m_strPassword, "",
                                  unsigned(std::max(m_location.m_nPort, 0)),
                                  uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                  m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

bool CPublishFTPTransfer::DeleteFile(const std::string& name)
{
    m_nLastResult = FtpDeleteFile(EngineUrl(name), m_location.m_strUsername, m_location.m_strPassword, "",
                                  unsigned(std::max(m_location.m_nPort, 0)),
                                  uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                  m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

bool CPublishFTPTransfer::StoreSent(const std::string& name)
{
    // Repeats the last send's upload under another name, through the call SendFile or SendText
    // left in m_storeSent. Before the first send there is none, and the result is ResultNoData.
    m_nLastResult = m_storeSent ? m_storeSent(EngineUrl(name)) : ResultNoData;
    return m_nLastResult == ResultDone;
}

bool CPublishFTPTransfer::StoreCopy(const std::string& from, const std::string& to)
{
    // The copy passes through this machine: the whole file is read into memory and sent back under
    // the new name. If the read fails, nothing is written to the target.
    ByteArray data;
    m_nLastResult = FtpGetToMemory(EngineUrl(from), &data, m_location.m_strUsername, m_location.m_strPassword, "",
                                   unsigned(std::max(m_location.m_nPort, 0)),
                                   uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                   m_location.m_bUsePassiveMode != 0);
    if (m_nLastResult != ResultDone)
        return false;
    m_nLastResult = FtpPutFromMemory(EngineUrl(to), &data, m_location.m_strUsername, m_location.m_strPassword, "",
                                     unsigned(std::max(m_location.m_nPort, 0)),
                                     uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                     m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

bool CPublishFTPTransfer::SendFile(const std::string& localPath, const std::string& extension)
{
    const std::string temp = PublishTempName(m_strServerFileName + extension);
    // The call outlives this method, since StoreSent may use it during Finish, so the path is
    // captured by value. The local file must stay in place until then.
    m_storeSent = [this, localPath](const std::string& url) {
        return FtpPutFile(url, localPath, m_location.m_strUsername, m_location.m_strPassword, "",
                          unsigned(std::max(m_location.m_nPort, 0)), uint32_t(std::max(m_location.m_nTimeout, 0)),
                          false, m_location.m_bUsePassiveMode != 0);
    };
    m_nLastResult = m_storeSent(EngineUrl(temp));
    if (m_nLastResult != ResultDone)
        return RemovePartial(temp);
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(localPath, error);
    return Finish(temp, extension, error ? 0 : size, FileSha256Text(localPath));
}

bool CPublishFTPTransfer::SendText(const std::string& content, const std::string& extension)
{
    const std::string temp = PublishTempName(m_strServerFileName + extension);
    // The closure owns its copy of the bytes, which stays in memory until the next send replaces
    // it.
    m_storeSent = [this, data = ByteArray(content.begin(), content.end())](const std::string& url) {
        return FtpPutFromMemory(url, &data, m_location.m_strUsername, m_location.m_strPassword, "",
                                unsigned(std::max(m_location.m_nPort, 0)),
                                uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                m_location.m_bUsePassiveMode != 0);
    };
    m_nLastResult = m_storeSent(EngineUrl(temp));
    if (m_nLastResult != ResultDone)
        return RemovePartial(temp);
    return Finish(temp, extension, content.size(), Sha256Text(content));
}

// A transfer that failed once the server had opened the file leaves part of it under the
// temporary name, which goes at once (it may hold the space whose lack failed the transfer). The
// removal goes through an engine of its own, so the failure stays this one's; a server that
// cannot be reached keeps the part for the next publish, which removes it.
bool CPublishFTPTransfer::RemovePartial(const std::string& tempName)
{
    // Returns false on every path, so that a sender can return it directly as its own failure.
    // Results other than ResultWrite are left alone.
    if (m_nLastResult != ResultWrite)
        return false;
    std::string reason = "the server cannot be reached";
    if (!IsUnreachable()) {
        CInternetTransfer remover;
        const int result = remover.FtpDeleteFile(EngineUrl(tempName), m_location.m_strUsername,
                                                 m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                                 uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                                 m_location.m_bUsePassiveMode != 0);
        if (result == ResultDone)
            return false;
        reason = Utf8PathToAnsi(remover.DescribeFailure(result), QuestionMarkFor);
    }
    m_log.LogLine(">> Could not remove the partial upload " + DisplayPath(tempName) + " (" + reason +
                  "); the next publish removes it");
    return false;
}

bool CPublishFTPTransfer::Finish(const std::string& tempName, const std::string& extension, uint64_t expectedSize,
                                 const std::string& sha256)
{
    // Questions asked before the send, such as RemoteSize on the old file, may have set the flag;
    // clearing it makes it speak for this file alone.
    m_bVerified = false;
    m_strSentName = m_strServerFileName + extension;
    if (m_replacer.Replace(tempName, m_strServerFileName + extension, expectedSize, sha256))
        return true;
    // Replace may fail although its last request succeeded, so the result is overwritten to make
    // FailureText use the replacer's words. After a cancel it is left as it is, so the caller
    // still sees a cancel and not an error.
    if (!WasCancelled())
        m_nLastResult = kResultNotAsSent;
    return false;
}

// The engine's words on its last failure; where a file is not as it was sent, the replacer's.
// Names in the engine's and the server's words are the UTF-8 names of the wire; the log shows
// them in Windows-1252.
std::string CPublishFTPTransfer::FailureText() const
{
    std::string text = m_nLastResult == kResultNotAsSent
                           ? m_replacer.GetFailureText()
                           : Utf8PathToAnsi(DescribeFailure(m_nLastResult), QuestionMarkFor);
    // A name the server changed is most often one it read in another encoding.
    const bool nameChanged = m_nLastResult == ResultFolder ||
                             (m_nLastResult == kResultNotAsSent && text.find(" does not list ") != std::string::npos);
    if (nameChanged && !m_bServerListsUtf8)
        text += " (the server does not list UTF8 among its features, so it may read names in another encoding)";
    return ServerText(text);
}

bool CPublishFTPTransfer::WasCancelled() const
{
    // Both are checked because Finish or a later request can change m_nLastResult, while the
    // engine's error may still show the cancel.
    return m_nLastResult == ResultCancelled || m_dwLastError == kInternetErrorCancelled;
}

// A file the server does not hold as sent fails with no engine error: the check says why.
std::string CPublishFTPTransfer::SentLine(bool sent) const
{
    // This case comes first, since the engine's text for a successful send would not show that the
    // server told neither size nor checksum.
    if (sent && !m_bVerified)
        return ">> Sent, not verified";
    if (sent)
        return ">> " + WithoutTrailingLineBreaks(GetErrorText(m_dwLastError));
    return ">> " + FailureText();
}

std::string CPublishFTPTransfer::SkipLine(const std::string& localPath) const
{
    return ">> Upload of: " + DisplayPath(localPath) + " skipped.\r\n>> Server contains current version";
}

std::string CPublishFTPTransfer::RecordSentLine(bool sent) const
{
    return SentLine(sent);
}
