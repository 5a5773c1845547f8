#pragma once
// What the builder's publish procedure needs of a server: the transfers, the failure in words and
// the few log lines in which FTP and SFTP publishing differ. CPublishFTPTransfer and
// CPublishSFTPTransfer implement it; the procedure (CProjectBuilder::PublishThroughChannel)
// decides what is sent, in which order, and what a failure means.
//
// A server file is sent under a temporary name in its folder (PublishTempName) and put in the
// place of its real name only once it is proven complete (CRemoteFileReplacer), so a client never
// reads a partly written file and a failed publish never takes away a file that was there.
#include <cstdint>
#include <string>
#include <vector>

class IRemotePublishChannel {
public:
    virtual ~IRemotePublishChannel() = default;

    // Connects where the protocol keeps a connection; false with FailureText on failure.
    virtual bool Open() = 0;
    // The remote address of the server file with this extension, as the log shows it.
    virtual std::string RemoteName(const std::string& extension) const = 0;
    // The remote file's bytes; false when it cannot be fetched.
    virtual bool Fetch(const std::string& extension, std::string& content) = 0;
    // True when the last failure means the server cannot be reached at all (no connection, no
    // login), so that trying the next file would only wait as long again.
    virtual bool IsUnreachable() const = 0;
    // Lists the folder before anything is replaced and mends what an interrupted publish left
    // there (temporaries removed, old files put back), with a log line for each (control bytes
    // of the names escaped), in failures where the server would not do it; false, with
    // FailureText, when the folder cannot be listed.
    virtual bool PrepareFolder(std::vector<std::string>& lines, std::vector<std::string>& failures) = 0;
    // The size of the server file with this extension; false when the server cannot tell.
    virtual bool RemoteSize(const std::string& extension, uint64_t& size) = 0;
    // The SHA-256 (lower-case hexadecimal) the server computes of the server file with this
    // extension; false when it offers none.
    virtual bool RemoteChecksum(const std::string& /*extension*/, std::string& /*sha256*/) { return false; }
    virtual bool SendFile(const std::string& localPath, const std::string& extension) = 0;
    virtual bool SendText(const std::string& content, const std::string& extension) = 0;

    // After a file was sent: why the server could not show that it holds the bytes sent (it
    // tells no size of it), for a warning; empty when it showed it.
    virtual std::string UnverifiedText() const { return std::string(); }

    // The last failure in words, without a trailing line break; text the server sent is shown
    // with its control bytes escaped (ServerText).
    virtual std::string FailureText() const = 0;
    // True when the last operation ended because the build was cancelled.
    virtual bool WasCancelled() const = 0;

    // The line logged after sending a server file (empty: none).
    virtual std::string SentLine(bool sent) const = 0;
    // The line logged for a server file the location holds already.
    virtual std::string SkipLine(const std::string& localPath) const = 0;
    // The line logged after sending the new record (empty: none).
    virtual std::string RecordSentLine(bool sent) const = 0;
};
