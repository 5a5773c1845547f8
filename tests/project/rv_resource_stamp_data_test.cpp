/*
 * Checks a record of version texts, an icon path and two numeric flags in each form it takes: as
 * XML, as binary archive bytes, after variable expansion, and as filled from a program file's
 * version information. One table of getters and setters drives the helpers that fill and compare
 * stamps, so most tests cover every text without naming it. Tests of loading usually start from a
 * stamp already full of other values, which shows whether a field is overwritten, cleared or left
 * alone.
 */
#include "project/rv_resource_stamp_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "pe_test_image.h"
#include "record_test_helpers.h"
#include "screens/session_var_list.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Stamp = CRVResourceStampData;
using Getter = const std::string& (Stamp::*)() const;
using Setter = void (Stamp::*)(const std::string&);

// Pairs a field's accessors with its name, which serves both as a label in failure messages and as
// the start of the field's test value. A text missing from the table would go unnoticed by every
// loop over it.
struct StampTextField {
    const char* name;
    Getter get;
    Setter set;
};

// The twelve texts between the two flags, in declaration order, and IconFile.
const StampTextField kStampTexts[] = {
    {"Comments", &Stamp::GetComments, &Stamp::SetComments},
    {"CompanyName", &Stamp::GetCompanyName, &Stamp::SetCompanyName},
    {"Copyright", &Stamp::GetCopyright, &Stamp::SetCopyright},
    {"FileDescription", &Stamp::GetFileDescription, &Stamp::SetFileDescription},
    {"FileVersion", &Stamp::GetFileVersion, &Stamp::SetFileVersion},
    {"InternalName", &Stamp::GetInternalName, &Stamp::SetInternalName},
    {"PrivateBuild", &Stamp::GetPrivateBuild, &Stamp::SetPrivateBuild},
    {"ProductName", &Stamp::GetProductName, &Stamp::SetProductName},
    {"ProductVersion", &Stamp::GetProductVersion, &Stamp::SetProductVersion},
    {"SpecialBuild", &Stamp::GetSpecialBuild, &Stamp::SetSpecialBuild},
    {"OriginalFilename", &Stamp::GetOriginalFilename, &Stamp::SetOriginalFilename},
    {"Trademarks", &Stamp::GetTrademarks, &Stamp::SetTrademarks},
    {"IconFile", &Stamp::GetIconFile, &Stamp::SetIconFile},
};

// Every text set to its own name followed by suffix; both flags set.
Stamp FilledStamp(const std::string& suffix)
{
    // Since each value begins with the field's own name, two fields swapped in storage give a
    // mismatch. 4294967295 is the largest 32-bit unsigned value and would expose a signed
    // conversion on the way.
    Stamp stamp;
    stamp.SetStampExecutable(1);
    stamp.SetUseCustomIcon(4294967295u);
    for (const StampTextField& field : kStampTexts)
        (stamp.*field.set)(field.name + suffix);
    return stamp;
}

// The checks are non-fatal, so one run reports every differing field; the name is printed because
// all texts fail on the same source line.
void ExpectSame(const Stamp& a, const Stamp& b)
{
    EXPECT_EQ(a.GetStampExecutable(), b.GetStampExecutable());
    EXPECT_EQ(a.GetUseCustomIcon(), b.GetUseCustomIcon());
    for (const StampTextField& field : kStampTexts)
        EXPECT_EQ((a.*field.get)(), (b.*field.get)()) << field.name;
}

// An archive built on a modifiable string stores into it, while the tests that load build theirs
// on a string_view. The record is taken by non-const reference because the same Serialize call
// does both jobs.
template <class T> std::string StoredPlain(T& record)
{
    std::string bytes;
    CArchive ar(bytes);
    record.Serialize(ar);
    return bytes;
}

} // namespace

TEST(RVResourceStampData, ConstructedEmpty)
{
    Stamp stamp;
    EXPECT_EQ(stamp.GetStampExecutable(), 0u);
    EXPECT_EQ(stamp.GetUseCustomIcon(), 0u);
    for (const StampTextField& field : kStampTexts)
        EXPECT_EQ((stamp.*field.get)(), "") << field.name;
}

TEST(RVResourceStampData, XmlRoundTripWritesEveryFieldInOrder)
{
    // The suffix holds the three characters that XML text must escape, so "Comments <&>" has to
    // appear as "Comments &lt;&amp;&gt;". The text checks cover both ends of the record, and the
    // reading back covers the values between them.
    Stamp written = FilledStamp(" <&>");
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(written.SaveXML(doc));
    const std::string& text = doc.GetDocumentText();
    EXPECT_NE(text.find("<RVResourceStampData>\r\n<StampExecutable>1</StampExecutable>\r\n"
                        "<Comments>Comments &lt;&amp;&gt;</Comments>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Trademarks>Trademarks &lt;&amp;&gt;</Trademarks>\r\n"
                        "<UseCustomIcon>4294967295</UseCustomIcon>\r\n"
                        "<IconFile>IconFile &lt;&amp;&gt;</IconFile>\r\n</RVResourceStampData>"),
              std::string::npos)
        << text;

    CXmlDocument in = Reparsed(doc);
    Stamp read;
    ASSERT_TRUE(read.LoadXML(in));
    ExpectSame(read, written);
}

TEST(RVResourceStampData, LoadKeepsFieldsWithoutValuesAndNeedsItsElement)
{
    // Only two fields are present, so all others must keep what the stamp held before. The
    // explicit 0 has to replace 4294967295: a zero in the file counts as a value, unlike an absent
    // element.
    CXmlDocument doc = RecordDoc("<RVResourceStampData><ProductName>P</ProductName>"
                                 "<UseCustomIcon>0</UseCustomIcon></RVResourceStampData>");
    Stamp read = FilledStamp("");
    ASSERT_TRUE(read.LoadXML(doc));
    Stamp expected = FilledStamp("");
    expected.SetProductName("P");
    expected.SetUseCustomIcon(0);
    ExpectSame(read, expected);

    // When the record's element is missing, the load returns false and must not have touched any
    // field.
    CXmlDocument without = RecordDoc("<CodeSigningData/>");
    EXPECT_FALSE(read.LoadXML(without));
    ExpectSame(read, expected);
}

TEST(RVResourceStampData, BinaryFormGolden)
{
    Stamp stamp;
    stamp.SetStampExecutable(1);
    stamp.SetCompanyName("Co");
    stamp.SetTrademarks("TM");
    stamp.SetUseCustomIcon(2);
    stamp.SetIconFile("i.ico");
    // Each text is stored as a length byte followed by its characters, so "Co" becomes 02 43 6f
    // and an empty text is a single 00. The nine zeros between the company name and the trademarks
    // are the nine texts left unset. The icon flag is stored in four bytes, lowest first. A change
    // here means that existing data can no longer be read.
    const std::string golden = FromHex("01000000 01000000"
                                       "00 02436f 00 00 00 00 00 00 00 00 00 02544d"
                                       "02000000 05692e69636f");
    EXPECT_EQ(StoredPlain(stamp), golden);

    // Starting from a full stamp shows that stored empty texts overwrite old ones, whereas the XML
    // load leaves fields without an element alone.
    Stamp read = FilledStamp("x");
    // The braces matter: with parentheses this would declare a function. The view does not own its
    // bytes, so the string must outlive the archive.
    CArchive ar{std::string_view(golden)};
    read.Serialize(ar);
    EXPECT_TRUE(ar.IsOk());
    ExpectSame(read, stamp);
}

TEST(RVResourceStampData, BinaryRoundTripOfEveryField)
{
    Stamp written = FilledStamp(" value");
    std::string bytes = StoredPlain(written);
    Stamp read;
    CArchive ar{std::string_view(bytes)};
    read.Serialize(ar);
    EXPECT_TRUE(ar.IsOk());
    // No bytes may be left over, which shows that loading consumes exactly what storing produced;
    // a field handled in one direction only would show up here.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    ExpectSame(read, written);
}

TEST(RVResourceStampData, ExpandVariablesLeavesPrivateBuildAlone)
{
    CSessionVarList vars;
    vars.SetVar("%V%", "x", 10);
    Stamp stamp = FilledStamp("%V%");
    // Without a variable list the call must change nothing.
    stamp.ExpandVariables(nullptr);
    ExpectSame(stamp, FilledStamp("%V%"));

    stamp.ExpandVariables(&vars);
    for (const StampTextField& field : kStampTexts) {
        // "Comments%V%" becomes "Commentsx", while the private build text keeps its "%V%". The
        // second part is wrapped in a std::string because two plain character pointers cannot be
        // added.
        std::string expected = field.name + std::string(field.get == &Stamp::GetPrivateBuild ? "%V%" : "x");
        EXPECT_EQ((stamp.*field.get)(), expected) << field.name;
    }
}

// Adds nothing to its base; it only gives the tests that need files a suite name of their own.
class RVResourceStampDataFileTest : public TempTree {};

TEST_F(RVResourceStampDataFileTest, InitFromFileVersionTakesEachStringIntoItsField)
{
    TestVersion version;
    // Each number packs two parts, high half first: 0x00020001 is 2.1 and 0x00040003 is 4.3,
    // giving the file version 2.1.4.3. The product number 9.9 differs on purpose from the "5.6
    // beta" string below, so the result shows that the string wins.
    version.fileMS = 0x00020001;
    version.fileLS = 0x00040003;
    version.productMS = 0x00090009;
    version.strings = {{"Comments", "comments"},         {"CompanyName", "Company"},
                       {"LegalCopyright", "(c) 2024"},   {"FileDescription", "Client"},
                       {"InternalName", "rtdata"},       {"PrivateBuild", "private"},
                       {"ProductName", "Product"},       {"ProductVersion", "5.6 beta"},
                       {"SpecialBuild", "special"},      {"OriginalFilename", "rtdata.exe"},
                       {"LegalTrademarks", "Trademark"}};
    Write("Data/rtdata.dat", TestProgramImage(TestVersionResource(version)));

    // Version information has no counterpart for the flags or the icon path, so the old values
    // must be reset rather than kept.
    Stamp stamp = FilledStamp("old");
    stamp.InitFromFileVersion(P("Data/rtdata.dat"));
    EXPECT_EQ(stamp.GetStampExecutable(), 0u);
    EXPECT_EQ(stamp.GetUseCustomIcon(), 0u);
    EXPECT_EQ(stamp.GetIconFile(), "");
    EXPECT_EQ(stamp.GetComments(), "comments");
    EXPECT_EQ(stamp.GetCompanyName(), "Company");
    EXPECT_EQ(stamp.GetCopyright(), "(c) 2024");
    EXPECT_EQ(stamp.GetFileDescription(), "Client");
    EXPECT_EQ(stamp.GetFileVersion(), "2.1.4.3");
    EXPECT_EQ(stamp.GetInternalName(), "rtdata");
    EXPECT_EQ(stamp.GetPrivateBuild(), "private");
    EXPECT_EQ(stamp.GetProductName(), "Product");
    EXPECT_EQ(stamp.GetProductVersion(), "5.6.0.0");
    EXPECT_EQ(stamp.GetSpecialBuild(), "special");
    EXPECT_EQ(stamp.GetOriginalFilename(), "rtdata.exe");
    EXPECT_EQ(stamp.GetTrademarks(), "Trademark");

    // Constructing from a path must give the same stamp as filling an existing one.
    Stamp constructed(P("Data/rtdata.dat"));
    ExpectSame(constructed, stamp);
}

TEST_F(RVResourceStampDataFileTest, ProductVersionStringIsReadAsFourNumbers)
{
    struct Case {
        const char* text; // null: no such string
        const char* version;
    };
    const Case cases[] = {
        {"1.2.3.4", "1.2.3.4"},     {"7", "7.0.0.0"},          {"5.6 beta", "5.6.0.0"},
        {" 3. 4", "3.4.0.0"},       {"70000.1", "4464.1.0.0"}, {"1.2.3.4.5", "1.2.3.4"},
        {"v2.1", "0.0.0.0"},        {"1..2", "1.0.0.0"},       {"", "8.7.6.5"},
        {nullptr, "8.7.6.5"},
    };
    for (const Case& c : cases) {
        TestVersion version;
        version.productMS = 0x00080007;
        version.productLS = 0x00060005;
        if (c.text)
            version.strings = {{"ProductVersion", c.text}};
        // The same path is rewritten for each case, so every round must read the file afresh.
        Write("client.exe", TestProgramImage(TestVersionResource(version)));
        Stamp stamp;
        stamp.InitFromFileVersion(P("client.exe"));
        EXPECT_EQ(stamp.GetProductVersion(), c.version) << (c.text ? c.text : "(none)");
    }
}

TEST_F(RVResourceStampDataFileTest, FilesWithoutVersionInformationGiveZerosAndEmptyTexts)
{
    Write("noversion.exe", TestProgramImage(""));
    Write("text.txt", "not a program");
    // A program image without version data, a file that is no program and a path that does not
    // exist must all end alike, with the old contents wiped.
    for (const char* file : {"noversion.exe", "text.txt", "missing.exe"}) {
        Stamp stamp = FilledStamp("old");
        stamp.InitFromFileVersion(P(file));
        EXPECT_EQ(stamp.GetFileVersion(), "0.0.0.0") << file;
        EXPECT_EQ(stamp.GetProductVersion(), "0.0.0.0") << file;
        for (const StampTextField& field : kStampTexts) {
            if (field.get == &Stamp::GetFileVersion || field.get == &Stamp::GetProductVersion)
                continue;
            EXPECT_EQ((stamp.*field.get)(), "") << file << " " << field.name;
        }
        EXPECT_EQ(stamp.GetStampExecutable(), 0u) << file;
        EXPECT_EQ(stamp.GetUseCustomIcon(), 0u) << file;
    }
}
