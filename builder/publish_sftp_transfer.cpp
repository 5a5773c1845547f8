#include "builder/publish_sftp_transfer.h"

#include "builder/build_log.h"
#include "builder/publish_temp_name.h"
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
      m_strFolderPath(AnsiPathToUtf8(FolderPathOf(parts.folders)))
{
    m_client.m_strHostname = parts.host;
    m_client.m_strLogin = location.m_strUsername;
    m_client.m_strPassword = location.m_strPassword;
    m_client.m_nPort = uint32_t(std::max(location.m_nPort, 0));
    m_client.m_nTimeout = uint16_t(std::clamp<int32_t>(location.m_nTimeout, 0,
                                                        std::numeric_limits<uint16_t>::max()));
    m_client.SetProgressEvent([this](uint32_t done, uint32_t total) { OnProgress(done, total); });
}

bool CPublishSFTPTransfer::Open()
{
    if (m_client.Connect() != CSftpClient::ErrorNone)
        return false;
    for (size_t slash = m_strFolderPath.find('/', 1); slash != std::string::npos;
         slash = m_strFolderPath.find('/', slash + 1))
        m_client.MakeDirectory(m_strFolderPath.substr(0, slash));
    return true;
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
    return m_client.GetLastError() == CURLE_OPERATION_TIMEDOUT;
}

std::vector<std::string> CPublishSFTPTransfer::RemoveLeftovers()
{
    std::vector<std::string> removed;
    std::vector<CSftpClient::SEntry> entries;
    m_sizes.clear();
    if (m_client.ListFolder(m_strFolderPath, entries) != CSftpClient::ErrorNone)
        return removed;
    for (const CSftpClient::SEntry& entry : entries) {
        if (!IsPublishTempName(entry.name, m_strServerFileName)) {
            m_sizes[entry.name] = entry.size;
            m_check.NoteExisting(entry.name);
            continue;
        }
        m_client.DeleteFile(m_strFolderPath + entry.name);
        removed.push_back(entry.name);
    }
    return removed;
}

bool CPublishSFTPTransfer::RemoteSize(const std::string& extension, uint64_t& size)
{
    auto found = m_sizes.find(m_strServerFileName + extension);
    size = found == m_sizes.end() ? 0 : found->second;
    return found != m_sizes.end();
}

bool CPublishSFTPTransfer::SendFile(const std::string& localPath, const std::string& extension)
{
    const std::string temp = m_strFolderPath + PublishTempName(m_strServerFileName + extension);
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(localPath, error);
    return m_client.PutFile(localPath, temp) == CSftpClient::ErrorNone &&
           Finish(temp, extension, error ? 0 : size);
}

bool CPublishSFTPTransfer::SendText(const std::string& content, const std::string& extension)
{
    const std::string temp = m_strFolderPath + PublishTempName(m_strServerFileName + extension);
    return m_client.PutText(content, temp) == CSftpClient::ErrorNone && Finish(temp, extension, content.size());
}

bool CPublishSFTPTransfer::Finish(const std::string& tempPath, const std::string& extension, uint64_t expectedSize)
{
    m_bCheckFailed = false;
    const std::string name = m_strServerFileName + extension;
    if (m_client.Rename(tempPath, m_strFolderPath + name) != CSftpClient::ErrorNone)
        return false;
    std::vector<CSftpClient::SEntry> entries;
    if (m_client.ListFolder(m_strFolderPath, entries) != CSftpClient::ErrorNone)
        return false;
    std::vector<std::string> names;
    uint64_t size = 0;
    bool sizeKnown = false;
    for (const CSftpClient::SEntry& entry : entries) {
        names.push_back(entry.name);
        if (entry.name == name) {
            size = entry.size;
            sizeKnown = true;
        }
    }
    m_bCheckFailed = !m_check.Check(name, expectedSize, names, sizeKnown, size);
    return !m_bCheckFailed;
}

std::string CPublishSFTPTransfer::FailureText() const
{
    return m_bCheckFailed ? m_check.GetFailureText() : m_client.GetLastErrorText();
}

bool CPublishSFTPTransfer::WasCancelled() const
{
    return m_client.GetLastError() == CURLE_ABORTED_BY_CALLBACK;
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
    if (m_log.IsCancelled())
        m_client.Abort();
}
