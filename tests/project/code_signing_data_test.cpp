/*
 * Tests the code signing settings in their XML and binary forms and the expansion of variables in
 * their texts. A table pairs each text field's name with its getter and setter, and the helpers
 * walk that table to fill and compare whole records. Each field gets a value made from its own
 * name, so two fields swapped while saving or loading show up as a mismatch.
 */
#include "project/code_signing_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "record_test_helpers.h"
#include "screens/session_var_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Sign = CCodeSigningData;

// The name serves as the start of the test value and as the label of a failed comparison; the
// getter and setter are pointers to members, called on whichever record is at hand.
struct SignTextField {
    const char* name;
    const std::string& (Sign::*get)() const;
    void (Sign::*set)(const std::string&);
};

// A text field missing from this table is neither filled nor compared by the helpers, so a new one
// has to be added here.
const SignTextField kSignTexts[] = {
    {"CodeSignLocation", &Sign::GetCodeSignLocation, &Sign::SetCodeSignLocation},
    {"SPCFilename", &Sign::GetSPCFilename, &Sign::SetSPCFilename},
    {"PVKFilename", &Sign::GetPVKFilename, &Sign::SetPVKFilename},
    {"TimeStampURL", &Sign::GetTimeStampURL, &Sign::SetTimeStampURL},
    {"Description", &Sign::GetDescription, &Sign::SetDescription},
    {"DescriptionURL", &Sign::GetDescriptionURL, &Sign::SetDescriptionURL},
    {"Arguments", &Sign::GetArguments, &Sign::SetArguments},
};

Sign FilledSign(const std::string& suffix)
{
    Sign sign;
    sign.SetCodeSignSetups(1);
    sign.SetCodeSigningTool(-2);
    for (const SignTextField& field : kSignTexts)
        (sign.*field.set)(field.name + suffix);
    return sign;
}

void ExpectSame(const Sign& a, const Sign& b)
{
    EXPECT_EQ(a.GetCodeSignSetups(), b.GetCodeSignSetups());
    EXPECT_EQ(a.GetCodeSigningTool(), b.GetCodeSigningTool());
    for (const SignTextField& field : kSignTexts)
        EXPECT_EQ((a.*field.get)(), (b.*field.get)()) << field.name;
}

} // namespace

TEST(CodeSigningData, XmlFormAndRoundTrip)
{
    // The suffix puts an ampersand into each text, which must be saved as "&amp;" and come back as
    // one character.
    Sign written = FilledSign("&");
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(written.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Rec>\r\n<CodeSigningData>\r\n"
              "<CodeSignLocation>CodeSignLocation&amp;</CodeSignLocation>\r\n"
              "<SPCFilename>SPCFilename&amp;</SPCFilename>\r\n"
              "<PVKFilename>PVKFilename&amp;</PVKFilename>\r\n"
              "<TimeStampURL>TimeStampURL&amp;</TimeStampURL>\r\n"
              "<Description>Description&amp;</Description>\r\n"
              "<DescriptionURL>DescriptionURL&amp;</DescriptionURL>\r\n"
              "<CodeSignSetups>1</CodeSignSetups>\r\n"
              "<CodeSigningTool>-2</CodeSigningTool>\r\n"
              "<Arguments>Arguments&amp;</Arguments>\r\n"
              "</CodeSigningData>\r\n</Rec>\r\n");

    CXmlDocument in = Reparsed(doc);
    Sign read;
    ASSERT_TRUE(read.LoadXML(in));
    ExpectSame(read, written);
}

TEST(CodeSigningData, MissingValuesKeepTheirFields)
{
    CXmlDocument doc = RecordDoc("<CodeSigningData><Arguments>/v</Arguments>"
                                 "<CodeSignSetups>0</CodeSignSetups></CodeSigningData>");
    // Starts from a filled record, so a value the markup lacks can be told from one that was
    // reset.
    Sign read = FilledSign("");
    ASSERT_TRUE(read.LoadXML(doc));
    EXPECT_EQ(read.GetCodeSigningTool(), -2);
    EXPECT_EQ(read.GetCodeSignSetups(), 0u);
    EXPECT_EQ(read.GetArguments(), "/v");
    EXPECT_EQ(read.GetTimeStampURL(), "TimeStampURL");

    CXmlDocument without = RecordDoc("<RVResourceStampData/>");
    // Without its element the load returns false and leaves the earlier values in place.
    EXPECT_FALSE(read.LoadXML(without));
    EXPECT_EQ(read.GetArguments(), "/v");
}

TEST(CodeSigningData, BinaryFormGoldenAndRoundTrip)
{
    Sign sign;
    sign.SetCodeSignLocation("t");
    sign.SetTimeStampURL("u");
    sign.SetCodeSignSetups(1);
    sign.SetCodeSigningTool(1);
    sign.SetArguments("-a");
    // Texts are a length byte and their characters: 0174 is "t", 0175 is "u", 022d61 is "-a" and
    // 00 is an empty text. The fields stand in the order of the XML form, with the two numbers
    // before the arguments.
    const std::string golden = FromHex("01000000 0174 00 00 0175 00 00 01000000 01000000 022d61");
    std::string bytes;
    {
        CArchive ar(bytes);
        sign.Serialize(ar);
    }
    EXPECT_EQ(bytes, golden);

    // Filled beforehand, so the empty texts in the bytes have to overwrite something.
    Sign read = FilledSign("x");
    CArchive in{std::string_view(golden)};
    read.Serialize(in);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    ExpectSame(read, sign);
}

TEST(CodeSigningData, ExpandVariablesReachesEveryText)
{
    CSessionVarList vars;
    vars.SetVar("%Tool%", "osslsigncode", 10);
    Sign sign = FilledSign("%Tool%");
    // A null list is allowed and leaves the texts as they are.
    sign.ExpandVariables(nullptr);
    ExpectSame(sign, FilledSign("%Tool%"));
    sign.ExpandVariables(&vars);
    ExpectSame(sign, FilledSign("osslsigncode"));
}
