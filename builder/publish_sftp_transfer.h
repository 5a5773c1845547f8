#pragma once
// The SFTP side of publishing one upload location: one connection for the whole location, the
// remote folders created on the way, progress reports turned into steps of the build's progress
// bar and the build's cancel into an abort of the running transfer.
//
// A build never accepts a host key: the server's key must be in the known-hosts file already
// (put there by a test of the location, or by hand), so an unknown or changed key fails the
// connection with its fingerprints and the line to add in the error.
#include "builder/remote_publish_channel.h"
#include "builder/remote_file_replacer.h"
#include "builder/sftp_client.h"

#include <functional>
#include <map>
#include <string>

class IBuildLog;
class CUploadLocation;
struct SUploadLocationParts;

class CPublishSFTPTransfer final : public IRemotePublishChannel, private IRemoteFolder {
public:
    // parts: the location taken apart (SplitUploadLocation), its folder already checked.
    CPublishSFTPTransfer(IBuildLog& log, const CUploadLocation& location,
                         const SUploadLocationParts& parts, const std::string& serverFileName);

    // Connects, then creates every folder of the remote path (one that exists already is the
    // ordinary case, so their failures are not errors).
    bool Open() override;
    std::string RemoteName(const std::string& extension) const override;
    bool Fetch(const std::string& extension, std::string& content) override;
    bool IsUnreachable() const override;
    bool PrepareFolder(std::vector<std::string>& lines, std::vector<std::string>& failures) override;
    bool RemoteSize(const std::string& extension, uint64_t& size) override;
    bool SendFile(const std::string& localPath, const std::string& extension) override;
    bool SendText(const std::string& content, const std::string& extension) override;
    std::string FailureText() const override;
    bool WasCancelled() const override;
    std::string SentLine(bool sent) const override;
    std::string SkipLine(const std::string& localPath) const override;
    std::string RecordSentLine(bool sent) const override;

private:
    void OnProgress(uint32_t done, uint32_t total);
    // The folder's files, for the replacer.
    bool ListNames(std::vector<std::string>& names) override;
    bool FileSize(const std::string& name, uint64_t& size) override;
    bool RenameFile(const std::string& from, const std::string& to) override;
    bool DeleteFile(const std::string& name) override;
    bool StoreSent(const std::string& name) override;
    bool StoreCopy(const std::string& from, const std::string& to) override;
    std::string LastFailure() const override { return m_client.GetLastErrorText(); }
    void HoldCancel(bool hold) override { m_bCancelHeld = hold; }
    // The build's cancel, unless the replacer holds it.
    bool CancelRequested() { return !m_bCancelHeld && m_log.IsCancelled(); }
    // The folder's files with their sizes in m_sizes.
    bool ListSizes();
    // Makes the folder at path (no "/" at its end) and the levels above it that are missing.
    bool MakeFolder(const std::string& path);
    // m_sizes as the folder holds it: listed again only once something was changed in it since.
    bool FreshSizes() { return m_bListed || ListSizes(); }
    // Sends the file's bytes (m_storeSent) to the temporary name; false when the transfer failed.
    bool StoreTemporary(const std::string& tempName, uint64_t size);
    // Removes what a failed transfer left under the temporary name; false, for the failed send.
    bool RemovePartial(const std::string& tempName);
    // The failed transfer's error while its removal runs after it, else the client's last.
    uint16_t LastError() const;
    // Puts the uploaded temporary file in the place of the server file.
    bool Finish(const std::string& tempName, const std::string& extension, uint64_t expectedSize);

    IBuildLog& m_log;
    std::string m_strServerFileName;  // the native (UTF-8) name, as on disk and on the wire
    std::string m_strBaseUrl;     // "sftp://host/folder/name", as the log shows it
    std::string m_strFolderPath;  // the native server path of the folder, "/" at both ends
    CRemoteFileReplacer m_replacer{*this};
    bool m_bReplaceFailed = false;
    bool m_bCancelHeld = false;
    uint16_t m_nSendError = CSftpClient::ErrorNone;  // of the failed transfer (ErrorNone: none)
    std::string m_strSendError;
    // Sends the bytes of the server file being sent to a server path.
    std::function<int(const std::string& path)> m_storeSent;
    std::map<std::string, uint64_t> m_sizes;  // the folder's files, as its listing gave them
    // Nothing was sent, renamed or removed since m_sizes was listed: each listing serves every
    // question asked before the next change, as every SFTP listing costs several round trips.
    bool m_bListed = false;
    CSftpClient m_client;
};
