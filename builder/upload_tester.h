#pragma once
// The test of one upload location: it sends a test file to the location as a publish sends a
// server file (under a temporary name, renamed into place, checked in the folder's listing),
// removes it again and the folders the upload had to create, and reports every step, its progress
// and the total time as lines of a log. The "Upload Test" dialog shows the lines and raises the cancel
// flag; the test never changes the location it is given or the project.
//
// An SFTP server whose host key is not yet known is trusted only when the host-key approval
// callback accepts its key (the dialog asks the author, who sees the fingerprint); the key is
// then added to the known-hosts file, so later builds trust it. Without a callback the key is
// refused. Passwords never appear in the log.
#include "builder/sftp_client.h"
#include "builder/upload_test_report.h"
#include "foundation/progress.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>

class CSessionVarList;
class CUploadLocation;
class CUploadTestTransfer;
struct SUploadLocationParts;

class CUploadTester final : public IUploadTestReport {
public:
    // A log line (text given) or a progress report (text null, percent given).
    using ReportCallback = std::function<void(const std::string* text, uint32_t percent)>;

    // pCancel may be null: the test then counts as never cancelled.
    CUploadTester(ReportCallback report, const CancelFlag* pCancel);

    // What the test takes of the open project: its build constants, replaced in the location's
    // texts (none: nothing replaced), and the client data's short file name, which names the
    // test file ("Update" unless set).
    void SetBuildConstants(const CSessionVarList* constants) { m_pConstants = constants; }
    void SetShortFileName(std::string name) { m_strShortFileName = std::move(name); }
    void SetHostKeyApproval(CSftpClient::HostKeyApproval approval) { m_hostKeyApproval = std::move(approval); }

    // -1 without a location; otherwise 0 when the test succeeded, non-zero when it failed (also
    // 0 for an unknown method, for which nothing is tested).
    int Run(const CUploadLocation* location);

    // "Uploading [", 50 characters of which the first percent / 2 are "-" and the rest blanks,
    // and "] (%u)" of the percentage after a percent sign.
    static std::string FormatProgressLine(uint32_t percent);
    // done / total × 100 cut to a whole number; 0 for a total of 0.
    static uint32_t Percent(uint64_t done, uint64_t total);

    // For the transfers of the test.
    void LogLine(const std::string& text) override;
    void ReportTransferred(uint64_t done, uint64_t total) override;

private:
    void ReportPercent(uint32_t percent);
    bool IsCancelled() const { return ::IsCancelled(m_pCancel); }
    int RunMethod(const CUploadLocation& location);
    // The login of an FTP location as the engine's calls take it.
    struct SFtpLogin {
        explicit SFtpLogin(const CUploadLocation& location);
        std::string user;
        std::string password;
        unsigned port;
        uint32_t timeout;
        bool passive;
    };

    int RunFtp(const CUploadLocation& location);
    int CheckFtpUpload(CUploadTestTransfer& transfer, const SFtpLogin& login, const SUploadLocationParts& parts,
                       const std::string& name, uint64_t size);
    int RunSftp(const CUploadLocation& location);
    int CheckSftpUpload(CSftpClient& client, const std::string& folder, const std::string& name, uint64_t size);
    void RemoveCreatedSftpFolders(CSftpClient& client, const std::list<std::string>& folders);
    int RunFileCopy(const CUploadLocation& location);
    std::string TestAddress(const CUploadLocation& location) const;
    void RemoveCreatedFolders(const CUploadLocation& location, const std::string& address,
                              const std::list<std::string>& folders);

    ReportCallback m_report;
    const CancelFlag* m_pCancel;
    const CSessionVarList* m_pConstants = nullptr;
    std::string m_strShortFileName = "Update";
    CSftpClient::HostKeyApproval m_hostKeyApproval;
    std::string m_strPassword;  // of the location under test, hidden in every line
};
