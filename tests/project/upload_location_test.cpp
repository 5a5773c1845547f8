/*
 * Checks the record of one upload target: its defaults, binary and XML forms, comparison, display
 * texts and variable expansion. Most tests alter one sample, save it, load it into a fresh object
 * and compare the two. The password is plain in the binary form but enciphered and written as
 * base64 in XML, with a key that belongs to the class and not to one object. That key and the
 * process time zone outlive a test, so the tests that change them use fixtures whose TearDown puts
 * them back.
 */
#include "project/upload_location.h"

#include "project/record_values.h"
#include "record_test_helpers.h"
#include "screens/session_var_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

namespace {

// Timeout and passive mode equal the defaults here, so a round trip alone would not show their
// loss; the exact byte and element texts pin those two.
CUploadLocation SampleUploadLocation()
{
    CUploadLocation location;
    location.m_strID = "Site A";
    location.m_nUploadMethod = CUploadLocation::MethodSFTP;
    location.m_strLocation = "sftp.example.com/pub";
    location.m_nTimeout = 30;
    location.m_nPort = 22;
    location.m_strUsername = "ann";
    location.m_strPassword = "pw";
    location.m_strAccount = "FTP acct";
    location.m_bUsePassiveMode = 1;
    location.m_nLastUploadDate = 1236434700; // 7 March 2009 14:05 UTC
    location.m_bUpload = 0;
    return location;
}

// The sample as one tagged object; the password is plain in this form.
const std::string kTaggedUploadLocation = FromHex(
    "ff ff 01 00 0f 00 43 55 70 6c 6f 61 64 4c 6f 63 61 74 69 6f 6e"   // class
    "01 00 00 00"                                                       // 1
    "06 53 69 74 65 20 41"                                              // ID
    "01 00 00 00"                                                       // SFTP
    "14 73 66 74 70 2e 65 78 61 6d 70 6c 65 2e 63 6f 6d 2f 70 75 62"    // Location
    "1e 00 00 00 16 00 00 00"                                           // 30, 22
    "03 61 6e 6e"                                                       // Username
    "02 70 77"                                                          // Password
    "08 46 54 50 20 61 63 63 74"                                        // Account
    "01 00 00 00 0c 7f b2 49 00 00 00 00");                             // passive, date, upload

// Returns the stored form of the password, not the password. The writer puts that text on a line
// of its own, so the line breaks are removed before it is compared.
std::string PasswordText(const CUploadLocation& location)
{
    CXmlDocument doc = RecordDoc();
    EXPECT_TRUE(location.SaveXML(doc));
    // Password is a child of the element just saved, so the document has to step into that element
    // before the search.
    doc.IntoElement();
    EXPECT_TRUE(doc.FindChildElement("Password"));
    return WithoutLineBreaks(doc.GetChildText());
}

// Saves and reloads under the key in force at the time. The second parameter is what the target
// holds before loading: a password that fails to decipher keeps the old value, so "old" in the
// result reveals a failure that a blank target could hide.
CUploadLocation ReadBack(const CUploadLocation& location, const std::string& password = "old")
{
    CXmlDocument doc = RecordDoc();
    EXPECT_TRUE(location.SaveXML(doc));
    CXmlDocument reread = Reparsed(doc);
    CUploadLocation loaded;
    loaded.m_strPassword = password;
    EXPECT_TRUE(loaded.LoadXML(reread));
    return loaded;
}

// Runs a test with another password key and restores the default afterwards.
class UploadLocationKey : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT. A key left behind would change the stored password texts
    // that later tests compare.
    void TearDown() override { CUploadLocation::SetPasswordKey({}); }
};

// Local time in UTC for the date texts.
class UploadLocationTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // Remembers whether TZ existed at all, since an unset TZ and an empty one do not mean the
        // same to the C library.
        m_bHadTZ = tz != nullptr;
        // Copied before setenv runs, because the pointer from getenv may no longer be valid after
        // the environment changes.
        m_strTZ = tz ? tz : "";
        setenv("TZ", "UTC0", 1);
        // Makes the C library take up the changed TZ before a test converts dates.
        tzset();
    }
    void TearDown() override
    {
        if (m_bHadTZ)
            setenv("TZ", m_strTZ.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHadTZ = false;
    std::string m_strTZ;
};

} // namespace

TEST(UploadLocation, DefaultsAsDesigned)
{
    // A new location is plain FTP on port 21, in passive mode, marked for upload and never
    // uploaded.
    CUploadLocation location;
    EXPECT_EQ(location.m_strID, "");
    EXPECT_EQ(location.m_nUploadMethod, 0);
    EXPECT_EQ(location.m_strLocation, "");
    EXPECT_EQ(location.m_nTimeout, 30);
    EXPECT_EQ(location.m_nPort, 21);
    EXPECT_EQ(location.m_strUsername, "");
    EXPECT_EQ(location.m_strPassword, "");
    EXPECT_EQ(location.m_strAccount, "");
    EXPECT_EQ(location.m_bUsePassiveMode, 1u);
    EXPECT_EQ(location.m_nLastUploadDate, 0u);
    EXPECT_EQ(location.m_bUpload, 1u);
}

TEST(UploadLocation, BinaryFormIsByteExactAndRoundTrips)
{
    CUploadLocation location = SampleUploadLocation();
    ASSERT_EQ(StoredTagged(location), kTaggedUploadLocation);
    // Loads the fixed bytes rather than fresh output, so the reader is held to the same form as
    // the writer.
    auto loaded = LoadedTagged<CUploadLocation>(kTaggedUploadLocation);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == location);
    EXPECT_TRUE(Loaded<CUploadLocation>(Stored(location)) == location);
}

TEST(UploadLocation, SavesItsElementWithTheFieldsInOrder)
{
    CXmlDocument doc = RecordDoc();
    CUploadLocation location = SampleUploadLocation();
    location.m_strPassword = "secret";
    ASSERT_TRUE(location.SaveXML(doc));
    // Element order is part of the comparison, and the enciphered password is the one value set on
    // a line of its own.
    EXPECT_EQ(doc.GetDocumentText(),
              "<Rec>\r\n<UploadLocation>\r\n"
              "<ID>Site A</ID>\r\n"
              "<UploadMethod>1</UploadMethod>\r\n"
              "<Location>sftp.example.com/pub</Location>\r\n"
              "<Timeout>30</Timeout>\r\n"
              "<Port>22</Port>\r\n"
              "<Username>ann</Username>\r\n"
              "<Password>\r\nDYUnvdd6B94=\r\n</Password>\r\n"
              "<Account>FTP acct</Account>\r\n"
              "<UsePassiveMode>1</UsePassiveMode>\r\n"
              "<LastUploadDate>1236434700</LastUploadDate>\r\n"
              "<Upload>0</Upload>\r\n"
              "</UploadLocation>\r\n</Rec>\r\n");
}

// The expected texts come from an independent Blowfish implementation with the same key text and
// block order, so projects written elsewhere read here and the other way round.
TEST(UploadLocation, PasswordIsEncipheredWithTheFixedKey)
{
    // Padding is always added: six characters get two pad bytes and fill one block, while eight
    // characters get a whole extra block, making 16 bytes and 24 base64 characters.
    const struct {
        const char* password;
        const char* stored;
    } cases[] = {
        {"", "Zh3ttbZaFqU="},                         // one block of eight pad bytes
        {"secret", "DYUnvdd6B94="},
        {"12345678", "jpDbDznxS61mHe21tloWpQ=="},     // 16 enciphered bytes
    };
    for (const auto& c : cases) {
        CUploadLocation location = SampleUploadLocation();
        location.m_strPassword = c.password;
        EXPECT_EQ(PasswordText(location), c.stored) << c.password;
        EXPECT_EQ(ReadBack(location).m_strPassword, c.password);
    }
}

TEST(UploadLocation, XmlRoundTripsEveryField)
{
    CUploadLocation location = SampleUploadLocation();
    // Values at the edge: a method without a name, a password with markup characters and a byte
    // above ASCII, and the largest 32-bit date, which a signed reading would turn into -1.
    location.m_nUploadMethod = 9;
    location.m_strPassword = "p<&>\xE9";
    location.m_nLastUploadDate = 4294967295u;
    EXPECT_TRUE(ReadBack(location) == location);
}

TEST(UploadLocation, ReaderKeepsMissingFieldsAndRefusesAMissingElement)
{
    CXmlDocument doc = RecordDoc("<UploadLocation><Port>2121</Port></UploadLocation>");
    CUploadLocation location = SampleUploadLocation();
    ASSERT_TRUE(location.LoadXML(doc));
    // Built from the sample with only the port changed, so the comparison proves that the ten
    // other fields were kept.
    CUploadLocation expected = SampleUploadLocation();
    expected.m_nPort = 2121;
    EXPECT_TRUE(location == expected);

    CXmlDocument other = RecordDoc("<ServerFileLocation/>");
    EXPECT_FALSE(location.LoadXML(other));
    // A missing element must change nothing, so the port from the first document is still there.
    EXPECT_TRUE(location == expected);
}

TEST(UploadLocation, PasswordThatDoesNotDecipherKeepsTheOldValue)
{
    const char* stored[] = {
        "DYUnvdd6C94=",   // one byte damaged: the deciphered block ends in no valid padding
        "DYUnvdd6",       // six bytes, not a whole block
        "",               // nothing at all
    };
    for (const char* text : stored) {
        CXmlDocument doc = RecordDoc(std::string("<UploadLocation><Password>") + text +
                                     "</Password></UploadLocation>");
        CUploadLocation location;
        location.m_strPassword = "kept";
        // Loading still reports success: an unreadable password costs only that field, not the
        // whole record.
        ASSERT_TRUE(location.LoadXML(doc));
        EXPECT_EQ(location.m_strPassword, "kept") << text;
    }
}

TEST_F(UploadLocationKey, KeyIsASettingWithTheDesignedDefault)
{
    EXPECT_EQ(CUploadLocation::GetPasswordKey(), "k7mt2vj26ze5kd6fu1qun");
    CUploadLocation location = SampleUploadLocation();
    location.m_strPassword = "secret";
    // Written while the default key is in force and kept, so that it can be read again later under
    // the other key.
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(location.SaveXML(doc));

    // Under another key the same password is stored differently and round-trips...
    CUploadLocation::SetPasswordKey("another key");
    EXPECT_NE(PasswordText(location), "DYUnvdd6B94=");
    EXPECT_EQ(ReadBack(location).m_strPassword, "secret");
    // ...while a password written under the default key does not decipher and is not taken.
    CXmlDocument reread = Reparsed(doc);
    CUploadLocation loaded;
    ASSERT_TRUE(loaded.LoadXML(reread));
    // The object is new, so the old value it keeps is the default blank password.
    EXPECT_EQ(loaded.m_strPassword, "");

    CUploadLocation::SetPasswordKey("");
    EXPECT_EQ(CUploadLocation::GetPasswordKey(), CUploadLocation::kDefaultPasswordKey);
}

TEST(UploadLocation, EqualOnlyWhenEveryFieldIs)
{
    // One change for each of the eleven fields, in the order they are saved. Several differ only
    // in letter case or by 1, so a loose comparison fails too. A field added to the class needs an
    // entry here, or its absence from the comparison goes unnoticed.
    const std::function<void(CUploadLocation&)> changes[] = {
        [](CUploadLocation& l) { l.m_strID = "site a"; },
        [](CUploadLocation& l) { l.m_nUploadMethod = 2; },
        [](CUploadLocation& l) { l.m_strLocation += "/"; },
        [](CUploadLocation& l) { l.m_nTimeout = 60; },
        [](CUploadLocation& l) { l.m_nPort = 21; },
        [](CUploadLocation& l) { l.m_strUsername = "Ann"; },
        [](CUploadLocation& l) { l.m_strPassword = "PW"; },
        [](CUploadLocation& l) { l.m_strAccount.clear(); },
        [](CUploadLocation& l) { l.m_bUsePassiveMode = 0; },
        [](CUploadLocation& l) { l.m_nLastUploadDate += 1; },
        [](CUploadLocation& l) { l.m_bUpload = 1; },
    };
    EXPECT_TRUE(SampleUploadLocation() == SampleUploadLocation());
    for (size_t i = 0; i < std::size(changes); ++i) {
        CUploadLocation changed = SampleUploadLocation();
        changes[i](changed);
        // Both operators are checked, and the index in the message tells which change was missed.
        EXPECT_FALSE(changed == SampleUploadLocation()) << "field " << i;
        EXPECT_TRUE(changed != SampleUploadLocation()) << "field " << i;
    }
}

TEST(UploadLocation, MethodNames)
{
    // Numbers on either side of the three known methods, 3 and -1, give an empty name.
    const struct {
        int32_t method;
        const char* name;
    } cases[] = {{0, "FTP"}, {1, "SFTP"}, {2, "Copy"}, {3, ""}, {-1, ""}};
    for (const auto& c : cases) {
        CUploadLocation location;
        location.m_nUploadMethod = c.method;
        EXPECT_EQ(location.GetUploadMethodName(), c.name) << c.method;
    }
}

TEST_F(UploadLocationTime, LastUploadText)
{
    // 0 stands for no upload yet, not for a day in 1970. The others fall on 7 March 2009 at 14:05,
    // 00:05 and 12:00 UTC, so midnight and noon must both show hour 12, with AM and PM telling
    // them apart.
    const struct {
        uint32_t date;
        const char* text;
    } cases[] = {
        {0, "Never"},
        {1236434700, "03/07/2009 02:05PM"},
        {1236384300, "03/07/2009 12:05AM"},
        {1236427200, "03/07/2009 12:00PM"},
    };
    for (const auto& c : cases) {
        CUploadLocation location;
        location.m_nLastUploadDate = c.date;
        EXPECT_EQ(location.GetLastUploadText(), c.text) << c.date;
    }
}

TEST(UploadLocation, ExpandsVariablesInAllTextsButTheID)
{
    CSessionVarList vars;
    vars.SetVar("%Host%", "example.com", 10);
    vars.SetVar("%Who%", "ann", 10);
    CUploadLocation location;
    // Holds a known variable, so its staying unchanged is a real exception and not a failed
    // lookup.
    location.m_strID = "%Host%";
    location.m_strLocation = "ftp.%Host%/pub";
    location.m_strUsername = "%Who%";
    // The values cover a variable that is the whole text, one at the start, one at the end and one
    // in the middle.
    location.m_strPassword = "%Who%!";
    location.m_strAccount = "acct-%Who%";
    location.ExpandVariables(vars);
    EXPECT_EQ(location.m_strID, "%Host%");
    EXPECT_EQ(location.m_strLocation, "ftp.example.com/pub");
    EXPECT_EQ(location.m_strUsername, "ann");
    EXPECT_EQ(location.m_strPassword, "ann!");
    EXPECT_EQ(location.m_strAccount, "acct-ann");
}
