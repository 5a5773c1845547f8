// Publishing to FTP and SFTP locations: the per-location procedure both share, over the channel
// of the location's protocol.
#include "builder/project_builder.h"

#include "builder/password_mask.h"
#include "builder/publish_ftp_transfer.h"
#include "builder/publish_sftp_transfer.h"
#include "builder/remote_publish_channel.h"
#include "builder/server_text.h"
#include "builder/sha256_text.h"
#include "builder/upload_address.h"
#include "foundation/native_path.h"
#include "foundation/text_trim.h"
#include "foundation/version_string.h"
#include "foundation/xml_document.h"
#include "project/server_publish_data.h"
#include "project/upload_location.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

template <class TChannel>
int32_t CProjectBuilder::PublishByChannel(CUploadLocation* location, const std::string& localBase,
                                          const std::string& signature)
{
    if (!location)
        return kNoUploadLocation;
    // An address of another method's scheme, or a folder that could leave the location, is
    // refused before anything is connected: no login goes by a method the user did not choose.
    if (const std::string refusal = ForeignSchemeRefusal(location->m_strLocation, location->m_nUploadMethod);
        !refusal.empty()) {
        AddErrorMasked(*location, kTs1NotSent, "Upload location \"" + location->m_strID + "\": " + refusal);
        return kTs1NotSent;
    }
    SUploadLocationParts parts;
    if (SplitUploadLocation(location->m_strLocation, parts) == EUploadLocationCheck::BadFolder) {
        AddErrorMasked(*location, kTs1NotSent, UploadFolderRefusal(location->m_strID));
        return kTs1NotSent;
    }
    TChannel transfer(*this, *location, parts, GetServerFileName());
    return PublishThroughChannel(transfer, *location, localBase, signature);
}

int32_t CProjectBuilder::PublishByFTP(CUploadLocation* location, const std::string& localBase,
                                      const std::string& signature)
{
    return PublishByChannel<CPublishFTPTransfer>(location, localBase, signature);
}

int32_t CProjectBuilder::PublishBySFTP(CUploadLocation* location, const std::string& localBase,
                                       const std::string& signature)
{
    return PublishByChannel<CPublishSFTPTransfer>(location, localBase, signature);
}

void CProjectBuilder::StepTransferProgress(uint64_t done, uint64_t total)
{
    uint64_t percent = total == 0 ? 0 : uint64_t(double(done) / double(total) * 100.0);
    if (m_Progress.m_nTransferCounter != m_Progress.m_nLastSeenCounter) {
        std::fill(m_Progress.m_aStepFlags.begin(), m_Progress.m_aStepFlags.end(), 0);
        m_Progress.m_nLastSeenCounter = m_Progress.m_nTransferCounter;
    }
    uint64_t tenths = std::min<uint64_t>(percent / 10, m_Progress.m_aStepFlags.size());
    for (uint64_t i = 0; i < tenths; ++i) {
        if (m_Progress.m_aStepFlags[i])
            continue;
        m_Progress.m_aStepFlags[i] = 1;
        m_Progress.StepIt();
    }
}

int32_t CProjectBuilder::PublishThroughChannel(IRemotePublishChannel& channel,
                                               CUploadLocation& location,
                                               const std::string& localBase,
                                               const std::string& signature)
{
    const std::string localTs2 = localBase + ".ts2";
    const std::string localTs3 = localBase + ".ts3";
    CServerPublishData record(localTs3);
    record.SetBuildDataSignature(signature);
    record.GetCRCInfo().ReadFromZip(ToNativePath(localTs2).string());
    CServerPublishData previous;

    if (!channel.Open()) {
        if (channel.WasCancelled())
            return kCancelled;
        AddErrorMasked(location, kSftpNotConnected,
                       "Error connecting to SFTP host: " + channel.FailureText());
        return kSftpNotConnected;
    }

    // A server that cannot be reached, or cannot list the folder, fails before anything is
    // replaced rather than after one more time-out per file.
    auto failBeforeReplacing = [&] {
        AddErrorMasked(location, kTs1NotSent,
                       WithoutTrailingLineBreaks("Uploading: " + DisplayPath(localBase) + ".ts1\r\nTo: " +
                                                 channel.RemoteName(".ts1") + " failed\r\nReason: " +
                                                 channel.FailureText()));
        return kTs1NotSent;
    };

    // A record that cannot be fetched or read leaves every file to be sent.
    bool sendTs2 = true;
    bool sendTs3 = true;
    std::string previousText;
    ++m_Progress.m_nTransferCounter;
    if (channel.Fetch(".tsx", previousText)) {
        CXmlDocument previousDoc;
        if (previousDoc.SetDocumentText(previousText) && previous.LoadXML(previousDoc))
            ApplySendRules(record, previous, true, sendTs2, sendTs3);
    } else if (!channel.WasCancelled()) {
        LogMasked(location, ">> Could not fetch " + channel.RemoteName(".tsx") + ": " + channel.FailureText());
        if (channel.IsUnreachable())
            return failBeforeReplacing();
    }
    std::vector<std::string> mended, unmended;
    if (!channel.PrepareFolder(mended, unmended)) {
        if (channel.WasCancelled())
            return kCancelled;
        return failBeforeReplacing();
    }
    for (const std::string& line : mended)
        LogMasked(location, ">> " + line);
    // What the server would not mend is left on it: a warning, not a line among the rest.
    for (const std::string& line : unmended)
        AddUnnumberedWarning(
            MaskPassword(">> Warning: " + line + (line.back() == '.' ? "" : "."), location.m_strPassword));
    NoteNonAsciiNames(location);

    // What the record calls current is trusted only when the server's file has the size of the
    // local one it stands for and, where the server computes checksums, its bytes; otherwise it
    // is sent again.
    auto serverHoldsLocalFile = [&](const std::string& localPath, const std::string& extension) {
        std::error_code ec;
        uint64_t localSize = std::filesystem::file_size(ToNativePath(localPath), ec);
        uint64_t remoteSize = 0;
        if (ec || !channel.RemoteSize(extension, remoteSize) || remoteSize != localSize) {
            LogMasked(location, ">> " + channel.RemoteName(extension) + " is not the size of " +
                                    DisplayPath(localPath) + ": it is sent again");
            return false;
        }
        std::string held;
        if (!channel.RemoteChecksum(extension, held))
            return true;
        const std::string local = FileSha256Text(ToNativePath(localPath).string());
        if (held == local)
            return true;
        LogMasked(location, ">> " + channel.RemoteName(extension) + " does not hold the bytes of " +
                                DisplayPath(localPath) + " (SHA-256 " + ServerText(held) + ", not " + local +
                                "): it is sent again");
        return false;
    };
    if (!sendTs2)
        sendTs2 = !serverHoldsLocalFile(localTs2, ".ts2");
    // A newer client on the server is kept whatever its size.
    if (!sendTs3 && CompareVersionStrings(record.GetClientVersion(), previous.GetClientVersion()) == 0)
        sendTs3 = !serverHoldsLocalFile(localTs3, ".ts3");

    if (int32_t code = SendServerFile(channel, location, localBase + ".ts1", ".ts1", kTs1NotSent))
        return code;
    StampLastUpload(&location);
    if (IsCancelled())
        return kCancelled;

    if (sendTs2) {
        if (int32_t code = SendServerFile(channel, location, localTs2, ".ts2", kTs2NotSent))
            return code;
    } else {
        LogMasked(location, channel.SkipLine(localTs2));
        record.SetDataPublishDate(previous.GetDataPublishDate());
        m_Progress.StepBy(CBuildProgress::kStepsPerFile);
    }
    if (IsCancelled())
        return kCancelled;

    if (sendTs3) {
        if (int32_t code = SendServerFile(channel, location, localTs3, ".ts3", kTs3NotSent))
            return code;
        record.SetClientPublishDate(record.GetToday());
    } else {
        LogMasked(location, channel.SkipLine(localTs3));
        record.SetClientPublishDate(previous.GetClientPublishDate());
        m_Progress.StepBy(CBuildProgress::kStepsPerFile);
    }
    if (IsCancelled())
        return kCancelled;

    return SendLocationRecord(channel, location, record);
}

// A transfer that the cancel interrupted did not send its file: the build ends as cancelled,
// with no error of its own and without stamping the location.
int32_t CProjectBuilder::SendServerFile(IRemotePublishChannel& channel,
                                        const CUploadLocation& location,
                                        const std::string& localPath,
                                        const std::string& extension, int32_t failCode)
{
    const std::string remote = channel.RemoteName(extension);
    LogMasked(location, ">> Uploading: " + DisplayPath(localPath) + "\r\n>> To: " + remote);
    ++m_Progress.m_nTransferCounter;
    bool sent = channel.SendFile(ToNativePath(localPath).string(), extension);
    if (std::string line = channel.SentLine(sent); !line.empty())
        LogMasked(location, line);
    if (sent) {
        WarnUnverified(channel, location);
        return 0;
    }
    // A replacement finished under a held cancel and failed reports its failure: it names where
    // the server's copies are.
    if (channel.WasCancelled())
        return kCancelled;
    AddErrorMasked(location, failCode,
                   WithoutTrailingLineBreaks("Uploading: " + DisplayPath(localPath) + "\r\nTo: " +
                                             remote + " failed\r\nReason: " + channel.FailureText()));
    return failCode;
}

// The record goes last, after every file it describes. When it cannot be stored the location
// keeps its previous record, which no longer describes its files: the build reports that as the
// failure it is rather than as a finished publish.
int32_t CProjectBuilder::SendLocationRecord(IRemotePublishChannel& channel,
                                            const CUploadLocation& location,
                                            const CServerPublishData& record)
{
    CXmlDocument doc;
    record.SaveXML(doc);
    LogMasked(location, ">> Uploading information data file\r\n>> To: " + channel.RemoteName(".tsx"));
    ++m_Progress.m_nTransferCounter;
    const auto notSent = [&](const std::string& reason) {
        AddErrorMasked(location, kTs3NotSent,
                       WithoutTrailingLineBreaks("Uploading: " + GetServerFileName() + ".tsx\r\nTo: " +
                                                 channel.RemoteName(".tsx") + " failed\r\nReason: " + reason));
        return kTs3NotSent;
    };
    // A character the record's file cannot hold fails the send rather than going missing from it.
    if (doc.GetLeftOutCharacter())
        return notSent(doc.LeftOutMessage());
    bool sent = channel.SendText(doc.GetDocumentText(), ".tsx");
    if (std::string line = channel.RecordSentLine(sent); !line.empty())
        LogMasked(location, line);
    if (sent) {
        WarnUnverified(channel, location);
        return 0;
    }
    if (channel.WasCancelled())
        return kCancelled;
    return notSent(channel.FailureText());
}

// A file the server holds under its name but of which it tells neither size nor checksum is
// counted as a warning: the build must not read as verified when it was not.
void CProjectBuilder::WarnUnverified(const IRemotePublishChannel& channel, const CUploadLocation& location)
{
    const std::string text = channel.UnverifiedText();
    if (text.empty())
        return;
    ++m_nUnverifiedCount;
    AddUnnumberedWarning(MaskPassword(">> Warning: " + text + ".", location.m_strPassword));
}

void CProjectBuilder::NoteNonAsciiNames(const CUploadLocation& location)
{
    const std::string names = location.m_strLocation + GetServerFileName();
    const bool ascii = std::none_of(names.begin(), names.end(), [](unsigned char c) { return c >= 0x80; });
    if (ascii || m_bNonAsciiNamesNoted)
        return;
    m_bNonAsciiNamesNoted = true;
    AddUnnumberedWarning(">> Warning: the server file names or their folder hold characters outside ASCII. "
                         "They are sent in UTF-8, as the files are named on disk; a server that stores "
                         "names in another encoding keeps them under names the clients do not find.");
}

void CProjectBuilder::LogMasked(const CUploadLocation& location, const std::string& text)
{
    LogLine(MaskPassword(text, location.m_strPassword));
}

void CProjectBuilder::AddErrorMasked(const CUploadLocation& location, int32_t code,
                                     const std::string& text)
{
    AddError(code, MaskPassword(text, location.m_strPassword));
}
