#include "builder/sftp_client.h"

#include "tests/builder/support/loopback_servers.h"
#include "tests/builder/support/transfer_test_support.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SftpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.Path().empty());
        std::string reason;
        EServerStart started = m_server.Start(m_temp.Path(), &reason);
        if (started == EServerStart::Unavailable)
            RV_MISSING_TOOL() << reason;
        ASSERT_EQ(started, EServerStart::Started) << reason;
    }
    // GoogleTest runs this even after a failed SetUp, so Stop also has to cope with a server that
    // did not start.
    void TearDown() override { m_server.Stop(); }

    // A test that does not write this file starts with no known host keys.
    fs::path KnownHosts() const { return m_temp.Path() / "settings" / "known_hosts"; }

    // A client for the server, its log collected.
    std::unique_ptr<CSftpClient> MakeClient(const std::string& password = "")
    {
        auto client = std::make_unique<CSftpClient>();
        client->m_strHostname = "127.0.0.1";
        client->m_nPort = m_server.GetPort();
        client->m_strLogin = m_server.GetUser();
        // An empty argument stands for the server's real password, so a test passes one only to
        // have it refused.
        client->m_strPassword = password.empty() ? m_server.GetPassword() : password;
        client->m_nTimeout = 10;
        // Keeps the tests away from the known-hosts file of whoever runs them.
        client->SetKnownHostsFile(KnownHosts().string());
        // The clients of one test all log into the same m_log. The sink holds the fixture's this
        // pointer, so a client must not outlive the fixture.
        client->SetLogSink([this](const std::string& line) { m_log += line + "\n"; });
        return client;
    }
    // Records the key ahead of time, so that Connect gets past the host key check with no approval
    // set.
    void TrustServerKey() { WriteWholeFile(KnownHosts(), m_server.GetKnownHostsLine() + "\n"); }
    // Paths on the server are absolute, built from its home folder. That is a local folder too, so
    // the tests can look at the same files directly.
    std::string Remote(const std::string& relative) const { return (m_server.GetHome() / relative).string(); }

    // Declared before m_server and therefore destroyed after it, as the server is started in this
    // folder.
    CScratchFolder m_temp;
    CLoopbackSshServer m_server;
    std::string m_log;
};

TEST_F(SftpClientTest, UnknownHostKeyFailsAnUnattendedConnection)
{
    auto client = MakeClient();
    EXPECT_EQ(client->Connect(), CSftpClient::ErrorHostKeyUnknown);
    EXPECT_FALSE(client->IsConnected());
    // A known-hosts file writes a host on a port other than 22 as [host]:port.
    std::string pattern = "[127.0.0.1]:" + std::to_string(m_server.GetPort());
    // What a person needs to act: both fingerprints, the file, and the line to put into it.
    const std::string& text = client->GetLastErrorText();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(text.rfind("The host key of " + pattern + " (ssh-ed25519 key SHA256:", 0), 0u) << text;
    EXPECT_NE(text.find(" (MD5:"), std::string::npos) << text;
    EXPECT_NE(text.find("is not in the known-hosts file " + KnownHosts().string() + "."), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n" + m_server.GetKnownHostsLine()), std::string::npos) << text;
    EXPECT_NE(text.find(SshKeygenSha256(m_server.GetKnownHostsLine())), std::string::npos) << text;
    // A refused key must not be recorded, or the next attempt would accept it without a question.
    EXPECT_FALSE(fs::exists(KnownHosts()));
}

// The known-hosts file records a key of another type than the server now has: the error says
// the type changed and shows the line that would replace the old one.
TEST_F(SftpClientTest, ChangedKeyTypeIsNamed)
{
    std::string ecdsa = CLoopbackSshServer::MakeThrowAwayKey(m_temp.Path(), "old_key", "ecdsa");
    ASSERT_FALSE(ecdsa.empty());
    std::string pattern = "[127.0.0.1]:" + std::to_string(m_server.GetPort());
    // Host and port match the server but the key is an ecdsa one, so the record is found and yet
    // holds no key of the server's type.
    WriteWholeFile(KnownHosts(), pattern + " " + ecdsa + "\n");
    auto client = MakeClient();
    EXPECT_EQ(client->Connect(), CSftpClient::ErrorHostKeyChanged);
    const std::string& text = client->GetLastErrorText();
    EXPECT_EQ(text.rfind("The host key type of " + pattern + " has changed", 0), 0u) << text;
    EXPECT_NE(text.find("ecdsa-sha2-nistp256"), std::string::npos) << text;
    EXPECT_NE(text.find("ssh-ed25519 key " + SshKeygenSha256(m_server.GetKnownHostsLine())), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n" + m_server.GetKnownHostsLine()), std::string::npos) << text;
    // The new line is offered in the error text only; the file keeps its old key.
    EXPECT_EQ(ReadWholeFile(KnownHosts()), pattern + " " + ecdsa + "\n");
}

TEST_F(SftpClientTest, AcceptedHostKeyIsAddedToKnownHosts)
{
    // An existing line shows that the accepted key is appended and the rest of the file kept.
    WriteWholeFile(KnownHosts(), "# kept\n");
    auto client = MakeClient();
    SHostKey shown;
    client->SetHostKeyApproval([&](const SHostKey& key) {
        shown = key;
        return true;
    });
    ASSERT_EQ(client->Connect(), 0) << client->GetLastErrorText();
    EXPECT_TRUE(client->IsConnected());
    EXPECT_EQ(shown.type, "ssh-ed25519");
    // Four characters of prefix, then 16 bytes as two digits each with a separator between them: 4
    // + 16 * 3 - 1 = 51.
    EXPECT_EQ(shown.Fingerprint().size(), 4u + 16 * 3 - 1);
    EXPECT_EQ(ReadWholeFile(KnownHosts()), "# kept\n" + m_server.GetKnownHostsLine() + "\n");

    // Known now: an unattended client connects without being asked.
    auto unattended = MakeClient();
    EXPECT_EQ(unattended->Connect(), 0) << unattended->GetLastErrorText();
}

TEST_F(SftpClientTest, ChangedHostKeyFailsEvenWhenTheCallerWouldAccept)
{
    std::string other = CLoopbackSshServer::MakeThrowAwayKey(m_temp.Path(), "other_key");
    ASSERT_FALSE(other.empty());
    std::string line = "[127.0.0.1]:" + std::to_string(m_server.GetPort()) + " " + other + "\n";
    WriteWholeFile(KnownHosts(), line);
    auto client = MakeClient();
    bool asked = false;
    // Notes the call and accepts the key in one expression. A client that asked here would go on
    // to connect, so the refusal has to come before any question.
    client->SetHostKeyApproval([&](const SHostKey&) { return asked = true; });
    EXPECT_EQ(client->Connect(), CSftpClient::ErrorHostKeyChanged);
    EXPECT_FALSE(asked);
    EXPECT_NE(client->GetLastErrorText().find("has changed"), std::string::npos);
    EXPECT_NE(client->GetLastErrorText().find(KnownHosts().string()), std::string::npos);
    EXPECT_EQ(ReadWholeFile(KnownHosts()), line);
}

TEST_F(SftpClientTest, WrongPasswordIsRefusedAndNeverShown)
{
    TrustServerKey();
    const std::string wrong = "Not-The-Password-9";
    auto client = MakeClient(wrong);
    EXPECT_EQ(client->Connect(), CURLE_LOGIN_DENIED);
    EXPECT_EQ(client->GetLastErrorText(), "Login to sftp://127.0.0.1:" + std::to_string(m_server.GetPort()) +
                                              " failed: the user name or the password was not accepted.");
    // Without this the next check would prove nothing, as an empty log cannot contain the
    // password.
    EXPECT_FALSE(m_log.empty());
    EXPECT_EQ(m_log.find(wrong), std::string::npos);
}

TEST_F(SftpClientTest, CreatesFoldersSendsFetchesAndDeletes)
{
    TrustServerKey();
    auto client = MakeClient();
    std::vector<std::pair<uint32_t, uint32_t>> progress;
    client->SetProgressEvent([&](uint32_t done, uint32_t total) { progress.emplace_back(done, total); });
    ASSERT_EQ(client->Connect(), 0) << client->GetLastErrorText();

    EXPECT_EQ(client->MakeDirectory(Remote("up")), 0) << client->GetLastErrorText();
    // The space in the name checks that a path reaches the server in one piece. The parent is made
    // first, one level per call.
    EXPECT_EQ(client->MakeDirectory(Remote("up/dir one")), 0) << client->GetLastErrorText();
    EXPECT_NE(client->MakeDirectory(Remote("up")), 0) << "an existing folder is reported";
    EXPECT_TRUE(fs::is_directory(m_server.GetHome() / "up/dir one"));

    // More than one SFTP packet commonly carries (about 32 KB), so the upload takes several steps.
    std::string data = PatternBytes(70000);
    WriteWholeFile(m_temp.Path() / "local.ts1", data);
    ASSERT_EQ(client->PutFile((m_temp.Path() / "local.ts1").string(), Remote("up/dir one/name.ts1")), 0)
        << client->GetLastErrorText();
    EXPECT_EQ(ReadWholeFile(m_server.GetHome() / "up/dir one/name.ts1"), data);
    ASSERT_FALSE(progress.empty());
    // Only the last event is compared, with done and total both at the full size; how many come
    // before it depends on the transfer.
    EXPECT_EQ(progress.back(), std::make_pair(70000u, 70000u));

    // Quotes and a backslash would come back changed if the content were escaped the way a
    // command's argument is.
    const std::string record = "<ServerPublishData>\"quoted\" \\ text</ServerPublishData>";
    ASSERT_EQ(client->PutText(record, Remote("up/dir one/name.tsx")), 0) << client->GetLastErrorText();
    // Leaves only the events of the download for the check below.
    progress.clear();
    std::string fetched;
    ASSERT_EQ(client->GetText(Remote("up/dir one/name.tsx"), fetched), 0) << client->GetLastErrorText();
    EXPECT_EQ(fetched, record);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(uint32_t(record.size()), uint32_t(record.size())));

    EXPECT_EQ(client->DeleteFile(Remote("up/dir one/name.tsx")), 0) << client->GetLastErrorText();
    EXPECT_FALSE(fs::exists(m_server.GetHome() / "up/dir one/name.tsx"));
    EXPECT_NE(client->DeleteFile(Remote("up/dir one/name.tsx")), 0);
    EXPECT_NE(client->GetLastErrorText().find("No such file"), std::string::npos) << client->GetLastErrorText();
    EXPECT_NE(client->GetText(Remote("up/missing.tsx"), fetched), 0);
    // The string still held the record fetched above, so this shows that a failed GetText empties
    // its output and does not leave old text for the caller to mistake for the answer.
    EXPECT_TRUE(fetched.empty());
}

TEST_F(SftpClientTest, RefusedUploadAndMissingLocalFileAreReported)
{
    TrustServerKey();
    fs::create_directories(m_server.GetHome() / "locked");  // owned by root, not writable for the user
    auto client = MakeClient();
    ASSERT_EQ(client->Connect(), 0) << client->GetLastErrorText();
    EXPECT_NE(client->PutText("x", Remote("locked/f.txt")), 0);
    EXPECT_FALSE(client->GetLastErrorText().empty());
    EXPECT_FALSE(fs::exists(m_server.GetHome() / "locked/f.txt"));

    // The local path as the build log shows every path: Windows-1252, like the log's own texts.
    const fs::path missing = m_temp.Path() / "caf\xC3\xA9" / "none.bin";
    EXPECT_EQ(client->PutFile(missing.string(), Remote("f.bin")), CSftpClient::ErrorLocalFile);
    // The bytes C3 A9 of the UTF-8 path appear as the single byte E9 in the message.
    EXPECT_EQ(client->GetLastErrorText(),
              "Cannot open " + m_temp.Path().string() + "/caf\xE9/none.bin: No such file or directory");
}

TEST_F(SftpClientTest, AbortFromAProgressEventCancelsTheTransfer)
{
    TrustServerKey();
    auto client = MakeClient();
    ASSERT_EQ(client->Connect(), 0) << client->GetLastErrorText();
    // Abort is called from inside the running transfer, at its first progress report, and PutText
    // then returns with the callback code.
    client->SetProgressEvent([&](uint32_t, uint32_t) { client->Abort(); });
    EXPECT_EQ(client->PutText(PatternBytes(300000), Remote("big.bin")), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(client->GetLastErrorText(), "The operation was canceled.");
    // Part of the file may or may not have arrived by then. A missing file counts as 0, and any
    // size short of 300000 shows that the upload was cut off.
    EXPECT_LT(fs::exists(m_server.GetHome() / "big.bin") ? fs::file_size(m_server.GetHome() / "big.bin") : 0u,
              300000u);

    // The next call runs again.
    client->SetProgressEvent(nullptr);
    // The event had to go first, or its lambda would abort this call too. With it gone, an abort
    // request that outlived its own transfer would show up here.
    EXPECT_EQ(client->PutText("small", Remote("small.txt")), 0) << client->GetLastErrorText();
}

TEST(SftpClientWithoutServer, CallsBeforeConnectAndBadHostNames)
{
    CSftpClient client;
    std::string text;
    EXPECT_EQ(client.GetText("/x", text), CSftpClient::ErrorNotConnected);
    EXPECT_EQ(client.GetLastErrorText(), "Not connected.");
    // A slash ends the host part of a URL and would turn the rest into a path, while an empty name
    // leaves no host at all. Both are refused as malformed.
    client.m_strHostname = "host/with/path";
    EXPECT_EQ(client.Connect(), CURLE_URL_MALFORMAT);
    client.m_strHostname = "";
    EXPECT_EQ(client.Connect(), CURLE_URL_MALFORMAT);
}

// A session that failed beneath a command (libssh2 names no SFTP status) reads as the dropped
// connection it is, for a rename as for a transfer; a status of the server's stays its own words.
TEST(SftpClientWithoutServer, FailuresOfTheSessionNameTheDroppedConnection)
{
    const std::string where = "sftp://127.0.0.1:2222";
    const std::string what = "renaming /a.tmp to /a";
    const std::string dropped = "The connection to " + where + " was dropped while " + what +
                                ": the server closed the connection.";
    // The code alone does not decide. CURLE_QUOTE_ERROR appears twice: with an unknown libssh2
    // error it means a dropped connection, with "Permission denied" the detail is passed on
    // unchanged. For CURLE_SSH a detail is added in brackets after the common sentence, and a
    // timeout has a sentence of its own.
    const struct {
        CURLcode code;
        std::string detail;
        std::string expected;
    } cases[] = {
        {CURLE_QUOTE_ERROR, "rename command failed: Unknown error in libssh2", dropped},
        {CURLE_SSH, "", dropped},
        {CURLE_SSH, "Failure when receiving data from the peer", dropped + " (Failure when receiving data from the peer)"},
        {CURLE_SEND_ERROR, "", dropped},
        {CURLE_RECV_ERROR, "", dropped},
        {CURLE_GOT_NOTHING, "", dropped},
        {CURLE_QUOTE_ERROR, "rename command failed: Permission denied", "rename command failed: Permission denied"},
        {CURLE_OPERATION_TIMEDOUT, "", "The operation timed out."},
    };
    for (const auto& c : cases) {
        const std::string text = CSftpClient::DescribeFailure(c.code, what, where, c.detail);
        EXPECT_EQ(text, c.expected) << int(c.code) << " " << c.detail;
        // The first row's detail contains these words, and they must not reach the user.
        EXPECT_EQ(text.find("Unknown error"), std::string::npos) << text;
    }
}

} // namespace
