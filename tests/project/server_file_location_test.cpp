/*
 * Checks one server location entry: its defaults, its archive bytes, its XML element, the names of
 * its types and the expansion of variables in its texts. Most tests start from
 * SampleServerFileLocation, pass it through one of the two forms and compare all nine fields with
 * ExpectSameFields. The XML tests also fix how the reader uses the document position, because a
 * list of entries is read by moving to each child in turn and calling LoadXML there.
 */
#include "project/server_file_location.h"

#include "record_test_helpers.h"
#include "screens/session_var_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both flags are the reverse of their defaults, and type, port and texts differ from them too, so
// that a field lost on the way is noticed. The timeout equals its default of 30.
CServerFileLocation SampleServerFileLocation()
{
    CServerFileLocation entry;
    entry.m_nLocationType = CServerFileLocation::TypeHTTPS;
    entry.m_strLocation = "https://u.example.com/ts";
    entry.m_strUserName = "bob";
    entry.m_strPassword = "pw";
    entry.m_strTitle = "Main";
    entry.m_nTimeout = 30;
    entry.m_nPort = 443;
    entry.m_bUseHTTPAuthentication = 1;
    entry.m_bUsePassiveMode = 0;
    return entry;
}

// The sample as one tagged object: the class introduced by its name, then the record, whose
// user name comes before its password.
const std::string kTaggedServerFileLocation = FromHex(
    "ff ff 01 00 13 00 43 53 65 72 76 65 72 46 69 6c 65 4c 6f 63 61 74 69 6f 6e" // class
    "01 00 00 00"                                                                   // 1
    "01 00 00 00"                                                                   // HTTPS
    "18 68 74 74 70 73 3a 2f 2f 75 2e 65 78 61 6d 70 6c 65 2e 63 6f 6d 2f 74 73"    // Location
    "03 62 6f 62"                                                                   // UserName
    "02 70 77"                                                                      // Password
    "04 4d 61 69 6e"                                                                // Title
    "1e 00 00 00 bb 01 00 00"                                                       // 30, 443
    "01 00 00 00 00 00 00 00");                                                     // flags

// Uses EXPECT throughout, so one run lists every field that differs. A failure is reported at the
// line in this helper, not at the call.
void ExpectSameFields(const CServerFileLocation& a, const CServerFileLocation& b)
{
    EXPECT_EQ(a.m_nLocationType, b.m_nLocationType);
    EXPECT_EQ(a.m_strLocation, b.m_strLocation);
    EXPECT_EQ(a.m_strPassword, b.m_strPassword);
    EXPECT_EQ(a.m_strUserName, b.m_strUserName);
    EXPECT_EQ(a.m_strTitle, b.m_strTitle);
    EXPECT_EQ(a.m_nTimeout, b.m_nTimeout);
    EXPECT_EQ(a.m_nPort, b.m_nPort);
    EXPECT_EQ(a.m_bUseHTTPAuthentication, b.m_bUseHTTPAuthentication);
    EXPECT_EQ(a.m_bUsePassiveMode, b.m_bUsePassiveMode);
}

} // namespace

TEST(ServerFileLocation, DefaultsAsDesigned)
{
    CServerFileLocation entry;
    EXPECT_EQ(entry.m_nLocationType, 0);
    EXPECT_EQ(entry.m_strLocation, "");
    EXPECT_EQ(entry.m_strPassword, "");
    EXPECT_EQ(entry.m_strUserName, "");
    EXPECT_EQ(entry.m_strTitle, "");
    EXPECT_EQ(entry.m_nTimeout, 30);
    EXPECT_EQ(entry.m_nPort, 0);
    EXPECT_EQ(entry.m_bUseHTTPAuthentication, 0u);
    EXPECT_EQ(entry.m_bUsePassiveMode, 1u);
}

TEST(ServerFileLocation, BinaryFormIsByteExactAndRoundTrips)
{
    CServerFileLocation entry = SampleServerFileLocation();
    ASSERT_EQ(StoredTagged(entry), kTaggedServerFileLocation);
    // The plain form is the tagged one without its class header: ffff, the schema and the name
    // length take 6 bytes and the name CServerFileLocation takes 19, which makes 25.
    EXPECT_EQ(Stored(entry), kTaggedServerFileLocation.substr(25));

    auto loaded = LoadedTagged<CServerFileLocation>(kTaggedServerFileLocation);
    ASSERT_TRUE(loaded);
    ExpectSameFields(*loaded, entry);
}

// The first byte belongs to the leading value, which is 1 when stored. With 7 in its place every
// field still loads, so this value does not decide whether an entry is accepted.
TEST(ServerFileLocation, LoadingSkipsTheLeadingValueUnchecked)
{
    CServerFileLocation entry = SampleServerFileLocation();
    std::string bytes = Stored(entry);
    bytes[0] = 7;
    ExpectSameFields(Loaded<CServerFileLocation>(bytes), SampleServerFileLocation());
}

// The texts are escaped but not otherwise changed, so the password can be read by anyone who has
// the file. The literal also fixes the order of the elements, with the user name before the
// password as in the binary form.
TEST(ServerFileLocation, SavesItsElementWithThePasswordInPlainText)
{
    CXmlDocument doc = RecordDoc();
    CServerFileLocation entry = SampleServerFileLocation();
    entry.m_strPassword = "p<w>&";
    ASSERT_TRUE(entry.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Rec>\r\n<ServerFileLocation>\r\n"
              "<LocationType>1</LocationType>\r\n"
              "<Location>https://u.example.com/ts</Location>\r\n"
              "<UserName>bob</UserName>\r\n"
              "<Password>p&lt;w&gt;&amp;</Password>\r\n"
              "<Title>Main</Title>\r\n"
              "<Timeout>30</Timeout>\r\n"
              "<Port>443</Port>\r\n"
              "<UseHTTPAuthentication>1</UseHTTPAuthentication>\r\n"
              "<UsePassiveMode>0</UsePassiveMode>\r\n"
              "</ServerFileLocation>\r\n</Rec>\r\n");
}

TEST(ServerFileLocation, XmlRoundTripsEveryField)
{
    // An empty password and an unknown type number come back as they were.
    CServerFileLocation entry = SampleServerFileLocation();
    entry.m_strPassword.clear();
    entry.m_nLocationType = 7;
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(entry.SaveXML(doc));
    // An empty password still gets its element. The reader needs it: a missing element would leave
    // the old value in place, as another test shows. The search text has no closing bracket, so
    // either way of writing an empty element matches.
    EXPECT_NE(doc.GetDocumentText().find("<Password"), std::string::npos);

    CXmlDocument reread = Reparsed(doc);
    CServerFileLocation loaded;
    // An old value in the target shows that the empty element really overwrites it.
    loaded.m_strPassword = "old";
    ASSERT_TRUE(loaded.LoadXML(reread));
    ExpectSameFields(loaded, entry);

    CServerFileLocation binary = Loaded<CServerFileLocation>(Stored(entry));
    ExpectSameFields(binary, entry);
    // Type 7 survives both forms as a number but has no name.
    EXPECT_EQ(binary.GetLocationTypeName(), "");
}

// The reader passes over the unrelated Other element to find its own. Port and title are replaced,
// while fields without an element keep the values of the sample, so a caller that wants defaults
// must load into a new object.
TEST(ServerFileLocation, ReaderFindsItsElementAndKeepsMissingFields)
{
    CXmlDocument doc = RecordDoc("<Other/><ServerFileLocation><Port>8080</Port>"
                                 "<Title>Backup</Title></ServerFileLocation>");
    CServerFileLocation entry = SampleServerFileLocation();
    ASSERT_TRUE(entry.LoadXML(doc));
    EXPECT_EQ(entry.m_nPort, 8080);
    EXPECT_EQ(entry.m_strTitle, "Backup");
    EXPECT_EQ(entry.m_strLocation, "https://u.example.com/ts");
    EXPECT_EQ(entry.m_bUseHTTPAuthentication, 1u);
    // It leaves the element: the child position is the element read.
    EXPECT_EQ(doc.GetChildElementName(), "ServerFileLocation");
}

// LoadXML must take the child that was just found. If it searched on from there, the first call
// would already return Two. Since it leaves the position on the element it read, the next
// FindChildElement moves on to the second entry.
TEST(ServerFileLocation, ReaderUsesTheCurrentChildWhenItIsAnEntry)
{
    CXmlDocument doc = RecordDoc("<ServerFileLocation><Title>One</Title></ServerFileLocation>"
                                 "<ServerFileLocation><Title>Two</Title></ServerFileLocation>");
    CServerFileLocation first, second;
    ASSERT_TRUE(doc.FindChildElement("ServerFileLocation"));
    ASSERT_TRUE(first.LoadXML(doc));
    ASSERT_TRUE(doc.FindChildElement("ServerFileLocation"));
    ASSERT_TRUE(second.LoadXML(doc));
    EXPECT_EQ(first.m_strTitle, "One");
    EXPECT_EQ(second.m_strTitle, "Two");
}

// An element of a similar kind is not accepted in place of the entry, and the filled sample shows
// that a failed load leaves every field as it was.
TEST(ServerFileLocation, MissingElementIsFalseAndChangesNothing)
{
    CXmlDocument doc = RecordDoc("<UploadLocation><Title>x</Title></UploadLocation>");
    CServerFileLocation entry = SampleServerFileLocation();
    EXPECT_FALSE(entry.LoadXML(doc));
    ExpectSameFields(entry, SampleServerFileLocation());
}

TEST(ServerFileLocation, TypeNames)
{
    const struct {
        int32_t type;
        const char* name;
    } cases[] = {{0, "HTTP"}, {1, "HTTPS"}, {2, "FTP"}, {3, "LAN"}, {4, ""}, {-1, ""}};
    for (const auto& c : cases) {
        CServerFileLocation entry;
        entry.m_nLocationType = c.type;
        EXPECT_EQ(entry.GetLocationTypeName(), c.name) << c.type;
    }
}

// All four texts are expanded, the password included, and a placeholder may stand alone or within
// other text. The port has nothing to expand and stays 8.
TEST(ServerFileLocation, ExpandsVariablesInItsTexts)
{
    CSessionVarList vars;
    vars.SetVar("%Host%", "u.example.com", 10);
    vars.SetVar("%Who%", "bob", 10);
    CServerFileLocation entry;
    entry.m_strLocation = "https://%Host%/ts";
    entry.m_strPassword = "%Who%-pw";
    entry.m_strUserName = "%Who%";
    entry.m_strTitle = "Server of %Who%";
    entry.m_nPort = 8;
    entry.ExpandVariables(vars);
    EXPECT_EQ(entry.m_strLocation, "https://u.example.com/ts");
    EXPECT_EQ(entry.m_strPassword, "bob-pw");
    EXPECT_EQ(entry.m_strUserName, "bob");
    EXPECT_EQ(entry.m_strTitle, "Server of bob");
    EXPECT_EQ(entry.m_nPort, 8);
}
