#pragma once
// The FTP side of publishing one upload location: the transfer engine, given the location's
// connection settings, with its progress reports turned into steps of the build's progress bar
// and the build's cancel into the engine's. One object per location.
#include "builder/internet_transfer.h"
#include "builder/remote_file_replacer.h"
#include "builder/remote_publish_channel.h"
#include "builder/upload_address.h"

#include <functional>
#include <map>
#include <string>

class IBuildLog;
class CUploadLocation;

class CPublishFTPTransfer final : public CInternetTransfer, public IRemotePublishChannel, private IRemoteFolder {
public:
    // parts: the location taken apart (SplitUploadLocation), its folder already checked.
    // The connection is kept from one operation to the next for the whole publish.
    CPublishFTPTransfer(IBuildLog& log, const CUploadLocation& location,
                        const SUploadLocationParts& parts, const std::string& serverFileName);
    ~CPublishFTPTransfer() override;

    // Data reports advance the build's bar by tenths of the transfer; every report keeps the
    // windows alive and stops the transfer once the build is cancelled.
    bool OnProgress(uint32_t total, uint32_t done, double rate, uint32_t secondsLeft,
                    const std::string& timeLeft, const std::string& status) override;

    // A stalled transfer sends no data reports: the build's cancel is asked here as well.
    bool PollCancel() override;

    bool Open() override { return true; }
    std::string RemoteName(const std::string& extension) const override;
    bool Fetch(const std::string& extension, std::string& content) override;
    bool IsUnreachable() const override;
    bool PrepareFolder(std::vector<std::string>& lines, std::vector<std::string>& failures) override;
    bool RemoteSize(const std::string& extension, uint64_t& size) override;
    bool RemoteChecksum(const std::string& extension, std::string& sha256) override;
    std::string UnverifiedText() const override;
    bool SendFile(const std::string& localPath, const std::string& extension) override;
    bool SendText(const std::string& content, const std::string& extension) override;
    std::string FailureText() const override;
    bool WasCancelled() const override;
    std::string SentLine(bool sent) const override;
    std::string SkipLine(const std::string& localPath) const override;
    std::string RecordSentLine(bool sent) const override;

private:
    // The engine's address of a name in the location's folder.
    std::string EngineUrl(const std::string& name) const;
    // The folder's files, for the replacer; names as the server sends them.
    bool ListNames(std::vector<std::string>& names) override;
    bool FileSize(const std::string& name, uint64_t& size) override;
    bool DescribeFile(const std::string& name, std::string& heldName, uint64_t& size) override;
    bool FileChecksum(const std::string& name, std::string& sha256) override;
    bool RenameFile(const std::string& from, const std::string& to) override;
    bool DeleteFile(const std::string& name) override;
    bool StoreSent(const std::string& name) override;
    bool StoreCopy(const std::string& from, const std::string& to) override;
    std::string LastFailure() const override { return FailureText(); }
    void HoldCancel(bool hold) override { m_bCancelHeld = hold; }
    bool ChecksumBefore(const std::string& name, std::string& sha256) override;
    // The build's cancel, unless the replacer holds it.
    bool CancelRequested();
    // Removes what a failed transfer left under the temporary name; false, for the failed send.
    bool RemovePartial(const std::string& tempName);
    // Puts the uploaded temporary file in the place of the server file.
    bool Finish(const std::string& tempName, const std::string& extension, uint64_t expectedSize,
                const std::string& sha256);
    std::string m_strSentName;  // the server file last sent
    std::map<std::string, std::string> m_fetched;  // SHA-256 of the server files fetched, by name

    // The last operation's result when the server does not hold a file as it was sent.
    static constexpr int kResultNotAsSent = 100;

    IBuildLog& m_log;
    const CUploadLocation& m_location;
    std::string m_strServerFileName;  // the native (UTF-8) name, as on disk and on the wire
    std::string m_strBaseUrl;     // as the log shows it
    SUploadLocationParts m_parts;  // the folder below the login folder
    int m_nLastResult = ResultDone;
    bool m_bVerified = false;
    bool m_bCancelHeld = false;  // the server told a size or checksum of the file being sent
    // Sends the bytes of the server file being sent to an engine address.
    std::function<int(const std::string& url)> m_storeSent;
    CRemoteFileReplacer m_replacer{*this};
};
