#include "builder/upload_tester.h"

#include "builder/file_copy_result_text.h"
#include "builder/internet_error.h"
#include "builder/password_mask.h"
#include "builder/remote_url.h"
#include "builder/upload_address.h"
#include "builder/upload_test_transfer.h"
#include "builder/uploaded_file_check.h"
#include "foundation/atomic_file.h"
#include "foundation/clock.h"
#include "foundation/file_copy_operation.h"
#include "foundation/native_path.h"
#include "foundation/text_trim.h"
#include "foundation/xml_document.h"
#include "project/server_publish_data.h"
#include "project/upload_location.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdlib.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int kTestRecords = 1000;
constexpr int kProgressWidth = 50;

// The content of the test file: a publish record, many times over, so that the transfer takes
// long enough to show its progress. Nothing reads it back.
std::string TestData()
{
    CServerPublishData record("notepad.exe");
    CXmlDocument doc;
    record.SaveXML(doc);
    std::string data;
    data.reserve(doc.GetDocumentText().size() * kTestRecords);
    for (int i = 0; i < kTestRecords; ++i)
        data += doc.GetDocumentText();
    return data;
}

std::string ElapsedText(std::chrono::system_clock::duration elapsed)
{
    long long seconds = std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string SystemErrorLine(int code)
{
    std::string text = SystemErrorText(code);
    size_t cr = text.find('\r');
    if (cr != std::string::npos)
        text.erase(cr);
    return text.empty() ? "Unknown error: " + std::to_string(unsigned(code)) : text;
}

bool IsFolderRefused(const CUploadLocation& location)
{
    SUploadLocationParts parts;
    switch (location.m_nUploadMethod) {
    case CUploadLocation::MethodFTP:
    case CUploadLocation::MethodSFTP:
        return SplitUploadLocation(location.m_strLocation, parts) == EUploadLocationCheck::BadFolder;
    case CUploadLocation::MethodCopy:
        return !IsCopyFolderAllowed(location.m_strLocation);
    default:
        return false;
    }
}

} // namespace

CUploadTester::CUploadTester(ReportCallback report, const CancelFlag* pCancel)
    : m_report(std::move(report)), m_pCancel(pCancel)
{
}

int CUploadTester::Run(const CUploadLocation* location)
{
    if (!location)
        return -1;
    CUploadLocation expanded = *location;
    if (m_pConstants)
        expanded.ExpandVariables(*m_pConstants);
    m_strPassword = expanded.m_strPassword;

    LogLine("Beginning the test.");
    LogLine("");
    auto start = Clock().Now();
    int result = 0;
    // A folder that could leave the location is refused before anything is connected or copied.
    if (IsFolderRefused(expanded)) {
        LogLine("Upload test failed: " + UploadFolderRefusal(expanded.m_strID));
        result = CInternetTransfer::ResultRemoteFile;
    } else {
        result = RunMethod(expanded);
    }
    LogLine("");
    LogLine("End of test.");
    LogLine("Total time: " + ElapsedText(Clock().Now() - start));
    return result;
}

int CUploadTester::RunMethod(const CUploadLocation& expanded)
{
    int result = 0;
    switch (expanded.m_nUploadMethod) {
    case CUploadLocation::MethodFTP:
        result = RunFtp(expanded);
        break;
    case CUploadLocation::MethodSFTP:
        result = RunSftp(expanded);
        break;
    case CUploadLocation::MethodCopy:
        result = RunFileCopy(expanded);
        break;
    default:
        break;
    }
    return result;
}

std::string CUploadTester::FormatProgressLine(uint32_t percent)
{
    std::string bar(kProgressWidth, ' ');
    std::fill_n(bar.begin(), std::min<uint32_t>(percent / 2, kProgressWidth), '-');
    return "Uploading [" + bar + "] (%" + std::to_string(percent) + ")";
}

uint32_t CUploadTester::Percent(uint64_t done, uint64_t total)
{
    if (total == 0)
        return 0;
    double percent = double(done) / double(total) * 100.0;
    return uint32_t(std::min<double>(percent, std::numeric_limits<uint32_t>::max()));
}

void CUploadTester::LogLine(const std::string& text)
{
    if (!m_report)
        return;
    std::string masked = MaskPassword(text, m_strPassword);
    m_report(&masked, 0);
}

void CUploadTester::ReportPercent(uint32_t percent)
{
    if (m_report)
        m_report(nullptr, percent);
}

std::string CUploadTester::TestAddress(const CUploadLocation& location) const
{
    return UploadFileAddress(location.m_strLocation, m_strShortFileName + ".tst");
}

// The test file goes where publishing would put a server file: the same remote path, in the same
// encoding, through the same engine; then the server must list it with the bytes sent.
int CUploadTester::RunFtp(const CUploadLocation& location)
{
    SUploadLocationParts parts;
    SplitUploadLocation(location.m_strLocation, parts);
    const std::string name = AnsiPathToUtf8(m_strShortFileName + ".tst");
    const std::string address = FtpEngineAddress(parts, name);
    const std::string text = TestData();
    const CInternetTransfer::ByteArray data(text.begin(), text.end());
    const std::string& user = location.m_strUsername;
    const std::string& password = location.m_strPassword;
    const unsigned port = unsigned(std::max(location.m_nPort, 0));
    const uint32_t timeout = uint32_t(std::max(location.m_nTimeout, 0));
    const bool passive = location.m_bUsePassiveMode != 0;

    CUploadTestTransfer transfer(*this);
    LogLine("Uploading test file to: " + location.m_strLocation);
    int result = transfer.FtpPutFromMemory(address, &data, user, password, "", port, timeout, false, passive);
    if (result != CInternetTransfer::ResultDone) {
        LogLine("Upload test failed: " + Utf8PathToAnsi(transfer.DescribeFailure(result), QuestionMarkFor));
        return result;
    }
    const std::list<std::string> created = transfer.m_createdFolders;
    std::vector<std::string> names;
    int64_t size = -1;
    CUploadedFileCheck check;
    result = transfer.FtpListFolder(FtpEngineAddress(parts, ""), names, user, password, "", port, timeout, false,
                                    passive);
    if (result == CInternetTransfer::ResultDone)
        transfer.FtpGetFileSize(address, size, user, password, "", port, timeout, false, passive);
    if (result != CInternetTransfer::ResultDone)
        LogLine("Upload test failed: " + Utf8PathToAnsi(transfer.DescribeFailure(result), QuestionMarkFor));
    else if (!check.Check(name, data.size(), names, size >= 0, uint64_t(std::max<int64_t>(size, 0))))
        LogLine("Upload test failed: " + check.GetFailureText());
    else
        LogLine(WithoutTrailingLineBreaks(transfer.GetErrorText(0)));
    if (result == CInternetTransfer::ResultDone && !check.GetFailureText().empty())
        result = CInternetTransfer::ResultRemoteFile;

    LogLine("");
    LogLine("Attempting to remove test file.");
    transfer.FtpDeleteFile(address, user, password, "", port, timeout, false, passive);
    LogLine(WithoutTrailingLineBreaks(transfer.GetErrorText(transfer.m_dwLastError)));
    RemoveCreatedFolders(location, address, created);
    return result;
}

// The folders the upload created, the deepest first, until one cannot be removed.
void CUploadTester::RemoveCreatedFolders(const CUploadLocation& location, const std::string& address,
                                         const std::list<std::string>& folders)
{
    std::string server, path;
    CRemoteUrl::Split(address, server, path);
    CUploadTestTransfer transfer(*this);
    for (std::string folder : folders) {
        folder.erase(0, folder.find_first_not_of('/'));
        LogLine("");
        LogLine("Attempting to remove created folder: " + folder);
        int result = transfer.FtpRemoveFolder(server + "/" + folder, location.m_strUsername,
                                              location.m_strPassword, "",
                                              unsigned(std::max(location.m_nPort, 0)),
                                              uint32_t(std::max(location.m_nTimeout, 0)), false,
                                              location.m_bUsePassiveMode != 0);
        if (result != CInternetTransfer::ResultDone) {
            LogLine("Folder remove failed.");
            return;
        }
        LogLine(WithoutTrailingLineBreaks(transfer.GetErrorText(transfer.m_dwLastError)));
    }
}

int CUploadTester::RunSftp(const CUploadLocation& location)
{
    const std::string data = TestData();
    CSftpClient client;
    SUploadLocationParts parts;
    SplitUploadLocation(location.m_strLocation, parts);
    const std::string name = AnsiPathToUtf8(m_strShortFileName + ".tst");
    const std::string remotePath = RemoteFolderPath(parts) + name;
    client.m_strHostname = parts.host;
    client.m_strLogin = location.m_strUsername;
    client.m_strPassword = location.m_strPassword;
    client.m_nPort = uint32_t(std::max(location.m_nPort, 0));
    client.m_nTimeout = uint16_t(std::clamp<int32_t>(location.m_nTimeout, 0, std::numeric_limits<uint16_t>::max()));
    client.SetCancelFlag(m_pCancel);
    client.SetHostKeyApproval(m_hostKeyApproval);
    client.SetProgressEvent([this, &client](uint32_t done, uint32_t total) {
        ReportPercent(Percent(done, total));
        if (IsCancelled())
            client.Abort();
    });
    const auto failure = [&](const std::string& what) {
        return IsCancelled() ? "Error connecting to SFTP host: Test canceled." : what + client.GetLastErrorText();
    };

    LogLine("Uploading test file to: " + location.m_strLocation);
    LogLine("Trying to connect.");
    if (int result = client.Connect(); result != CSftpClient::ErrorNone) {
        if (!IsCancelled())
            LogLine("Could not connect to server.");
        LogLine(failure("Error connecting to SFTP host: "));
        return result;
    }
    // The connection's own report and the test's step, as the log has always shown them.
    LogLine("Connected to server.");
    LogLine("Connected to server.");

    for (size_t slash = remotePath.find('/', 1); slash != std::string::npos; slash = remotePath.find('/', slash + 1))
        client.MakeDirectory(remotePath.substr(0, slash));

    if (int result = client.PutText(data, remotePath); result != CSftpClient::ErrorNone) {
        LogLine(failure("Upload test failed: "));
        return result;
    }
    int result = CheckSftpUpload(client, RemoteFolderPath(parts), name, data.size());
    if (result == CSftpClient::ErrorNone)
        LogLine("Upload test succeeded.");
    LogLine("");
    LogLine("Attempting to remove test file.");
    if (client.DeleteFile(remotePath) != CSftpClient::ErrorNone)
        LogLine(failure("Removing of file failed: "));
    else
        LogLine("Removing of file succeeded");
    return result;
}

// The server must list the test file under the name sent with the bytes sent.
int CUploadTester::CheckSftpUpload(CSftpClient& client, const std::string& folder, const std::string& name,
                                   uint64_t size)
{
    std::vector<CSftpClient::SEntry> entries;
    if (int result = client.ListFolder(folder, entries); result != CSftpClient::ErrorNone) {
        LogLine("Upload test failed: " + client.GetLastErrorText());
        return result;
    }
    std::vector<std::string> names;
    uint64_t found = 0;
    for (const CSftpClient::SEntry& entry : entries) {
        names.push_back(entry.name);
        if (entry.name == name)
            found = entry.size;
    }
    CUploadedFileCheck check;
    if (check.Check(name, size, names, true, found))
        return CSftpClient::ErrorNone;
    LogLine("Upload test failed: " + check.GetFailureText());
    return CInternetTransfer::ResultRemoteFile;
}

int CUploadTester::RunFileCopy(const CUploadLocation& location)
{
    std::error_code ec;
    std::string tempPath = (std::filesystem::temp_directory_path(ec) / "qmrvptXXXXXX").string();
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        LogLine("Upload test failed: " + SystemErrorLine(errno));
        return CFileCopyOperation::kInvalidSource;
    }
    ::close(fd);
    std::string error;
    if (!WriteFileAtomic(tempPath, TestData(), &error)) {
        std::filesystem::remove(tempPath, ec);
        LogLine("Upload test failed: " + error);
        return CFileCopyOperation::kInvalidSource;
    }

    // The folder always ends in a separator, so a missing folder is reported as missing rather
    // than taken for the name of a file to create.
    std::string folder = location.m_strLocation;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    folder += "\\";

    LogLine("Uploading test file to: " + location.m_strLocation);
    CFileCopyOperation job;
    job.m_strSource = tempPath;
    job.m_strDestination = folder;
    job.m_bOverwrite = true;
    job.m_bIncludeHiddenSystem = true;
    job.m_pCancel = m_pCancel;
    job.m_OnProgress = [this](int position) { ReportPercent(uint32_t(std::max(position, 0))); };
    int result = job.Run();
    std::filesystem::remove(tempPath, ec);
    if (result != CFileCopyOperation::kSuccess) {
        std::string reason = GetFileCopyResultText(result);
        LogLine(reason.empty() ? std::string() : "Upload test failed: " + reason);
        return result;
    }
    LogLine("Upload test succeeded.");
    LogLine("");
    LogLine("Attempting to remove test file.");
    std::filesystem::path copy = ToNativePath(folder) / std::filesystem::path(tempPath).filename();
    if (std::filesystem::remove(copy, ec))
        LogLine("Removing of file succeeded");
    else
        LogLine("Removing of file failed: " + SystemErrorLine(ec ? ec.value() : ENOENT));
    return 0;
}
