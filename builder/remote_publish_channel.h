#pragma once
// What the builder's publish procedure needs of a server: the transfers, the failure in words and
// the few log lines in which FTP and SFTP publishing differ. CPublishFTPTransfer and
// CPublishSFTPTransfer implement it; the procedure (CProjectBuilder::PublishThroughChannel)
// decides what is sent, in which order, and what a failure means.
#include <string>

class IRemotePublishChannel {
public:
    virtual ~IRemotePublishChannel() = default;

    // Connects where the protocol keeps a connection; false with FailureText on failure.
    virtual bool Open() = 0;
    // The remote address of the server file with this extension, as the log shows it.
    virtual std::string RemoteName(const std::string& extension) const = 0;
    // The remote file's bytes; false when it cannot be fetched.
    virtual bool Fetch(const std::string& extension, std::string& content) = 0;
    virtual bool SendFile(const std::string& localPath, const std::string& extension) = 0;
    virtual bool SendText(const std::string& content, const std::string& extension) = 0;

    // The last failure in words, without a trailing line break.
    virtual std::string FailureText() const = 0;
    // True when the last operation ended because the build was cancelled.
    virtual bool WasCancelled() const = 0;

    // The line logged after sending a server file (empty: none).
    virtual std::string SentLine(bool sent) const = 0;
    // The line logged for a server file the location holds already.
    virtual std::string SkipLine(const std::string& localPath) const = 0;
    // The lines logged before and after sending the new record (empty: none).
    virtual std::string RecordIntroLine() const = 0;
    virtual std::string RecordSentLine(bool sent) const = 0;
};
