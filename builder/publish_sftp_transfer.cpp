#include "builder/publish_sftp_transfer.h"

#include "builder/project_builder.h"
#include "builder/upload_address.h"
#include "project/upload_location.h"

#include <algorithm>
#include <limits>

CPublishSFTPTransfer::CPublishSFTPTransfer(CProjectBuilder& builder,
                                           const CUploadLocation& location,
                                           const std::string& serverFileName)
    : m_builder(builder), m_strBaseUrl(UploadFileAddress(location.m_strLocation, serverFileName))
{
    std::string host;
    SplitUploadAddress(m_strBaseUrl, host, m_strObjectPath);
    m_client.m_strHostname = host;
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
    for (size_t slash = m_strObjectPath.find('/', 1); slash != std::string::npos;
         slash = m_strObjectPath.find('/', slash + 1))
        m_client.MakeDirectory(m_strObjectPath.substr(0, slash));
    return true;
}

std::string CPublishSFTPTransfer::RemoteName(const std::string& extension) const
{
    return m_strBaseUrl + extension;
}

bool CPublishSFTPTransfer::Fetch(const std::string& extension, std::string& content)
{
    return m_client.GetText(m_strObjectPath + extension, content) == CSftpClient::ErrorNone;
}

bool CPublishSFTPTransfer::SendFile(const std::string& localPath, const std::string& extension)
{
    return m_client.PutFile(localPath, m_strObjectPath + extension) == CSftpClient::ErrorNone;
}

bool CPublishSFTPTransfer::SendText(const std::string& content, const std::string& extension)
{
    return m_client.PutText(content, m_strObjectPath + extension) == CSftpClient::ErrorNone;
}

std::string CPublishSFTPTransfer::FailureText() const
{
    return m_client.GetLastErrorText();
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
    return ">> Upload of: " + localPath + " skipped\r\n>> Server contains current version";
}

std::string CPublishSFTPTransfer::RecordSentLine(bool sent) const
{
    return sent ? std::string() : ">> Uploading TSX Failed: " + m_client.GetLastErrorText();
}

void CPublishSFTPTransfer::OnProgress(uint32_t done, uint32_t total)
{
    m_builder.StepTransferProgress(done, total);
    m_builder.PumpMessages();
    if (m_builder.IsCancelled())
        m_client.Abort();
}
