#include "builder/publish_ftp_transfer.h"

#include "builder/build_log.h"
#include "builder/internet_error.h"
#include "builder/publish_temp_name.h"
#include "builder/remote_url.h"
#include "builder/upload_address.h"
#include "foundation/native_path.h"
#include "foundation/text_trim.h"
#include "project/upload_location.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

CPublishFTPTransfer::CPublishFTPTransfer(IBuildLog& log, const CUploadLocation& location,
                                         const SUploadLocationParts& parts, const std::string& serverFileName)
    : m_log(log), m_location(location), m_strServerFileName(AnsiPathToUtf8(serverFileName)),
      m_strBaseUrl(UploadFileAddress(location.m_strLocation, serverFileName)), m_strAuthority(parts.authority),
      m_strFolderPath(AnsiPathToUtf8(FolderPathOf(parts.folders)))
{
}

bool CPublishFTPTransfer::OnProgress(uint32_t total, uint32_t done, double, uint32_t,
                                     const std::string&, const std::string& status)
{
    if (status.empty())
        m_log.StepTransferProgress(done, total);
    bool goOn = !m_log.IsCancelled();
    m_log.PumpMessages();
    if (!goOn)
        m_bCancel = true;
    return goOn;
}

std::string CPublishFTPTransfer::RemoteName(const std::string& extension) const
{
    return m_strBaseUrl + extension;
}

// The folder is rebuilt from its checked names, escaped, so the engine reads back exactly them.
std::string CPublishFTPTransfer::EngineUrl(const std::string& name) const
{
    return "ftp://" + m_strAuthority + CRemoteUrl::EscapePath(m_strFolderPath + name);
}

bool CPublishFTPTransfer::Fetch(const std::string& extension, std::string& content)
{
    ByteArray data;
    m_nLastResult = FtpGetToMemory(EngineUrl(m_strServerFileName + extension), &data, m_location.m_strUsername,
                                   m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                   uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                   m_location.m_bUsePassiveMode != 0);
    content.assign(data.begin(), data.end());
    return m_nLastResult == ResultDone;
}

bool CPublishFTPTransfer::IsUnreachable() const
{
    return m_nLastResult == ResultSession || m_nLastResult == ResultConnection ||
           m_dwLastError == kInternetErrorTimeout;
}

bool CPublishFTPTransfer::ListFolder(std::vector<std::string>& names)
{
    m_nLastResult = FtpListFolder(EngineUrl(""), names, m_location.m_strUsername, m_location.m_strPassword, "",
                                  unsigned(std::max(m_location.m_nPort, 0)),
                                  uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                  m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

std::vector<std::string> CPublishFTPTransfer::RemoveLeftovers()
{
    std::vector<std::string> names, removed;
    if (!ListFolder(names))
        return removed;
    for (const std::string& name : names) {
        if (!IsPublishTempName(name, m_strServerFileName)) {
            m_check.NoteExisting(name);
            continue;
        }
        FtpDeleteFile(EngineUrl(name), m_location.m_strUsername, m_location.m_strPassword, "",
                      unsigned(std::max(m_location.m_nPort, 0)), uint32_t(std::max(m_location.m_nTimeout, 0)),
                      false, m_location.m_bUsePassiveMode != 0);
        removed.push_back(name);
    }
    return removed;
}

bool CPublishFTPTransfer::RemoteSize(const std::string& extension, uint64_t& size)
{
    int64_t answer = -1;
    int result = FtpGetFileSize(EngineUrl(m_strServerFileName + extension), answer, m_location.m_strUsername,
                                m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                m_location.m_bUsePassiveMode != 0);
    size = answer < 0 ? 0 : uint64_t(answer);
    return result == ResultDone && answer >= 0;
}

bool CPublishFTPTransfer::SendFile(const std::string& localPath, const std::string& extension)
{
    const std::string temp = PublishTempName(m_strServerFileName + extension);
    m_nLastResult = FtpPutFile(EngineUrl(temp), localPath, m_location.m_strUsername, m_location.m_strPassword, "",
                               unsigned(std::max(m_location.m_nPort, 0)),
                               uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                               m_location.m_bUsePassiveMode != 0);
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(localPath, error);
    return m_nLastResult == ResultDone && Finish(temp, extension) && Verify(extension, error ? 0 : size);
}

bool CPublishFTPTransfer::SendText(const std::string& content, const std::string& extension)
{
    const std::string temp = PublishTempName(m_strServerFileName + extension);
    ByteArray data(content.begin(), content.end());
    m_nLastResult = FtpPutFromMemory(EngineUrl(temp), &data, m_location.m_strUsername, m_location.m_strPassword, "",
                                     unsigned(std::max(m_location.m_nPort, 0)),
                                     uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                     m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone && Finish(temp, extension) && Verify(extension, content.size());
}

bool CPublishFTPTransfer::Finish(const std::string& tempName, const std::string& extension)
{
    m_nLastResult = FtpRenameFile(EngineUrl(tempName), m_strServerFileName + extension, m_location.m_strUsername,
                                  m_location.m_strPassword, "", unsigned(std::max(m_location.m_nPort, 0)),
                                  uint32_t(std::max(m_location.m_nTimeout, 0)), false,
                                  m_location.m_bUsePassiveMode != 0);
    return m_nLastResult == ResultDone;
}

// The server's listing must hold the name byte for byte (a server that stores names in another
// encoding keeps files no client finds) and its SIZE the bytes sent.
bool CPublishFTPTransfer::Verify(const std::string& extension, uint64_t expectedSize)
{
    std::vector<std::string> names;
    if (!ListFolder(names))
        return false;
    uint64_t size = 0;
    const bool known = RemoteSize(extension, size);
    m_nLastResult = m_check.Check(m_strServerFileName + extension, expectedSize, names, known, size)
                        ? ResultDone
                        : kResultNotAsSent;
    return m_nLastResult == ResultDone;
}

// The engine's text for its last error; where that only says the server said more, what the
// server said. A refused rename names both files.
std::string CPublishFTPTransfer::FailureText() const
{
    if (m_nLastResult == kResultNotAsSent)
        return m_check.GetFailureText();
    // Names in the engine's and the server's words are the UTF-8 names of the wire; the log
    // shows them in Windows-1252.
    if (m_nLastResult == ResultRename)
        return Utf8PathToAnsi(WithoutTrailingLineBreaks(m_strErrorText), QuestionMarkFor);
    std::string text = WithoutTrailingLineBreaks(GetErrorText(m_dwLastError));
    if (m_dwLastError == kInternetErrorExtended && !m_strServerResponse.empty())
        text += ": " + Utf8PathToAnsi(WithoutTrailingLineBreaks(m_strServerResponse), QuestionMarkFor);
    return text;
}

bool CPublishFTPTransfer::WasCancelled() const
{
    return m_nLastResult == ResultCancelled || m_dwLastError == kInternetErrorCancelled;
}

// A file the server does not hold as sent fails with no engine error: the check says why.
std::string CPublishFTPTransfer::SentLine(bool) const
{
    if (m_nLastResult == kResultNotAsSent)
        return ">> " + m_check.GetFailureText();
    return ">> " + WithoutTrailingLineBreaks(GetErrorText(m_dwLastError));
}

std::string CPublishFTPTransfer::SkipLine(const std::string& localPath) const
{
    return ">> Upload of: " + DisplayPath(localPath) + " skipped.\r\n>> Server contains current version";
}

std::string CPublishFTPTransfer::RecordSentLine(bool sent) const
{
    return SentLine(sent);
}
