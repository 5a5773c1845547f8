/*
 * Tries out an upload location by sending a small generated file to it, checking the outcome and
 * clearing up again. Run expands the location, refuses a foreign scheme or a bad folder, and hands
 * over to the FTP, SFTP or file-copy run. The two server runs upload under a temporary name,
 * rename, check the listing, delete the file and then remove the folders they created, in that
 * order. Log lines and percentages share one callback, and m_strPassword has to be set before the
 * first line so that LogLine can mask it.
 */
#include "builder/upload_tester.h"

#include "builder/file_copy_result_text.h"
#include "builder/internet_error.h"
#include "builder/password_mask.h"
#include "builder/publish_temp_name.h"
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
    // A clock set back during the test would give a negative span, which is shown as zero. 3725
    // seconds become "01:02:05".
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
    // The text is cut at its first carriage return, so that it stays one line of the log. A code
    // without text is printed unsigned, -1 as 4294967295.
    size_t cr = text.find('\r');
    if (cr != std::string::npos)
        text.erase(cr);
    return text.empty() ? "Unknown error: " + std::to_string(unsigned(code)) : text;
}

// The engine's words on a failure, in the log's encoding.
std::string FtpFailureText(const CInternetTransfer& transfer, int result)
{
    return Utf8PathToAnsi(transfer.DescribeFailure(result), QuestionMarkFor);
}

bool IsFolderRefused(const CUploadLocation& location)
{
    SUploadLocationParts parts;
    switch (location.m_nUploadMethod) {
    case CUploadLocation::MethodFTP:
    case CUploadLocation::MethodSFTP:
        // Only BadFolder counts as a refused folder; a BadHost result does not stop the test here.
        return SplitUploadLocation(location.m_strLocation, parts) == EUploadLocationCheck::BadFolder;
    case CUploadLocation::MethodCopy:
        return !IsCopyFolderAllowed(location.m_strLocation);
    default:
        return false;
    }
}

} // namespace

// Holds the login values in the types the FTP calls take. Negative numbers are raised to 0 before
// the conversion, since -1 would turn into 4294967295.
CUploadTester::SFtpLogin::SFtpLogin(const CUploadLocation& location)
    : user(location.m_strUsername), password(location.m_strPassword), port(unsigned(std::max(location.m_nPort, 0))),
      timeout(uint32_t(std::max(location.m_nTimeout, 0))), passive(location.m_bUsePassiveMode != 0)
{
}

CUploadTester::CUploadTester(ReportCallback report, const CancelFlag* pCancel)
    : m_report(std::move(report)), m_pCancel(pCancel)
{
}

int CUploadTester::Run(const CUploadLocation* location)
{
    if (!location)
        return -1;
    // Variables are expanded in a copy, so the caller's location keeps its text as written.
    CUploadLocation expanded = *location;
    if (m_pConstants)
        expanded.ExpandVariables(*m_pConstants);
    // The expanded password is the one used for the login, so it is the one that LogLine must
    // hide.
    m_strPassword = expanded.m_strPassword;

    LogLine("Beginning the test.");
    LogLine("");
    auto start = Clock().Now();
    int result = 0;
    // An address of another method's scheme, or a folder that could leave the location, is refused
    // before anything is connected or copied.
    if (const std::string refusal = ForeignSchemeRefusal(expanded.m_strLocation, expanded.m_nUploadMethod);
        !refusal.empty()) {
        LogLine("Upload test failed: " + refusal);
        result = CInternetTransfer::ResultRemoteFile;
    } else if (IsFolderRefused(expanded)) {
        LogLine("Upload test failed: " + UploadFolderRefusal(expanded.m_strID));
        result = CInternetTransfer::ResultRemoteFile;
    } else {
        result = RunMethod(expanded);
    }
    // Refused tests come through here too, so their log also ends with the closing lines and the
    // time.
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
    // Each dash stands for two percent: 37 gives 18 dashes and "(%37)". The cap keeps a percentage
    // above 100 from writing past the end of the bar, while the number is still printed as it is.
    std::fill_n(bar.begin(), std::min<uint32_t>(percent / 2, kProgressWidth), '-');
    return "Uploading [" + bar + "] (%" + std::to_string(percent) + ")";
}

uint32_t CUploadTester::Percent(uint64_t done, uint64_t total)
{
    // An empty total would divide by zero and counts as 0 percent.
    if (total == 0)
        return 0;
    double percent = double(done) / double(total) * 100.0;
    // The fraction is dropped, so 1 of 3 gives 33. The limit is applied while the value is still a
    // double, because converting one too large for uint32_t is undefined.
    return uint32_t(std::min<double>(percent, std::numeric_limits<uint32_t>::max()));
}

void CUploadTester::LogLine(const std::string& text)
{
    if (!m_report)
        return;
    std::string masked = MaskPassword(text, m_strPassword);
    // A non-null text marks a log line, and the 0 beside it is no progress. The pointer refers to
    // a local string, so the receiver must copy the text if it needs it after the call.
    m_report(&masked, 0);
}

void CUploadTester::ReportTransferred(uint64_t done, uint64_t total)
{
    ReportPercent(Percent(done, total));
}

void CUploadTester::ReportPercent(uint32_t percent)
{
    if (m_report)
        m_report(nullptr, percent);
}

std::string CUploadTester::TestAddress(const CUploadLocation& location) const
{
    // The server runs don't send to this address; they build theirs from the split parts and a
    // UTF-8 name.
    return UploadFileAddress(location.m_strLocation, m_strShortFileName + ".tst");
}

// The test walks what a publish does with a server file: the bytes go to a temporary name made
// as a publish makes it, which is renamed onto the test file's name; the server must list that
// name with the bytes sent; then the file is removed, and so are the folders the upload made,
// whatever came of the test. Each step that fails says so with the server's reply.
int CUploadTester::RunFtp(const CUploadLocation& location)
{
    SUploadLocationParts parts;
    // The returned check is not needed for the folder, as Run has already refused a BadFolder
    // location.
    SplitUploadLocation(location.m_strLocation, parts);
    const std::string name = AnsiPathToUtf8(m_strShortFileName + ".tst");
    const std::string temp = PublishTempName(name);
    const std::string text = TestData();
    const CInternetTransfer::ByteArray data(text.begin(), text.end());
    const SFtpLogin login(location);

    CUploadTestTransfer transfer(*this, m_pCancel);
    LogLine("Uploading test file to: " + location.m_strLocation);
    int result = transfer.FtpPutFromMemory(FtpEngineAddress(parts, temp), &data, login.user, login.password, "",
                                           login.port, login.timeout, false, login.passive);
    // Copied before the transfer object is used again, so that the clean-up works from the
    // upload's own list.
    const std::list<std::string> created = transfer.m_createdFolders;
    std::string held;  // the name under which the server holds the test's bytes
    if (result == CInternetTransfer::ResultDone) {
        // The source is a full engine address, but the new name is passed bare, without folder or
        // escaping.
        result = transfer.FtpRenameFile(FtpEngineAddress(parts, temp), name, login.user, login.password, "",
                                        login.port, login.timeout, false, login.passive);
        // After a failed rename the bytes are still under the temporary name, and that is what the
        // clean-up below must delete.
        held = result == CInternetTransfer::ResultDone ? name : temp;
    }
    // An empty held means that the upload itself failed. The partial file is then deleted at once,
    // except after a cancel or a failed connection. After a failed rename held is set, and the
    // common removal below does the work.
    if (result != CInternetTransfer::ResultDone) {
        LogLine("Upload test failed: " + FtpFailureText(transfer, result));
        // A transfer that failed on its way may have left part of the file.
        if (held.empty() && result != CInternetTransfer::ResultCancelled && result != CInternetTransfer::ResultConnection)
            transfer.FtpDeleteFile(FtpEngineAddress(parts, temp), login.user, login.password, "", login.port,
                                   login.timeout, false, login.passive);
    } else {
        result = CheckFtpUpload(transfer, login, parts, name, data.size());
    }
    if (!held.empty()) {
        LogLine("");
        LogLine("Attempting to remove test file.");
        int removed = transfer.FtpDeleteFile(FtpEngineAddress(parts, held), login.user, login.password, "",
                                             login.port, login.timeout, false, login.passive);
        LogLine(removed == CInternetTransfer::ResultDone ? WithoutTrailingLineBreaks(transfer.GetErrorText(0))
                                                         : "Removing of file failed: " +
                                                               FtpFailureText(transfer, removed));
        // A failed removal becomes the result only if all before it went well, so the first
        // failure is the one returned.
        if (result == CInternetTransfer::ResultDone)
            result = removed;
    }
    // Comes after the file's removal, because a folder that still holds the file could not be
    // removed. Of the address only the server part is used.
    RemoveCreatedFolders(location, FtpEngineAddress(parts, name), created);
    return result;
}

// The server must list the test file under the name sent with the bytes sent.
int CUploadTester::CheckFtpUpload(CUploadTestTransfer& transfer, const SFtpLogin& login,
                                  const SUploadLocationParts& parts, const std::string& name, uint64_t size)
{
    std::vector<std::string> names;
    // -1 stands for a size that is not known. The size query's own result is not looked at: held
    // >= 0 tells the check whether there is a size, and the max below keeps -1 from turning into a
    // huge unsigned number.
    int64_t held = -1;
    // An empty file name makes the engine address that of the folder itself.
    int result = transfer.FtpListFolder(FtpEngineAddress(parts, ""), names, login.user, login.password, "",
                                        login.port, login.timeout, false, login.passive);
    if (result == CInternetTransfer::ResultDone)
        transfer.FtpGetFileSize(FtpEngineAddress(parts, name), held, login.user, login.password, "", login.port,
                                login.timeout, false, login.passive);
    if (result != CInternetTransfer::ResultDone) {
        LogLine("Upload test failed: " + FtpFailureText(transfer, result));
        return result;
    }
    CUploadedFileCheck check;
    if (!check.Check(name, size, names, held >= 0, uint64_t(std::max<int64_t>(held, 0)))) {
        LogLine("Upload test failed: " + check.GetFailureText());
        return CInternetTransfer::ResultRemoteFile;
    }
    LogLine(WithoutTrailingLineBreaks(transfer.GetErrorText(0)));
    return CInternetTransfer::ResultDone;
}

// The folders the upload created, the deepest first, until one cannot be removed.
void CUploadTester::RemoveCreatedFolders(const CUploadLocation& location, const std::string& address,
                                         const std::list<std::string>& folders)
{
    std::string server, path;
    CRemoteUrl::Split(address, server, path);
    CUploadTestTransfer transfer(*this, m_pCancel);
    const SFtpLogin login(location);
    // Taken by value because the leading slashes are cut off: "/a/b" becomes "a/b", and one slash
    // is put back behind the server name.
    for (std::string folder : folders) {
        folder.erase(0, folder.find_first_not_of('/'));
        LogLine("");
        LogLine("Attempting to remove created folder: " + folder);
        int result = transfer.FtpRemoveFolder(server + "/" + folder, login.user, login.password, "", login.port,
                                              login.timeout, false, login.passive);
        if (result != CInternetTransfer::ResultDone) {
            LogLine("Folder remove failed.");
            // The folders above contain the one that stayed, so trying them would fail as well.
            // The test's result is not changed by this.
            return;
        }
        LogLine(WithoutTrailingLineBreaks(transfer.GetErrorText(transfer.m_dwLastError)));
    }
}

// Takes the same steps as RunFtp, but over one client that stays connected from the first folder
// to the last removal, and it creates the missing folders itself.
int CUploadTester::RunSftp(const CUploadLocation& location)
{
    const std::string data = TestData();
    CSftpClient client;
    SUploadLocationParts parts;
    SplitUploadLocation(location.m_strLocation, parts);
    // The path ends in "/", so the file names below are appended without a separator.
    const std::string folder = RemoteFolderPath(parts);
    const std::string name = AnsiPathToUtf8(m_strShortFileName + ".tst");
    const std::string temp = PublishTempName(name);
    client.m_strHostname = parts.host;
    client.m_strLogin = location.m_strUsername;
    client.m_strPassword = location.m_strPassword;
    client.m_nPort = uint32_t(std::max(location.m_nPort, 0));
    // The client's timeout has 16 bits: 70000 is held at 65535, where a plain conversion would
    // wrap round to 4464.
    client.m_nTimeout = uint16_t(std::clamp<int32_t>(location.m_nTimeout, 0, std::numeric_limits<uint16_t>::max()));
    client.SetCancelFlag(m_pCancel);
    client.SetHostKeyApproval(m_hostKeyApproval);
    // The callback is also where a running transfer notices a cancel request. It refers to the
    // client by reference, which holds because the client keeps the callback and both end with
    // this method.
    client.SetProgressEvent([this, &client](uint32_t done, uint32_t total) {
        ReportTransferred(done, total);
        if (IsCancelled())
            client.Abort();
    });
    // After a cancel the client's last error is only a consequence, so a fixed text replaces both
    // the caller's words and the error.
    const auto failure = [&](const std::string& what) {
        return IsCancelled() ? "Error connecting to SFTP host: Test canceled." : what + client.GetLastErrorText();
    };

    LogLine("Uploading test file to: " + location.m_strLocation);
    LogLine("Trying to connect.");
    // Nothing has been created on the server yet, so a failed connection returns without any
    // clean-up.
    if (int result = client.Connect(); result != CSftpClient::ErrorNone) {
        if (!IsCancelled())
            LogLine("Could not connect to server.");
        LogLine(failure("Error connecting to SFTP host: "));
        return result;
    }
    // The connection's own report and the test's step, as the log has always shown them.
    LogLine("Connected to server.");
    LogLine("Connected to server.");

    std::list<std::string> created;  // the last created first
    // The search starts behind the leading slash: "/a/b/" tries "/a", then "/a/b", and "/" tries
    // nothing. Errors are passed over, since a folder that already exists cannot be made again; a
    // folder that truly could not be made shows up in the upload. Only folders made here are
    // recorded, so existing ones are never removed.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        if (client.MakeDirectory(folder.substr(0, slash)) == CSftpClient::ErrorNone)
            created.push_front(folder.substr(0, slash));

    std::string held;  // the name under which the server holds the test's bytes
    int result = client.PutText(data, folder + temp);
    if (result != CSftpClient::ErrorNone) {
        LogLine(failure("Upload test failed: "));
        // A transfer that failed on its way may have left part of the file.
        if (!IsCancelled())
            client.DeleteFile(folder + temp);
    } else if (result = client.Rename(folder + temp, folder + name); result != CSftpClient::ErrorNone) {
        LogLine(failure("Upload test failed: "));
        held = temp;
    } else {
        held = name;
        result = CheckSftpUpload(client, folder, name, data.size());
        if (result == CSftpClient::ErrorNone)
            LogLine("Upload test succeeded.");
    }
    // Set whenever the upload went through, even if the rename or the check failed, so the file is
    // removed in those cases too.
    if (!held.empty()) {
        LogLine("");
        LogLine("Attempting to remove test file.");
        int removed = client.DeleteFile(folder + held);
        LogLine(removed == CSftpClient::ErrorNone ? std::string("Removing of file succeeded")
                                                  : failure("Removing of file failed: "));
        // As with FTP, an earlier failure is kept and a failed removal counts only after success.
        if (result == CSftpClient::ErrorNone)
            result = removed;
    }
    RemoveCreatedSftpFolders(client, created);
    return result;
}

// The folders the test created, the deepest first, until one cannot be removed.
void CUploadTester::RemoveCreatedSftpFolders(CSftpClient& client, const std::list<std::string>& folders)
{
    for (const std::string& folder : folders) {
        LogLine("");
        LogLine("Attempting to remove created folder: " + folder);
        if (client.RemoveDirectory(folder) != CSftpClient::ErrorNone) {
            LogLine("Folder remove failed: " + client.GetLastErrorText());
            // The remaining folders are parents of this one and cannot be empty while it is there.
            return;
        }
        LogLine("Removing of folder succeeded");
    }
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
    // Stays 0 if the name is not listed. The check also gets all the names, so it can tell a
    // missing file from an empty one.
    uint64_t found = 0;
    for (const CSftpClient::SEntry& entry : entries) {
        names.push_back(entry.name);
        if (entry.name == name)
            found = entry.size;
    }
    CUploadedFileCheck check;
    // The size comes with the listing, so it is always passed as known, without the separate query
    // that FTP needs.
    if (check.Check(name, size, names, true, found))
        return CSftpClient::ErrorNone;
    LogLine("Upload test failed: " + check.GetFailureText());
    return CInternetTransfer::ResultRemoteFile;
}

int CUploadTester::RunFileCopy(const CUploadLocation& location)
{
    std::error_code ec;
    std::string tempPath = (std::filesystem::temp_directory_path(ec) / "qmrvptXXXXXX").string();
    // mkstemp writes the final name over the X's in place and creates the file, so the name is
    // already taken when the data is written.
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
    // Mixed trailing separators are all removed before one is added: "D:\out\/" becomes "D:\out\".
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
    // The position is passed on as a percentage; a negative one would become a huge unsigned
    // number and is raised to 0.
    job.m_OnProgress = [this](int position) { ReportPercent(uint32_t(std::max(position, 0))); };
    int result = job.Run();
    // Removed before the result is looked at, so the local file goes after a failed copy as well.
    std::filesystem::remove(tempPath, ec);
    if (result != CFileCopyOperation::kSuccess) {
        std::string reason = GetFileCopyResultText(result);
        // A result without a text of its own leaves an empty line instead of a prefix with nothing
        // behind it.
        LogLine(reason.empty() ? std::string() : "Upload test failed: " + reason);
        return result;
    }
    LogLine("Upload test succeeded.");
    LogLine("");
    LogLine("Attempting to remove test file.");
    // The destination was a folder, so the copy bears the temporary file's own name.
    std::filesystem::path copy = ToNativePath(folder) / std::filesystem::path(tempPath).filename();
    // remove also returns false, with no error set, when the file is not there; ENOENT then
    // supplies the reason.
    if (std::filesystem::remove(copy, ec))
        LogLine("Removing of file succeeded");
    else
        LogLine("Removing of file failed: " + SystemErrorLine(ec ? ec.value() : ENOENT));
    return 0;
}
