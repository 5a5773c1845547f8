#include "builder/publish_sftp_transfer.h"

#include "builder/build_log.h"
#include "builder/publish_temp_name.h"
#include "builder/server_text.h"
#include "builder/upload_address.h"
#include "foundation/native_path.h"
#include "project/upload_location.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace {

// The address the log shows: the location's own spelling with the scheme that is used.
std::string DisplayAddress(const std::string& location, const std::string& serverFileName)
{
    size_t scheme = location.find("://");
    std::string rest = scheme == std::string::npos ? location : location.substr(scheme + 3);
    std::string address = UploadFileAddress(rest, serverFileName);
    return "sftp://" + address.substr(address.find("://") + 3);
}

} // namespace

CPublishSFTPTransfer::CPublishSFTPTransfer(IBuildLog& log, const CUploadLocation& location,
                                           const SUploadLocationParts& parts, const std::string& serverFileName)
    : m_log(log), m_strServerFileName(AnsiPathToUtf8(serverFileName)),
      m_strBaseUrl(DisplayAddress(location.m_strLocation, serverFileName)),
      m_strFolderPath(RemoteFolderPath(parts))
{
    m_client.m_strHostname = parts.host;
    m_client.m_strLogin = location.m_strUsername;
    m_client.m_strPassword = location.m_strPassword;
    m_client.m_nPort = uint32_t(std::max(location.m_nPort, 0));
    m_client.m_nTimeout = uint16_t(std::clamp<int32_t>(location.m_nTimeout, 0,
                                                        std::numeric_limits<uint16_t>::max()));
    m_client.SetProgressEvent([this](uint32_t done, uint32_t total) { OnProgress(done, total); });
    // A stalled transfer sends no progress events: the build's cancel is asked here as well.
    m_client.SetCancelPoll([this] {
        m_log.PumpMessages();
        return CancelRequested();
    });
}

// A folder that lists is there already, and its listing serves the publish's first look at it;
// only a folder that does not is made, and a new folder is known empty. A server that stopped
// answering is not asked further: the publish's next step fails on it.
bool CPublishSFTPTransfer::Open()
{
    if (m_client.Connect() != CSftpClient::ErrorNone)
        return false;
    if (ListSizes() || IsUnreachable())
        return true;
    if (MakeFolder(m_strFolderPath.substr(0, m_strFolderPath.size() - 1))) {
        m_sizes.clear();
        m_bListed = true;
    }
    return true;
}

// The deepest level first: its parent is made only when it cannot be, so the round trips grow with
// the levels missing, not with the depth of the path.
bool CPublishSFTPTransfer::MakeFolder(const std::string& path)
{
    if (m_client.MakeDirectory(path) == CSftpClient::ErrorNone)
        return true;
    const size_t slash = path.rfind('/');
    if (IsUnreachable() || slash == 0 || slash == std::string::npos || !MakeFolder(path.substr(0, slash)))
        return false;
    return m_client.MakeDirectory(path) == CSftpClient::ErrorNone;
}

std::string CPublishSFTPTransfer::RemoteName(const std::string& extension) const
{
    return m_strBaseUrl + extension;
}

bool CPublishSFTPTransfer::Fetch(const std::string& extension, std::string& content)
{
    return m_client.GetText(m_strFolderPath + m_strServerFileName + extension, content) == CSftpClient::ErrorNone;
}

// Connection failures end Open; a server that falls silent afterwards shows as a time-out.
bool CPublishSFTPTransfer::IsUnreachable() const
{
    return LastError() == CURLE_OPERATION_TIMEDOUT;
}

bool CPublishSFTPTransfer::ListSizes()
{
    std::vector<CSftpClient::SEntry> entries;
    m_sizes.clear();
    m_bListed = m_client.ListFolder(m_strFolderPath, entries) == CSftpClient::ErrorNone;
    for (const CSftpClient::SEntry& entry : entries)
        m_sizes[entry.name] = entry.size;
    return m_bListed;
}

bool CPublishSFTPTransfer::ListNames(std::vector<std::string>& names)
{
    names.clear();
    if (!FreshSizes())
        return false;
    for (const auto& entry : m_sizes)
        names.push_back(entry.first);
    return true;
}

// The listing comes before anything is replaced; the sizes it gives stand for the files the
// folder held when the publish began.
bool CPublishSFTPTransfer::PrepareFolder(std::vector<std::string>& lines, std::vector<std::string>& failures)
{
    std::vector<std::string> names;
    if (!ListNames(names))
        return false;
    lines = m_replacer.Recover(names, m_strServerFileName, &failures);
    for (std::vector<std::string>* texts : {&lines, &failures})
        for (std::string& line : *texts)
            line = ServerText(line);
    return FreshSizes();
}

bool CPublishSFTPTransfer::FileSize(const std::string& name, uint64_t& size)
{
    size = 0;
    if (!FreshSizes())
        return false;
    auto found = m_sizes.find(name);
    if (found == m_sizes.end())
        return false;
    size = found->second;
    return true;
}

bool CPublishSFTPTransfer::RenameFile(const std::string& from, const std::string& to)
{
    m_bListed = false;
    return m_client.Rename(m_strFolderPath + from, m_strFolderPath + to) == CSftpClient::ErrorNone;
}

bool CPublishSFTPTransfer::DeleteFile(const std::string& name)
{
    m_bListed = false;
    return m_client.DeleteFile(m_strFolderPath + name) == CSftpClient::ErrorNone;
}

bool CPublishSFTPTransfer::StoreSent(const std::string& name)
{
    m_bListed = false;
    return m_storeSent && m_storeSent(m_strFolderPath + name) == CSftpClient::ErrorNone;
}

bool CPublishSFTPTransfer::StoreCopy(const std::string& from, const std::string& to)
{
    m_bListed = false;
    std::string content;
    return m_client.GetText(m_strFolderPath + from, content) == CSftpClient::ErrorNone &&
           m_client.PutText(content, m_strFolderPath + to) == CSftpClient::ErrorNone;
}

bool CPublishSFTPTransfer::RemoteSize(const std::string& extension, uint64_t& size)
{
    auto found = m_sizes.find(m_strServerFileName + extension);
    size = found == m_sizes.end() ? 0 : found->second;
    return found != m_sizes.end();
}

bool CPublishSFTPTransfer::SendFile(const std::string& localPath, const std::string& extension)
{
    const std::string temp = PublishTempName(m_strServerFileName + extension);
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(localPath, error);
    m_bReplaceFailed = false;
    m_nSendError = CSftpClient::ErrorNone;
    m_storeSent = [this, localPath](const std::string& path) { return m_client.PutFile(localPath, path); };
    if (!StoreTemporary(temp, error ? 0 : size))
        return RemovePartial(temp);
    return Finish(temp, extension, error ? 0 : size);
}

bool CPublishSFTPTransfer::SendText(const std::string& content, const std::string& extension)
{
    const std::string temp = PublishTempName(m_strServerFileName + extension);
    m_bReplaceFailed = false;
    m_nSendError = CSftpClient::ErrorNone;
    m_storeSent = [this, content](const std::string& path) { return m_client.PutText(content, path); };
    if (!StoreTemporary(temp, content.size()))
        return RemovePartial(temp);
    return Finish(temp, extension, content.size());
}

// A transfer that failed on its way leaves part of the file under the temporary name, which goes
// at once (it may hold the space whose lack failed the transfer); the failure stays the
// transfer's. A server that cannot be reached keeps the part for the next publish, which removes
// it.
bool CPublishSFTPTransfer::RemovePartial(const std::string& tempName)
{
    m_nSendError = m_client.GetLastError();
    m_strSendError = m_client.GetLastErrorText();
    switch (m_nSendError) {
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CSftpClient::ErrorLocalFile:
        return false;  // cancelled, or no file was made
    default:
        break;
    }
    std::string reason = "the server cannot be reached";
    if (!IsUnreachable()) {
        if (m_client.DeleteFile(m_strFolderPath + tempName) == CSftpClient::ErrorNone)
            return false;
        reason = m_client.GetLastErrorText();
    }
    m_log.LogLine(">> Could not remove the partial upload " + DisplayPath(tempName) + " (" + reason +
                  "); the next publish removes it");
    return false;
}

// Every write of an SFTP upload is answered with its status, so a put that ended well holds the
// bytes sent: a listing taken before it stands for the folder with the temporary added. The file
// that goes live is proven by a listing after its rename, which sees the same bytes.
bool CPublishSFTPTransfer::StoreTemporary(const std::string& tempName, uint64_t size)
{
    const bool listed = m_bListed;
    m_bListed = false;
    if (m_storeSent(m_strFolderPath + tempName) != CSftpClient::ErrorNone)
        return false;
    m_sizes[tempName] = size;
    m_bListed = listed;
    return true;
}

uint16_t CPublishSFTPTransfer::LastError() const
{
    return m_nSendError != CSftpClient::ErrorNone ? m_nSendError : m_client.GetLastError();
}

bool CPublishSFTPTransfer::Finish(const std::string& tempName, const std::string& extension, uint64_t expectedSize)
{
    m_bReplaceFailed = !m_replacer.Replace(tempName, m_strServerFileName + extension, expectedSize);
    return !m_bReplaceFailed;
}

std::string CPublishSFTPTransfer::FailureText() const
{
    if (m_bReplaceFailed)
        return ServerText(m_replacer.GetFailureText());
    return m_nSendError != CSftpClient::ErrorNone ? m_strSendError : m_client.GetLastErrorText();
}

bool CPublishSFTPTransfer::WasCancelled() const
{
    return LastError() == CURLE_ABORTED_BY_CALLBACK;
}

std::string CPublishSFTPTransfer::SentLine(bool sent) const
{
    return sent ? ">> Upload Success" : std::string();
}

std::string CPublishSFTPTransfer::SkipLine(const std::string& localPath) const
{
    return ">> Upload of: " + DisplayPath(localPath) + " skipped\r\n>> Server contains current version";
}

std::string CPublishSFTPTransfer::RecordSentLine(bool sent) const
{
    return sent ? ">> Upload Success" : ">> Uploading TSX Failed: " + FailureText();
}

void CPublishSFTPTransfer::OnProgress(uint32_t done, uint32_t total)
{
    m_log.StepTransferProgress(done, total);
    m_log.PumpMessages();
    if (CancelRequested())
        m_client.Abort();
}
