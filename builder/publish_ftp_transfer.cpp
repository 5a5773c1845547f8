#include "builder/publish_ftp_transfer.h"

#include "builder/internet_error.h"
#include "builder/project_builder.h"
#include "builder/upload_address.h"
#include "project/upload_location.h"

#include <algorithm>

namespace {

std::string WithoutLineBreaks(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace

CPublishFTPTransfer::CPublishFTPTransfer(CProjectBuilder& builder, const CUploadLocation& location,
                                         const std::string& serverFileName)
    : m_builder(builder), m_location(location),
      m_strBaseUrl(UploadFileAddress(location.m_strLocation, serverFileName))
{
}

bool CPublishFTPTransfer::OnProgress(uint32_t total, uint32_t done, double, uint32_t,
                                     const std::string&, const std::string& status)
{
    if (status.empty())
        m_builder.StepTransferProgress(done, total);
    bool goOn = !m_builder.IsCancelled();
    m_builder.PumpMessages();
    if (!goOn)
        m_bCancel = true;
    return goOn;
}

std::string CPublishFTPTransfer::RemoteName(const std::string& extension) const
{
    return m_strBaseUrl + extension;
}

bool CPublishFTPTransfer::Fetch(const std::string& extension, std::string& content)
{
    ByteArray data;
    m_nLastResult = FtpGetToMemory(RemoteName(extension), &data, m_location.m_strUsername,
                                   m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                   uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                   m_location.m_bUsePassiveMode != 0);
    content.assign(data.begin(), data.end());
    return m_nLastResult == ResultDone;
}

bool CPublishFTPTransfer::SendFile(const std::string& localPath, const std::string& extension)
{
    m_nLastResult = FtpPutFile(RemoteName(extension), localPath, m_location.m_strUsername,
                               m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                               uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                               m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

bool CPublishFTPTransfer::SendText(const std::string& content, const std::string& extension)
{
    ByteArray data(content.begin(), content.end());
    m_nLastResult = FtpPutFromMemory(RemoteName(extension), &data, m_location.m_strUsername,
                                     m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                     uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                     m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

// The engine's text for its last error; where that only says the server said more, what the
// server said.
std::string CPublishFTPTransfer::FailureText() const
{
    std::string text = WithoutLineBreaks(GetErrorText(m_dwLastError));
    if (m_dwLastError == kInternetErrorExtended && !m_strServerResponse.empty())
        text += ": " + WithoutLineBreaks(m_strServerResponse);
    return text;
}

bool CPublishFTPTransfer::WasCancelled() const
{
    return m_nLastResult == ResultCancelled || m_dwLastError == kInternetErrorCancelled;
}

std::string CPublishFTPTransfer::SentLine(bool) const
{
    return ">> " + WithoutLineBreaks(GetErrorText(m_dwLastError));
}

std::string CPublishFTPTransfer::SkipLine(const std::string& localPath) const
{
    return ">> Upload of: " + localPath + " skipped.\r\n>> Server contains current version";
}

std::string CPublishFTPTransfer::RecordIntroLine() const
{
    return ">> Uploading information data file";
}

std::string CPublishFTPTransfer::RecordSentLine(bool sent) const
{
    return SentLine(sent);
}
