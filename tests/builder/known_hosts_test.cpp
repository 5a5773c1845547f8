/*
 * Builds host keys by hand and known_hosts files in a scratch folder, and compares descriptions,
 * appended lines and looked-up key types with values spelled out in full.
 */
#include "builder/known_hosts.h"

#include "tests/builder/support/transfer_test_support.h"

#include <gtest/gtest.h>

namespace {

// Starts a blob with the type's four-byte big-endian length, so ssh-rsa gets 00 00 00 07. Only the
// last byte is set, so type must stay under 256 characters.
std::string Blob(const std::string& type, const std::string& rest)
{
    std::string blob(4, '\0');
    blob[3] = char(type.size());
    return blob + type + rest;
}

TEST(KnownHosts, DescribesKeys)
{
    SHostKey key;
    key.host = "127.0.0.1";
    key.port = 2222;
    key.blob = Blob("ssh-ed25519", "abc");
    key.type = SHostKey::TypeOfBlob(key.blob);
    EXPECT_EQ(key.type, "ssh-ed25519");
    EXPECT_EQ(key.HostPattern(), "[127.0.0.1]:2222");
    EXPECT_EQ(key.KnownHostsLine(), "[127.0.0.1]:2222 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5YWJj");
    key.port = 22;
    EXPECT_EQ(key.HostPattern(), "127.0.0.1");
    // Both fingerprints hash the raw blob, so these are the well-known digests of abc, the SHA-256
    // one in base64 without padding.
    key.blob = "abc";
    EXPECT_EQ(key.Fingerprint(), "MD5:90:01:50:98:3c:d2:4f:b0:d6:96:3f:7d:28:e1:7f:72");
    EXPECT_EQ(key.Sha256Fingerprint(), "SHA256:ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0");

    EXPECT_EQ(SHostKey::TypeOfBlob(""), "");
    // The length says 32 but 3 bytes follow. The explicit size 7 keeps the zero bytes, at which a
    // plain literal would end.
    EXPECT_EQ(SHostKey::TypeOfBlob(std::string("\0\0\0\x20ssh", 7)), "") << "length beyond the blob";
    EXPECT_EQ(SHostKey::TypeOfBlob(Blob("ssh\nrsa", "")), "") << "not a type name";
}

TEST(KnownHosts, AddAppendsALineAndCreatesTheFolder)
{
    CScratchFolder temp;
    SHostKey key;
    key.host = "srv";
    key.port = 22;
    key.blob = Blob("ssh-rsa", "k");
    key.type = "ssh-rsa";
    CKnownHosts hosts((temp.Path() / "settings" / "known_hosts").string());
    std::string error;
    ASSERT_TRUE(hosts.Add(key, &error)) << error;
    EXPECT_EQ(ReadWholeFile(hosts.GetPath()), key.KnownHostsLine() + "\n");

    // No line end here: Add must supply one, or both entries would share a line.
    WriteWholeFile(hosts.GetPath(), "other ssh-ed25519 AAAA");
    ASSERT_TRUE(hosts.Add(key, &error)) << error;
    EXPECT_EQ(ReadWholeFile(hosts.GetPath()), "other ssh-ed25519 AAAA\n" + key.KnownHostsLine() + "\n");

    CKnownHosts blocked((temp.Path() / "settings" / "known_hosts" / "inside").string());
    EXPECT_FALSE(blocked.Add(key, &error));
    EXPECT_FALSE(error.empty());
}

TEST(KnownHosts, RecordedTypesOfAHost)
{
    CScratchFolder temp;
    CKnownHosts hosts((temp.Path() / "known_hosts").string());
    EXPECT_TRUE(hosts.RecordedTypes("srv").empty()) << "no file";
    // Comment and hashed lines match no name, host lists split at commas, and a port entry answers
    // only to its whole pattern.
    WriteWholeFile(hosts.GetPath(), "# srv ssh-dss AAAA\n"
                                    "|1|hashed= ssh-ed25519 AAAA\n"
                                    "other,srv ecdsa-sha2-nistp256 AAAA\n"
                                    "[srv]:2222 ssh-rsa AAAA\n"
                                    "\n"
                                    "srv ssh-ed25519 AAAA comment\n");
    EXPECT_EQ(hosts.RecordedTypes("srv"), (std::vector<std::string>{"ecdsa-sha2-nistp256", "ssh-ed25519"}));
    EXPECT_EQ(hosts.RecordedTypes("[srv]:2222"), (std::vector<std::string>{"ssh-rsa"}));
    EXPECT_TRUE(hosts.RecordedTypes("sr").empty());
}

} // namespace
