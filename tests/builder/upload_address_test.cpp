// The one folder rule of every upload method, and the temporary names of publishing.
#include "builder/publish_temp_name.h"
#include "builder/remote_url.h"
#include "builder/upload_address.h"
#include "project/upload_location.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// Feeds folders, addresses and file names to the shared upload rules and compares the answers with
// fixed expectations, without starting a server. In this test SplitFolderNames turns %XX into
// bytes before it splits at slashes and backslashes, so an escaped separator or dot counts like a
// plain one. Empty names and "." drop out, while ".." as a whole name or a control byte refuses
// the folder.
TEST(UploadFolderRule, DecodesFirstThenSplitsAndRefusesDotDotAndControlCharacters)
{
    struct SCase {
        const char* folder;
        bool allowed;
        Names names;
    };
    // "50%25/%zz/%4" gives "50%", "%zz" and "%4": only a percent sign with two hex digits is
    // decoded, and the rest stays as text. The literal "a\x01" "b" stands in two pieces because
    // the compiler would otherwise read the b as one more hex digit.
    const SCase cases[] = {
        {"/updates/", true, {"updates"}},
        {"a\\b%5Cc%5cd", true, {"a", "b", "c", "d"}},
        {"/./a//./b/.", true, {"a", "b"}},
        {"%2E/a%2fb", true, {"a", "b"}},
        {"caf\xC3\xA9 x/%C3%A9", true, {"caf\xC3\xA9 x", "\xC3\xA9"}},
        {"50%25/%zz/%4", true, {"50%", "%zz", "%4"}},
        {"a...b/..c/...", true, {"a...b", "..c", "..."}},
        {"", true, {}},
        {"/a/../b", false, {}},
        {"updates\\..\\..\\x\\", false, {}},
        {"a%5C..%5Cb", false, {}},
        {"%2E%2E/x", false, {}},
        {"%2e%2E", false, {}},
        {"a\x01" "b", false, {}},
        {"a\r\nb", false, {}},
        {"a%0Db", false, {}},
        {"a%00b", false, {}},
        {"a\tb", false, {}},
        {"a\x7F", false, {}},
    };
    for (const SCase& c : cases) {
        // The old entry shows that the list is replaced and not added to; after a refusal it must
        // be empty.
        Names names = {"old"};
        EXPECT_EQ(CRemoteUrl::SplitFolderNames(c.folder, names), c.allowed) << c.folder;
        EXPECT_EQ(names, c.names) << c.folder;
    }
}

TEST(UploadFolderRule, LocationsSplitIntoHostAndCheckedFolder)
{
    // One object serves every call here, so "/" for the plain "host" also shows that the folders
    // of the call before are gone.
    SUploadLocationParts parts;
    // User and port stay in the authority, while host holds the bare name.
    EXPECT_EQ(SplitUploadLocation("ftp://user@host:2121/a\\b/", parts), EUploadLocationCheck::Ok);
    EXPECT_EQ(parts.authority, "user@host:2121");
    EXPECT_EQ(parts.host, "host");
    EXPECT_EQ(parts.folders, (Names{"a", "b"}));
    EXPECT_EQ(FolderPathOf(parts.folders), "/a/b/");

    EXPECT_EQ(SplitUploadLocation("127.0.0.1\\updates", parts), EUploadLocationCheck::Ok);
    EXPECT_EQ(parts.host, "127.0.0.1");
    EXPECT_EQ(FolderPathOf(parts.folders), "/updates/");
    EXPECT_EQ(SplitUploadLocation("host", parts), EUploadLocationCheck::Ok);
    EXPECT_EQ(FolderPathOf(parts.folders), "/");

    // Backslashes separate names here too, and %0A becomes a line feed, so both folders break the
    // rule. The host has its own check: a blank inside it, or no host at all, gives BadHost.
    EXPECT_EQ(SplitUploadLocation("127.0.0.1/updates\\..\\..\\x\\", parts), EUploadLocationCheck::BadFolder);
    EXPECT_EQ(SplitUploadLocation("sftp://host/a/%0A", parts), EUploadLocationCheck::BadFolder);
    EXPECT_EQ(SplitUploadLocation("ho st/a", parts), EUploadLocationCheck::BadHost);
    EXPECT_EQ(SplitUploadLocation("/a", parts), EUploadLocationCheck::BadHost);

    EXPECT_TRUE(IsCopyFolderAllowed("C:\\Updates\\caf\xC3\xA9 1"));
    EXPECT_FALSE(IsCopyFolderAllowed("/srv/updates/../etc"));
    // The upload tester logs this same sentence behind "Upload test failed: ".
    EXPECT_EQ(UploadFolderRefusal("Main"),
              "The upload folder of location \"Main\" may not contain \"..\" or control characters.");
}

// An address may name its method's own scheme, in any case, or none; any other is refused, for
// FTP and SFTP locations alike (a file copy's folder is no address).
TEST(UploadAddress, AnotherMethodsSchemeIsRefused)
{
    const struct {
        const char* address;
        int32_t method;
        bool refused;
    } cases[] = {
        {"ftps://host/pub", CUploadLocation::MethodFTP, true},
        {"http://host/pub", CUploadLocation::MethodFTP, true},
        {"sftp://host/pub", CUploadLocation::MethodFTP, true},
        {"ftp://host/pub", CUploadLocation::MethodSFTP, true},
        {"ftps://host/pub", CUploadLocation::MethodSFTP, true},
        {"FTP://host/pub", CUploadLocation::MethodFTP, false},
        {"host/pub", CUploadLocation::MethodFTP, false},
        {"SFTP://host/pub", CUploadLocation::MethodSFTP, false},
        {"host/pub", CUploadLocation::MethodSFTP, false},
        {"/srv/x://y", CUploadLocation::MethodCopy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // An empty text means that the address is accepted.
        const std::string refusal = ForeignSchemeRefusal(c.address, c.method);
        EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
    }
    EXPECT_EQ(ForeignSchemeRefusal("ftps://host/pub", CUploadLocation::MethodFTP),
              "The address begins with \"ftps://\", which is not the location's method, FTP. This program sends "
              "files by FTP (ftp://), SFTP (sftp://) or file copy: choose the method the address is meant for, or "
              "write the address without \"ftps://\".");
}

TEST(PublishTempName, NamesAreUniqueAndRecognisedOnlyForTheServerFiles)
{
    std::string first = PublishTempName("my product.ts3");
    // rfind with position 0 tests for a prefix; what follows "tmp-" differs from call to call.
    EXPECT_EQ(first.rfind("my product.ts3.tmp-", 0), 0u);
    EXPECT_NE(first, PublishTempName("my product.ts3"));
    EXPECT_TRUE(IsPublishTempName(first, "my product"));
    EXPECT_TRUE(IsPublishTempName(PublishTempName("my product.tsx"), "my product"));
    // The product name must reach right up to the extension, so "my" does not claim a file of "my
    // product".
    EXPECT_FALSE(IsPublishTempName(first, "my"));
    EXPECT_FALSE(IsPublishTempName("my product.ts3", "my product"));
    EXPECT_FALSE(IsPublishTempName("my product.ts4.tmp-0123abcd", "my product"));
    // Found whatever case the server gave the name.
    EXPECT_TRUE(IsPublishTempName("MY PRODUCT.TS3.TMP-0123ABCD", "my product"));
    std::string realName;
    // The aside form has ".old-" where the temporary one has ".tmp-", and realName receives the
    // part before it in the server's own capitals.
    EXPECT_TRUE(IsPublishAsideName("My Product.TSX.OLD-0123abcd", "my product", &realName));
    EXPECT_EQ(realName, "My Product.TSX");
    // Exactly eight hex digits must end the name: the g of 0123abcg is none, and 0123abcde has
    // nine.
    EXPECT_FALSE(IsPublishTempName("my product.ts3.tmp-0123abcg", "my product"));
    EXPECT_FALSE(IsPublishTempName("my product.ts3.tmp-0123abcde", "my product"));
    EXPECT_FALSE(IsPublishTempName("other.ts3.tmp-0123abcd", "my product"));
}

} // namespace
