/*
 * Checks the record that a publish leaves on the server: version, signature and publish days, with
 * the CRC list of the data files. Stamp reads the clock and the version of the client program and
 * makes the record valid; SaveXML refuses a record that is not valid. LoadXML restores the
 * published values but not the validity, so a record that was read cannot be written again as it
 * is. The fixture supplies a fixed clock and small program files, which makes the expected days
 * and versions constant.
 */
#include "project/server_publish_data.h"

#include "foundation/clock.h"
#include "foundation/xml_document.h"
#include "pe_test_image.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

// Noon of a local calendar day, so that any time zone keeps the date.
std::chrono::system_clock::time_point LocalNoon(int year, int month, int day)
{
    // The tm structure counts years from 1900 and months from 0, hence the two subtractions. The
    // value -1 for tm_isdst lets mktime work out whether daylight saving time applies on that day.
    std::tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class ServerPublishDataTest : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
        TestVersion version;
        // Each half holds two 16-bit numbers, the higher one first: 0x00030001 is 3.1 and
        // 0x0002000A is 2.10, so the version reads 3.1.2.10.
        version.fileMS = 0x00030001;
        version.fileLS = 0x0002000A;
        Write("client.ts3", TestProgramImage(TestVersionResource(version)));
        Write("plain.bin", "no program");
    }
    void TearDown() override
    {
        TempTree::TearDown();
    }

    // The scope below is built from this clock, so the clock has to be declared first. Members are
    // built in this order and destroyed in reverse, which keeps the clock alive as long as the
    // scope.
    CFixedClock m_clock{LocalNoon(2000, 1, 1)};
    ScopedService<const IClock> m_clockScope{m_clock};
};

// The record a publish writes: stamped, signed, with a CRC list and a client publish day.
void FillPublished(CServerPublishData& record, const std::string& clientPath)
{
    // Stamp fills in the version and the days of the data and the server file. The client's own
    // day is not part of that and is set separately below, to an earlier day, so that the tests
    // can tell them apart.
    record.Stamp(clientPath);
    record.SetBuildDataSignature("0123456789abcdef0123456789abcdef");
    record.SetClientPublishDate("2451000");
    // The largest 32-bit value would turn into -1 if the CRC were written or read as a signed
    // number.
    record.GetCRCInfo().Add("_RVProjDT.dat", 4294967295u);
    record.GetCRCInfo().Add("img & co.png", 17);
}

} // namespace

TEST_F(ServerPublishDataTest, StampTakesTodayAndTheClientVersion)
{
    CServerPublishData record(P("client.ts3"));
    EXPECT_TRUE(record.IsValid());
    // Days are kept as Julian day numbers in text form; 1 January 2000 is 2451545. Passing the
    // path to the constructor has the same effect here as calling Stamp.
    EXPECT_EQ(record.GetToday(), "2451545");
    EXPECT_EQ(record.GetServerFilePublishDate(), "2451545");
    EXPECT_EQ(record.GetDataPublishDate(), "2451545");
    EXPECT_EQ(record.GetClientPublishDate(), "");
    EXPECT_EQ(record.GetClientVersion(), "3.1.2.10");
}

TEST_F(ServerPublishDataTest, StampWithoutVersionInformationLeavesTheVersionEmpty)
{
    for (const char* file : {"plain.bin", "missing.exe"}) {
        CServerPublishData record;
        record.SetClientVersion("1.0.0.0");
        record.Stamp(P(file));
        EXPECT_TRUE(record.IsValid()) << file;
        EXPECT_EQ(record.GetClientVersion(), "") << file;
    }
}

TEST_F(ServerPublishDataTest, DaysAcrossTheEndOfFebruaryInALeapYear)
{
    CServerPublishData record;
    m_clock.Set(LocalNoon(2024, 2, 28));
    record.Stamp(P("client.ts3"));
    const long february28 = std::stol(record.GetToday());
    m_clock.Set(LocalNoon(2024, 3, 1));
    record.Stamp(P("client.ts3"));
    // 28 February to 1 March 2024 is two days because of the 29th. The second Stamp also shows
    // that a record can be stamped again and then takes the new day.
    EXPECT_EQ(std::stol(record.GetToday()) - february28, 2);
}

// Setting a value does not make the record valid. The save fails before it writes anything, so the
// document stays empty and no partial record is left in it.
TEST_F(ServerPublishDataTest, UnstampedRecordWritesNothing)
{
    CServerPublishData record;
    record.SetClientVersion("1.2.3.4");
    CXmlDocument doc;
    EXPECT_FALSE(record.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(), "");
}

TEST_F(ServerPublishDataTest, SavedTextIsTheRootWithItsThreeParts)
{
    CServerPublishData record;
    FillPublished(record, P("client.ts3"));
    CXmlDocument doc;
    ASSERT_TRUE(record.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<RV20ServerData>\r\n"
              "<ClientExe>\r\n"
              "<Version>3.1.2.10</Version>\r\n"
              "<LastPublishDate>2451000</LastPublishDate>\r\n"
              "<BuildDataSignature>0123456789abcdef0123456789abcdef</BuildDataSignature>\r\n"
              "</ClientExe>\r\n"
              "<ClientData>\r\n"
              "<LastPublishDate>2451545</LastPublishDate>\r\n"
              "<ZipFileCRCInfo>\r\n"
              "<ZipFileCRCData>\r\n<FN>_RVProjDT.dat</FN>\r\n<CRC>4294967295</CRC>\r\n</ZipFileCRCData>\r\n"
              "<ZipFileCRCData>\r\n<FN>img &amp; co.png</FN>\r\n<CRC>17</CRC>\r\n</ZipFileCRCData>\r\n"
              "</ZipFileCRCInfo>\r\n"
              "</ClientData>\r\n"
              "<ServerFile>\r\n"
              "<LastPublishDate>2451545</LastPublishDate>\r\n"
              "</ServerFile>\r\n"
              "</RV20ServerData>\r\n");
}

// The day of today belongs to the stamp and is not in the file, so it is empty after loading even
// though the publish days came back.
TEST_F(ServerPublishDataTest, ReadingBackGivesTheSameValuesButNoValidity)
{
    CServerPublishData written;
    FillPublished(written, P("client.ts3"));
    CXmlDocument doc;
    ASSERT_TRUE(written.SaveXML(doc));

    CXmlDocument text;
    ASSERT_TRUE(text.SetDocumentText(doc.GetDocumentText()));
    CServerPublishData read;
    ASSERT_TRUE(read.LoadXML(text));
    EXPECT_FALSE(read.IsValid());
    EXPECT_EQ(read.GetClientVersion(), written.GetClientVersion());
    EXPECT_EQ(read.GetClientPublishDate(), written.GetClientPublishDate());
    EXPECT_EQ(read.GetBuildDataSignature(), written.GetBuildDataSignature());
    EXPECT_EQ(read.GetDataPublishDate(), written.GetDataPublishDate());
    EXPECT_EQ(read.GetServerFilePublishDate(), written.GetServerFilePublishDate());
    EXPECT_TRUE(read.GetCRCInfo().IsSameAs(written.GetCRCInfo()));
    ASSERT_EQ(read.GetCRCInfo().GetEntries().size(), 2u);
    EXPECT_EQ(read.GetCRCInfo().GetEntries()[0]->GetCRC(), 4294967295u);
    EXPECT_EQ(read.GetToday(), "");

    CXmlDocument again;
    EXPECT_FALSE(read.SaveXML(again));
}

// ServerFile stands before ClientExe and the signature before the version, the reverse of the
// saved order. ClientData is missing altogether, which leaves its day and its CRC list empty and
// does not make the load fail.
TEST_F(ServerPublishDataTest, PartsAndValuesAreFoundInAnyOrderAndMayBeMissing)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(
        "<RV20ServerData>"
        "<ServerFile><LastPublishDate>3</LastPublishDate></ServerFile>"
        "<ClientExe><BuildDataSignature>sig</BuildDataSignature><Version>2.0</Version></ClientExe>"
        "</RV20ServerData>"));
    CServerPublishData record;
    ASSERT_TRUE(record.LoadXML(doc));
    EXPECT_EQ(record.GetClientVersion(), "2.0");
    EXPECT_EQ(record.GetBuildDataSignature(), "sig");
    EXPECT_EQ(record.GetClientPublishDate(), "");
    EXPECT_EQ(record.GetServerFilePublishDate(), "3");
    EXPECT_EQ(record.GetDataPublishDate(), "");
    EXPECT_TRUE(record.GetCRCInfo().GetEntries().empty());
}

// The first three texts are empty, not XML, or cut off. The last is well formed, but the record is
// not its root, so the reader must not search for it deeper down.
TEST_F(ServerPublishDataTest, TextsWithoutTheRecordAreRefused)
{
    const char* texts[] = {
        "",
        "not xml at all",
        "<RV20ServerData><ClientExe>",
        "<OtherRoot><RV20ServerData/></OtherRoot>",
    };
    for (const char* text : texts) {
        CXmlDocument doc;
        doc.SetDocumentText(text);
        CServerPublishData record;
        EXPECT_FALSE(record.LoadXML(doc)) << text;
        EXPECT_EQ(record.GetClientVersion(), "") << text;
    }
}
