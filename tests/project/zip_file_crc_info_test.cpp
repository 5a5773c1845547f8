/*
 * Checks a list of file names with their CRCs: its XML and binary forms, the comparison of two
 * lists, lookup by name and filling from a zip archive. Tests build a list from plain pairs, run
 * one operation and turn the result back into pairs, so names, CRCs and order are compared at
 * once. Many load into a list that holds a "stale" entry, because reading must replace the content
 * and not add to it.
 */
#include "project/zip_file_crc_info.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/zip_archive_builder.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, uint32_t>>;

// Adds in the given order and may hold the same name more than once, which the comparison and
// lookup tests rely on.
CZipFileCRCInfo MakeList(const Entries& entries)
{
    CZipFileCRCInfo list;
    for (const auto& [name, crc] : entries)
        list.Add(name, crc);
    return list;
}

// Copies the entries out as values, since the list hands out pointers that would compare by
// address.
Entries EntriesOf(const CZipFileCRCInfo& list)
{
    Entries entries;
    for (const auto& entry : list.GetEntries())
        entries.emplace_back(entry->GetFN(), entry->GetCRC());
    return entries;
}

// Writes the list under a "Server" root and returns the document text.
std::string SaveUnderRoot(const CZipFileCRCInfo& list)
{
    CXmlDocument doc;
    doc.AddElement("Server");
    EXPECT_TRUE(list.SaveXML(doc));
    return doc.GetDocumentText();
}

} // namespace

TEST(ZipFileCRCInfo, XmlRoundTripKeepsOrderAndFullRangeCRCs)
{
    // The largest CRC must be written unsigned and not as -1, and a name with markup characters
    // must be escaped.
    CZipFileCRCInfo list = MakeList({{"b.txt", 4294967295u}, {"a & <b>.dat", 0}, {"_RVProjDT.dat", 7}});
    std::string text = SaveUnderRoot(list);
    EXPECT_NE(text.find("<CRC>4294967295</CRC>"), std::string::npos) << text;
    EXPECT_NE(text.find("<FN>a &amp; &lt;b&gt;.dat</FN>"), std::string::npos) << text;

    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(text));
    // The list's element is a child of the root, so the document must stand on the root before
    // loading.
    doc.FindElement("Server");
    CZipFileCRCInfo read = MakeList({{"stale", 1}});
    ASSERT_TRUE(read.LoadXML(doc));
    EXPECT_EQ(EntriesOf(read), EntriesOf(list));
}

TEST(ZipFileCRCInfo, EmptyListStillWritesItsElement)
{
    EXPECT_EQ(SaveUnderRoot(CZipFileCRCInfo()), "<Server>\r\n<ZipFileCRCInfo/>\r\n</Server>\r\n");
}

TEST(ZipFileCRCInfo, LoadWithoutElementEmptiesTheListAndFails)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Server><Other/></Server>"));
    doc.FindElement("Server");
    CZipFileCRCInfo list = MakeList({{"old", 1}});
    EXPECT_FALSE(list.LoadXML(doc));
    // A failed load does not keep the old entries.
    EXPECT_TRUE(list.GetEntries().empty());
}

TEST(ZipFileCRCInfo, LoadSkipsForeignChildrenAndKeepsDefaultsOfMissingValues)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(
        "<Server><ZipFileCRCInfo>"
        "<Junk><FN>no</FN></Junk>"
        "<ZipFileCRCData><CRC>12</CRC><FN>x</FN></ZipFileCRCData>"
        "<ZipFileCRCData><FN>no crc</FN></ZipFileCRCData>"
        "<ZipFileCRCData><CRC>-1</CRC></ZipFileCRCData>"
        "</ZipFileCRCInfo></Server>"));
    doc.FindElement("Server");
    CZipFileCRCInfo list;
    ASSERT_TRUE(list.LoadXML(doc));
    // The foreign child adds nothing, and CRC may come before FN. A missing CRC is 0, a missing
    // name is blank, and -1 wraps to the largest unsigned value.
    EXPECT_EQ(EntriesOf(list), (Entries{{"x", 12}, {"no crc", 0}, {"", 4294967295u}}));
}

TEST(ZipFileCRCInfo, BinaryFormIsATaggedListWithoutVersionWord)
{
    CZipFileCRCInfo list = MakeList({{"ab", 0x11223344}, {"c", 0xFFFFFFFF}});
    std::string bytes;
    {
        // The inner block ends the writing archive before the bytes are compared.
        CArchive ar(bytes);
        list.Serialize(ar);
    }
    // The literals are split because a hex escape takes in every hex digit that follows: "\x02"
    // joined to "ab" would be one escape. The length, 38 in all, is given because the text
    // contains zero bytes. The second entry refers back to the class with 01 80 instead of
    // repeating its name.
    const std::string golden("\x02\x00"                                      // count
                             "\xFF\xFF\x01\x00\x0F\x00" "CZipFileCRCData"      // new class
                             "\x02" "ab" "\x44\x33\x22\x11"                   // FN, CRC
                             "\x01\x80"                                       // that class again
                             "\x01" "c" "\xFF\xFF\xFF\xFF",
                             2 + 6 + 15 + 3 + 4 + 2 + 2 + 4);
    EXPECT_EQ(bytes, golden);

    CArchive in{std::string_view(bytes)};
    CZipFileCRCInfo read = MakeList({{"stale", 1}});
    read.Serialize(in);
    EXPECT_TRUE(in.IsOk()) << in.GetError();
    EXPECT_EQ(EntriesOf(read), EntriesOf(list));
}

TEST(ZipFileCRCInfo, TruncatedBinaryFormFailsTheArchive)
{
    std::string bytes;
    {
        CArchive ar(bytes);
        MakeList({{"name", 5}}).Serialize(ar);
    }
    // Leaves three of the last CRC's four bytes.
    bytes.pop_back();
    CArchive in{std::string_view(bytes)};
    CZipFileCRCInfo read;
    read.Serialize(in);
    EXPECT_FALSE(in.IsOk());
}

TEST(ZipFileCRCInfo, IsSameAsComparesNamesExactlyAndIgnoresTheProjectDataCRC)
{
    struct Case {
        const char* what;
        Entries a;
        Entries b;
        bool same;
    };
    // The CRC of _RVProjDT.dat is ignored, but the entry must exist in both lists under exactly
    // that name. Order does not matter, while repeated names must match copy by copy: {x 1, x 1}
    // differs from {x 1, x 2}, although a lookup that stops at the first x would find 1 in both.
    const Entries base = {{"a.dll", 1}, {"_RVProjDT.dat", 2}, {"b.png", 3}};
    const Case cases[] = {
        {"identical", base, base, true},
        {"other order", base, {{"b.png", 3}, {"a.dll", 1}, {"_RVProjDT.dat", 2}}, true},
        {"project data CRC differs", base, {{"a.dll", 1}, {"_RVProjDT.dat", 99}, {"b.png", 3}}, true},
        {"project data name in other case", base,
         {{"a.dll", 1}, {"_rvprojdt.dat", 2}, {"b.png", 3}}, false},
        {"file name in other case", base, {{"A.dll", 1}, {"_RVProjDT.dat", 2}, {"b.png", 3}}, false},
        {"CRC differs", base, {{"a.dll", 1}, {"_RVProjDT.dat", 2}, {"b.png", 4}}, false},
        {"extra entry", base, {{"a.dll", 1}, {"_RVProjDT.dat", 2}, {"b.png", 3}, {"c", 5}}, false},
        {"missing entry", base, {{"a.dll", 1}, {"b.png", 3}}, false},
        {"both empty", {}, {}, true},
        {"name twice, same CRCs", {{"x", 1}, {"y", 0}, {"x", 2}}, {{"x", 1}, {"x", 2}, {"y", 0}}, true},
        {"name twice, second copy differs", {{"x", 1}, {"x", 1}}, {{"x", 1}, {"x", 2}}, false},
        {"name twice against once", {{"x", 1}, {"x", 1}}, {{"x", 1}, {"y", 1}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeList(c.a).IsSameAs(MakeList(c.b)), c.same) << c.what;
}

TEST(ZipFileCRCInfo, FindIsExactAndTakesTheFirst)
{
    // Names differing only in case are separate entries; of the two exact matches the earlier one,
    // with CRC 2, is returned.
    CZipFileCRCInfo list = MakeList({{"Name", 1}, {"name", 2}, {"name", 3}});
    ASSERT_NE(list.Find("name"), nullptr);
    EXPECT_EQ(list.Find("name")->GetCRC(), 2u);
    EXPECT_EQ(list.Find("NAME"), nullptr);
}

class ZipFileCRCInfoZipTest : public TempTree {};

TEST_F(ZipFileCRCInfoZipTest, ReadFromZipListsEveryMemberWithItsCRC)
{
    Write("in/first.txt", "123456789");
    Write("in/second.txt", "abc");
    CZipArchiveBuilder builder;
    builder.SetArchiveName(P("client.dat"));
    // ReadFromZip gets only the path, so names and CRCs must be readable from an encrypted archive
    // without its password.
    builder.SetPassword(true, "secret");
    builder.AddFiles({P("in/first.txt"), P("in/second.txt")});
    ASSERT_EQ(builder.Create(), 0);

    CZipFileCRCInfo list = MakeList({{"stale", 1}});
    EXPECT_TRUE(list.ReadFromZip(P("client.dat")));
    // 0xCBF43926 is the well-known CRC-32 check value for the text "123456789". The entries carry
    // bare file names without the "in" folder.
    EXPECT_EQ(EntriesOf(list), (Entries{{"first.txt", 0xCBF43926u}, {"second.txt", 0x352441C2u}}));
}

TEST_F(ZipFileCRCInfoZipTest, ReadFromZipOnMissingEmptyOrBrokenFiles)
{
    // The end record alone, 4 + 18 = 22 bytes with all counts zero, is a zip archive without
    // members.
    Write("empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    Write("broken.zip", "not a zip archive");
    struct Case {
        const char* file;
        bool result;
    };
    // The list ends up empty in all three cases, so the old entry never survives. The result is a
    // separate matter: the broken file gives true, so true does not mean that entries were found.
    const Case cases[] = {{"missing.zip", false}, {"empty.zip", false}, {"broken.zip", true}};
    for (const Case& c : cases) {
        CZipFileCRCInfo list = MakeList({{"stale", 1}});
        EXPECT_EQ(list.ReadFromZip(P(c.file)), c.result) << c.file;
        EXPECT_TRUE(list.GetEntries().empty()) << c.file;
    }
}
