/*
 * Checks the build settings of a project: defaults, XML and binary forms, comparison, signature,
 * constants, upload locations and the expansion of variables. Tests that need a filled record
 * start from SampleBuildData, which gives equal records on every call, so a changed one can be
 * compared with a fresh one. The golden tests pin exact bytes and an exact digest, since a round
 * trip alone would not notice writer and reader changing together. The fixture at the end supplies
 * a document, preferences and a program folder in a temporary tree, because defaults can also be
 * taken from those.
 */
#include "project/rv_build_data.h"

#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "foundation/preferences.h"
#include "foundation/xml_document.h"
#include "pe_test_image.h"
#include "record_test_helpers.h"
#include "screens/session_var_list.h"
#include "session_var_test_helpers.h"
#include "tests/foundation/temp_tree.h"
#include "tests/screens/fake_document.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

// The record owns the location. The returned pointer stays valid while more locations are added,
// because the vector moves its unique_ptrs and not the objects, but it dangles once the location
// is removed or the list is reset.
CUploadLocation* AddLocation(CRVBuildData& data, const std::string& id, const std::string& where)
{
    auto location = std::make_unique<CUploadLocation>();
    location->m_strID = id;
    location->m_strLocation = where;
    data.m_aUploadLocations.push_back(std::move(location));
    return data.m_aUploadLocations.back().get();
}

// A record with a value of its own in every field, as a project would hold it.
std::unique_ptr<CRVBuildData> SampleBuildData()
{
    auto data = std::make_unique<CRVBuildData>();
    data->m_bGenClient = 0;
    data->m_strCliFolder = "#PROJECTFILEDIR#\\Output";
    data->m_strCliFilename = "Client.exe";
    data->m_bCompressExecutable = 0;
    data->m_bGenSvr = 1;
    data->m_strSvrShortName = "prod";
    // A new record draws a random key. Without a fixed one here two samples would never compare
    // equal, and every test that sets a changed record against a fresh sample would fail.
    data->m_strEncKey = "0B3C8E21-7D5A-4F7B-9C1E-2A6D4E8F0A1B";
    AddConstant(*data, "APPDIR", "C:\\App & Co");
    AddConstant(*data, "EMPTY", "");
    CUploadLocation* ftp = AddLocation(*data, "Upload Location 1", "ftp.example.com/pub");
    ftp->m_strUsername = "ann";
    ftp->m_strPassword = "s3cret";
    AddLocation(*data, "Copy", "/srv/updates")->m_nUploadMethod = CUploadLocation::MethodCopy;
    data->m_strPreBuildProg = "pre.sh";
    data->m_strPreBuildCmdLine = "-x";
    data->m_bPreBuildWait = 1;
    data->m_strPostBuildProg = "post.sh";
    data->m_strPostBuildCmdLine = "-y";
    // The largest value of this one-byte field. It shows that the wait settings are kept as
    // numbers and not reduced to 0 or 1.
    data->m_bPostBuildWait = 255;
    data->m_bBuiltBefore = 1;
    data->m_nUserPrivilegeLevel = 0;
    data->m_ResourceStampData.SetStampExecutable(1);
    data->m_ResourceStampData.SetProductName("Product");
    data->m_ResourceStampData.SetIconFile("app.ico");
    data->m_CodeSigningData.SetCodeSignSetups(1);
    data->m_CodeSigningData.SetPVKFilename("key.pvk");
    return data;
}

// Fields outside the comparison operator are checked one by one.
void ExpectSameRecord(const CRVBuildData& a, const CRVBuildData& b)
{
    // Equality covers the settings, both lists and the key. Of the embedded records only the
    // fields that SampleBuildData fills are compared below, so a test that sets other ones has to
    // check those itself.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.m_bBuiltBefore, b.m_bBuiltBefore);
    EXPECT_EQ(a.m_nUserPrivilegeLevel, b.m_nUserPrivilegeLevel);
    EXPECT_EQ(a.m_ResourceStampData.GetStampExecutable(), b.m_ResourceStampData.GetStampExecutable());
    EXPECT_EQ(a.m_ResourceStampData.GetProductName(), b.m_ResourceStampData.GetProductName());
    EXPECT_EQ(a.m_ResourceStampData.GetIconFile(), b.m_ResourceStampData.GetIconFile());
    EXPECT_EQ(a.m_CodeSigningData.GetCodeSignSetups(), b.m_CodeSigningData.GetCodeSignSetups());
    EXPECT_EQ(a.m_CodeSigningData.GetPVKFilename(), b.m_CodeSigningData.GetPVKFilename());
}

// The names of the children of "BuildData" under the root, in document order.
std::vector<std::string> ChildNames(CXmlDocument& doc)
{
    std::vector<std::string> names;
    // The search starts again from the top of the document, wherever the caller left the position.
    // It then goes to the root, to "BuildData" and inside it, and leaves the position behind the
    // last child.
    doc.SetPosition(0, 0, 0);
    doc.FindElement();
    doc.FindChildElement("BuildData");
    doc.IntoElement();
    while (doc.FindChildElement())
        names.push_back(doc.GetChildElementName());
    return names;
}

} // namespace

TEST(RVBuildData, WithoutDocumentTheFixedDefaultsApply)
{
    CRVBuildData data;
    EXPECT_EQ(data.m_bGenClient, 1u);
    EXPECT_EQ(data.m_strCliFolder, "C:\\Output");
    EXPECT_EQ(data.m_strCliFilename, "Update.exe");
    EXPECT_EQ(data.m_bCompressExecutable, 1u);
    EXPECT_EQ(data.m_bGenSvr, 1u);
    EXPECT_EQ(data.m_strSvrShortName, "myproduct");
    // The key has the form of an upper-case GUID: groups of 8, 4, 4, 4 and 12 hex digits. Its
    // value cannot be pinned, as it is random.
    EXPECT_TRUE(std::regex_match(data.m_strEncKey,
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << data.m_strEncKey;
    EXPECT_TRUE(data.m_aVars.empty());
    EXPECT_TRUE(data.m_aUploadLocations.empty());
    EXPECT_EQ(data.m_bBuiltBefore, 0u);
    EXPECT_EQ(data.m_nUserPrivilegeLevel, 2);
    // The signature is empty until UpdateSignature is called; constructing a record does not
    // compute it.
    EXPECT_EQ(data.GetSignature(), "");
    EXPECT_EQ(data.m_ResourceStampData.GetFileVersion(), "");
    // A second record gets a key of its own, so the key is drawn for each record and not once for
    // the program.
    EXPECT_NE(CRVBuildData().m_strEncKey, data.m_strEncKey);
}

TEST(RVBuildData, ResetDefaultsEmptiesTheListsAndKeepsTheEmbeddedRecords)
{
    std::unique_ptr<CRVBuildData> data = SampleBuildData();
    // Build result and signature are given values first, as neither is set by the sample and their
    // clearing could not be seen otherwise.
    data->m_nLastBuildResult = 1000;
    data->UpdateSignature();
    data->ResetDefaults();
    EXPECT_EQ(data->m_strCliFilename, "Update.exe");
    EXPECT_TRUE(data->m_aVars.empty());
    EXPECT_TRUE(data->m_aUploadLocations.empty());
    EXPECT_EQ(data->m_nLastBuildResult, 0);
    EXPECT_EQ(data->GetSignature(), "");
    EXPECT_EQ(data->m_nUserPrivilegeLevel, 2);
    // The resource stamp and the signing data survive the reset, unlike the lists and the plain
    // settings.
    EXPECT_EQ(data->m_ResourceStampData.GetProductName(), "Product");
    EXPECT_EQ(data->m_CodeSigningData.GetPVKFilename(), "key.pvk");
}

TEST(RVBuildData, XmlFormWritesTheValuesInTheirOrder)
{
    std::unique_ptr<CRVBuildData> data = SampleBuildData();
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(data->SaveXML(doc));
    // The order is part of the file format: plain settings first, then the two lists, then the
    // embedded records. Neither the last build result nor the signature is among the stored
    // values.
    EXPECT_EQ(ChildNames(doc),
              (std::vector<std::string>{"GenClient", "CliFolder", "CliFilename", "CompressExecutable",
                                        "GenSvr", "SvrShortName", "EncKey", "PreBuildProg",
                                        "PreBuildCmdLine", "PreBuildWait", "PostBuildProg",
                                        "PostBuildCmdLine", "PostBuildWait", "BuiltBefore",
                                        "UserPrivilegeLevel", "Vars", "UploadLocations",
                                        "RVResourceStampData", "CodeSigningData"}));
    const std::string& text = doc.GetDocumentText();
    // The value is written as the number 255 and not as a flag.
    EXPECT_NE(text.find("<PostBuildWait>255</PostBuildWait>"), std::string::npos);
    EXPECT_NE(text.find("<Vars>\r\n<BCVar>\r\n<Name>APPDIR</Name>\r\n<Value>C:\\App &amp; Co</Value>"),
              std::string::npos);
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << "the password is stored enciphered";

    // Empty lists are still written, as empty elements, so the elements present do not depend on
    // the content.
    CRVBuildData empty;
    CXmlDocument emptyDoc = RecordDoc();
    empty.SaveXML(emptyDoc);
    EXPECT_NE(emptyDoc.GetDocumentText().find("<Vars/>\r\n<UploadLocations/>"), std::string::npos);
}

TEST(RVBuildData, XmlRoundTripRestoresEveryStoredValue)
{
    std::unique_ptr<CRVBuildData> written = SampleBuildData();
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(written->SaveXML(doc));
    CXmlDocument in = Reparsed(doc);
    CRVBuildData read;
    // The stale entries show that loading replaces both lists instead of adding to them; the
    // comparison would fail with one entry too many.
    AddConstant(read, "stale", "x");
    AddLocation(read, "stale", "x");
    ASSERT_TRUE(read.LoadXML(in));
    ExpectSameRecord(read, *written);
    // The password is stored enciphered, so getting the clear text back shows that loading
    // deciphers it.
    EXPECT_EQ(read.m_aUploadLocations[0]->m_strPassword, "s3cret");
}

TEST(RVBuildData, LoadFindsValuesByNameAndReplacesTheLists)
{
    CRVBuildData data;
    AddConstant(data, "old", "1");
    AddLocation(data, "old", "x");
    // Lists ahead of the values they usually follow, and no upload locations at all.
    CXmlDocument doc = RecordDoc(
        "<BuildData><Vars><BCVar><Value>v</Value><Name>N</Name></BCVar><Other/><BCVar/></Vars>"
        "<CodeSigningData><CodeSigningTool>1</CodeSigningTool></CodeSigningData>"
        "<UserPrivilegeLevel>1</UserPrivilegeLevel><CliFilename>a.exe</CliFilename>"
        "<PreBuildWait>257</PreBuildWait></BuildData>");
    ASSERT_TRUE(data.LoadXML(doc));
    // Two constants come from the three children: "Other" is passed over, while the empty "BCVar"
    // still counts and becomes a constant without a name. In the first one the value stands before
    // the name, which makes no difference.
    ASSERT_EQ(data.m_aVars.size(), 2u);
    EXPECT_EQ(data.m_aVars[0]->GetName(), "N");
    EXPECT_EQ(data.m_aVars[0]->GetValue(), "v");
    EXPECT_EQ(data.m_aVars[1]->GetName(), "");
    // An absent list element empties the list, whereas an absent plain setting keeps the value it
    // had, as the output folder shows below.
    EXPECT_TRUE(data.m_aUploadLocations.empty());
    EXPECT_EQ(data.m_nUserPrivilegeLevel, 1);
    EXPECT_EQ(data.m_strCliFilename, "a.exe");
    EXPECT_EQ(data.m_strCliFolder, "C:\\Output");
    // The field is one byte wide, so 257, which is 256 + 1, is cut to 1.
    EXPECT_EQ(data.m_bPreBuildWait, 1);
    EXPECT_EQ(data.m_CodeSigningData.GetCodeSigningTool(), 1);
}

TEST(RVBuildData, LoadWithoutBuildDataChangesNothing)
{
    std::unique_ptr<CRVBuildData> data = SampleBuildData();
    CXmlDocument doc = RecordDoc("<ProjectData/>");
    EXPECT_FALSE(data->LoadXML(doc));
    // Comparing with a new sample works because two samples are equal in every field checked, the
    // key included.
    ExpectSameRecord(*data, *SampleBuildData());
}

TEST(RVBuildData, BinaryFormGolden)
{
    CRVBuildData data;
    data.m_bGenSvr = 0;
    // A fixed key is needed here, as a random one would change the bytes on every run.
    data.m_strEncKey = "KEY";
    AddConstant(data, "A", "1");
    CUploadLocation* location = AddLocation(data, "U", "/srv");
    location->m_nUploadMethod = CUploadLocation::MethodCopy;
    location->m_strPassword = "pw";
    data.m_strPreBuildProg = "pre";
    data.m_bPreBuildWait = 1;
    data.m_bBuiltBefore = 1;
    data.m_nUserPrivilegeLevel = 0;
    data.m_ResourceStampData.SetProductVersion("1.0");
    data.m_CodeSigningData.SetCodeSigningTool(1);

    // Numbers of four bytes are stored lowest byte first, and strings are a length byte followed
    // by their characters, so 09 precedes the nine of "C:\Output". Each list starts with a
    // two-byte count and names the class of its objects: 0600 is the length of "CBCVar".
    const std::string golden = FromHex(
        "01000000 01000000"                                 // version, GenClient
        "09 433a5c4f7574707574"                             // "C:\Output"
        "0a 5570646174652e657865"                           // "Update.exe"
        "01000000 00000000"                                 // CompressExecutable, GenSvr
        "09 6d7970726f64756374 03 4b4559"                   // "myproduct", "KEY"
        "0100 ffff 0100 0600 434243566172"                  // one CBCVar
        "01000000 0141 0131"
        "0100 ffff 0100 0f00 4355706c6f61644c6f636174696f6e" // one CUploadLocation
        "01000000 0155 02000000 042f737276 1e000000 15000000 00 027077 00"
        "01000000 00000000 01000000"
        "03707265 00 01 00 00 00"                           // programs and waits
        "01000000 00000000"                                 // BuiltBefore, UserPrivilegeLevel
        "01000000 00000000 00 00 00 00 00 00 00 00 03312e30 00 00 00 00000000 00" // stamp
        "01000000 00 00 00 00 00 00 00000000 01000000 00"); // code signing
    EXPECT_EQ(Stored(data), golden);

    CRVBuildData read;
    // The stale constant has to disappear, since the lists are replaced by a binary load too.
    AddConstant(read, "stale", "x");
    CArchive ar{std::string_view(golden)};
    read.Serialize(ar);
    ASSERT_TRUE(ar.IsOk()) << ar.GetError();
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    EXPECT_TRUE(read == data);
    EXPECT_EQ(read.m_aUploadLocations[0]->m_strPassword, "pw");
    // The equality operator leaves out the embedded records and the privilege level, so these are
    // checked one by one.
    EXPECT_EQ(read.m_ResourceStampData.GetProductVersion(), "1.0");
    EXPECT_EQ(read.m_CodeSigningData.GetCodeSigningTool(), 1);
    EXPECT_EQ(read.m_nUserPrivilegeLevel, 0);
}

TEST(RVBuildData, BinaryRoundTripOfTheSample)
{
    std::unique_ptr<CRVBuildData> written = SampleBuildData();
    const std::string bytes = Stored(*written);
    CRVBuildData read;
    AddLocation(read, "stale", "x");
    CArchive ar{std::string_view(bytes)};
    read.Serialize(ar);
    ASSERT_TRUE(ar.IsOk()) << ar.GetError();
    ExpectSameRecord(read, *written);
}

TEST(RVBuildData, DamagedBinaryFormsFailTheArchive)
{
    std::unique_ptr<CRVBuildData> data = SampleBuildData();
    const std::string bytes = Stored(*data);
    // An upload location where the constants belong.
    std::string wrongClass;
    {
        // The values repeat the record's own order up to the key: version, client flag, folder,
        // file name, compression, server flag, server name, key. Reading therefore gets as far as
        // the constants and fails on the class found there, not on an earlier value.
        CArchive ar(wrongClass);
        ar << uint32_t{1} << uint32_t{1} << "C:\\Output" << "Update.exe" << uint32_t{1} << uint32_t{1}
           << "myproduct" << "KEY";
        std::vector<std::unique_ptr<CUploadLocation>> locations;
        locations.push_back(std::make_unique<CUploadLocation>());
        ar.WriteObjectList(locations);
    }
    // Five bytes hold the four of the version and one of the next number, so the second cut falls
    // inside a number; the first falls in the middle of the record.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), bytes.substr(0, 5), wrongClass}) {
        CRVBuildData read;
        CArchive ar{std::string_view(damaged)};
        read.Serialize(ar);
        EXPECT_FALSE(ar.IsOk()) << damaged.size();
    }
}

TEST(RVBuildData, ComparisonLeavesOutLevelBuiltBeforeAndEmbeddedRecords)
{
    // One change to a sample and whether the result must still equal an unchanged one. The cases
    // marked true are the values that the operators ignore.
    struct Case {
        const char* what;
        std::function<void(CRVBuildData&)> change;
        bool equal;
    };
    // A change has to move away from the sample's value to prove anything: compression goes from 0
    // to 1, the post-build wait from 255 to 0. A new setting that takes part in the comparison
    // needs a case here.
    const Case cases[] = {
        {"privilege level", [](CRVBuildData& d) { d.m_nUserPrivilegeLevel = 1; }, true},
        {"built before", [](CRVBuildData& d) { d.m_bBuiltBefore = 0; }, true},
        {"last build result", [](CRVBuildData& d) { d.m_nLastBuildResult = 7; }, true},
        {"signature", [](CRVBuildData& d) { d.UpdateSignature(); }, true},
        {"resource stamp", [](CRVBuildData& d) { d.m_ResourceStampData.SetIconFile("x.ico"); }, true},
        {"code signing", [](CRVBuildData& d) { d.m_CodeSigningData.SetArguments("/a"); }, true},
        {"generate client", [](CRVBuildData& d) { d.m_bGenClient = 1; }, false},
        {"output folder", [](CRVBuildData& d) { d.m_strCliFolder += "\\x"; }, false},
        {"client name case", [](CRVBuildData& d) { d.m_strCliFilename = "client.exe"; }, false},
        {"compression", [](CRVBuildData& d) { d.m_bCompressExecutable = 1; }, false},
        {"generate server files", [](CRVBuildData& d) { d.m_bGenSvr = 0; }, false},
        {"server file name", [](CRVBuildData& d) { d.m_strSvrShortName = "x"; }, false},
        {"key", [](CRVBuildData& d) { d.m_strEncKey = "x"; }, false},
        {"pre-build program", [](CRVBuildData& d) { d.m_strPreBuildProg = "x"; }, false},
        {"pre-build command line", [](CRVBuildData& d) { d.m_strPreBuildCmdLine = "x"; }, false},
        {"pre-build wait", [](CRVBuildData& d) { d.m_bPreBuildWait = 0; }, false},
        {"post-build program", [](CRVBuildData& d) { d.m_strPostBuildProg = "x"; }, false},
        {"post-build command line", [](CRVBuildData& d) { d.m_strPostBuildCmdLine = "x"; }, false},
        {"post-build wait", [](CRVBuildData& d) { d.m_bPostBuildWait = 0; }, false},
        {"constant value", [](CRVBuildData& d) { d.m_aVars[1]->SetValue("x"); }, false},
        {"extra constant", [](CRVBuildData& d) { AddConstant(d, "X", ""); }, false},
        {"constant removed", [](CRVBuildData& d) { d.m_aVars.pop_back(); }, false},
        {"upload location order",
         [](CRVBuildData& d) { std::swap(d.m_aUploadLocations[0], d.m_aUploadLocations[1]); }, false},
        {"upload time", [](CRVBuildData& d) { d.m_aUploadLocations[0]->m_nLastUploadDate = 1; }, false},
        {"upload location removed", [](CRVBuildData& d) { d.m_aUploadLocations.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        // Both records are built anew for each case, so no change carries over into the next one.
        std::unique_ptr<CRVBuildData> changed = SampleBuildData();
        c.change(*changed);
        std::unique_ptr<CRVBuildData> original = SampleBuildData();
        EXPECT_EQ(*changed == *original, c.equal) << c.what;
        // Both operators are checked, so that they cannot come to disagree.
        EXPECT_EQ(*changed != *original, !c.equal) << c.what;
    }
}

TEST(RVBuildData, SignatureGolden)
{
    CRVBuildData data;
    data.m_nUserPrivilegeLevel = 2;
    data.m_bCompressExecutable = 1;
    CCodeSigningData& sign = data.m_CodeSigningData;
    // The path of the signing tool is set but does not occur in the text below, so where the tool
    // is installed does not affect the signature. The comments set further down are left out in
    // the same way.
    sign.SetCodeSignLocation("osslsigncode");
    sign.SetCodeSignSetups(1);
    sign.SetSPCFilename("cert.spc");
    sign.SetPVKFilename("key.pvk");
    sign.SetTimeStampURL("http://timestamp.example.com");
    sign.SetDescription("My Product");
    sign.SetDescriptionURL("https://example.com");
    CRVResourceStampData& stamp = data.m_ResourceStampData;
    stamp.SetUseCustomIcon(1);
    // The variable goes into the signature as written and not expanded, as the "IconFile" line of
    // the text shows.
    stamp.SetIconFile("#PROJECTFILEDIR#\\app.ico");
    stamp.SetStampExecutable(1);
    stamp.SetProductVersion("1.0.0.0");
    stamp.SetCompanyName("Example & Co");
    stamp.SetProductName("My Product");
    stamp.SetComments("not part of it");
    // The signature is computed by this call and then kept, so it has to come after the last
    // setting.
    data.UpdateSignature();
    // MD5 of:
    // <BuildDataSignature>
    // <BuildManifest>2</BuildManifest>
    // <CompressExecutable>1</CompressExecutable>
    // <CodeSigning>
    // <CodeSignSetups>1</CodeSignSetups>
    // <CodeSigningTool>0</CodeSigningTool>
    // <SPCFilename>cert.spc</SPCFilename>
    // <PVKFilename>key.pvk</PVKFilename>
    // <TimeStampURL>http://timestamp.example.com</TimeStampURL>
    // <Description>My Product</Description>
    // <DescriptionURL>https://example.com</DescriptionURL>
    // <Arguments/>
    // </CodeSigning>
    // <Resources>
    // <UseCustomIcon>1</UseCustomIcon>
    // <IconFile>#PROJECTFILEDIR#\app.ico</IconFile>
    // <StampExecutable>1</StampExecutable>
    // <ProductVersion>1.0.0.0</ProductVersion>
    // <CompanyName>Example &amp; Co</CompanyName>
    // <Copyright/>
    // <FileDescription/>
    // <InternalName/>
    // <ProductName>My Product</ProductName>
    // <SpecialBuild/>
    // <Trademarks/>
    // </Resources>
    // </BuildDataSignature>
    // with CR LF after every line.
    EXPECT_EQ(data.GetSignature(), "d69d95238050969cae79d73752dfb5d1");
}

TEST(RVBuildData, SignatureFollowsOnlyTheSettingsThatShapeTheClient)
{
    // One change to a sample and whether the signature must follow it. The settings marked false,
    // such as the output folder or the key, can change without the signature changing.
    struct Case {
        const char* what;
        std::function<void(CRVBuildData&)> change;
        bool changes;
    };
    const Case cases[] = {
        {"privilege level", [](CRVBuildData& d) { d.m_nUserPrivilegeLevel = 1; }, true},
        {"compression", [](CRVBuildData& d) { d.m_bCompressExecutable = 1; }, true},
        {"signing on", [](CRVBuildData& d) { d.m_CodeSigningData.SetCodeSignSetups(0); }, true},
        {"signing tool", [](CRVBuildData& d) { d.m_CodeSigningData.SetCodeSigningTool(1); }, true},
        {"time-stamp address", [](CRVBuildData& d) { d.m_CodeSigningData.SetTimeStampURL("u"); }, true},
        {"signing arguments", [](CRVBuildData& d) { d.m_CodeSigningData.SetArguments("-v"); }, true},
        {"custom icon file", [](CRVBuildData& d) { d.m_ResourceStampData.SetIconFile("b.ico"); }, true},
        {"custom icon on", [](CRVBuildData& d) { d.m_ResourceStampData.SetUseCustomIcon(0); }, true},
        {"trademarks", [](CRVBuildData& d) { d.m_ResourceStampData.SetTrademarks("t"); }, true},
        {"output folder", [](CRVBuildData& d) { d.m_strCliFolder = "elsewhere"; }, false},
        {"client name", [](CRVBuildData& d) { d.m_strCliFilename = "x.exe"; }, false},
        {"key", [](CRVBuildData& d) { d.m_strEncKey = "x"; }, false},
        {"constant", [](CRVBuildData& d) { AddConstant(d, "X", "1"); }, false},
        {"programs", [](CRVBuildData& d) { d.m_strPostBuildProg = "p"; }, false},
        {"upload location", [](CRVBuildData& d) { d.m_aUploadLocations[0]->m_strLocation = "x"; }, false},
        {"signing tool path", [](CRVBuildData& d) { d.m_CodeSigningData.SetCodeSignLocation("x"); }, false},
        {"comments", [](CRVBuildData& d) { d.m_ResourceStampData.SetComments("x"); }, false},
        {"file version", [](CRVBuildData& d) { d.m_ResourceStampData.SetFileVersion("9"); }, false},
        {"private build", [](CRVBuildData& d) { d.m_ResourceStampData.SetPrivateBuild("x"); }, false},
        {"original name", [](CRVBuildData& d) { d.m_ResourceStampData.SetOriginalFilename("x"); }, false},
    };
    std::unique_ptr<CRVBuildData> original = SampleBuildData();
    // The icon is switched on in both records, since the case that switches it off could not
    // change the signature otherwise.
    original->m_ResourceStampData.SetUseCustomIcon(1);
    original->UpdateSignature();
    // An MD5 digest written as 32 lower-case hex digits.
    EXPECT_TRUE(std::regex_match(original->GetSignature(), std::regex("[0-9a-f]{32}")));
    for (const Case& c : cases) {
        std::unique_ptr<CRVBuildData> changed = SampleBuildData();
        changed->m_ResourceStampData.SetUseCustomIcon(1);
        c.change(*changed);
        // The signature does not follow a change by itself and is computed again here; without
        // this call it would still be empty.
        changed->UpdateSignature();
        EXPECT_EQ(changed->GetSignature() != original->GetSignature(), c.changes) << c.what;
    }
}

TEST(RVBuildData, ConstantsAreFoundChangedAndRemovedByExactName)
{
    CRVBuildData data;
    // The names differ in case and one occurs twice, because adding a constant checks for neither.
    // Lookups must tell "Dir" from "dir" and settle on the first of the two equal names.
    AddConstant(data, "Dir", "1");
    AddConstant(data, "dir", "2");
    AddConstant(data, "dir", "3");
    ASSERT_NE(data.FindConstant("dir"), nullptr);
    EXPECT_EQ(data.FindConstant("dir")->GetValue(), "2");
    EXPECT_EQ(data.FindConstant("DIR"), nullptr);

    // Only the first "dir" is changed, from 2 to "changed", and the later one keeps 3. An unknown
    // name is ignored and does not add a constant.
    data.SetConstantValue("dir", "changed");
    data.SetConstantValue("Missing", "x");
    ASSERT_EQ(data.m_aVars.size(), 3u);
    EXPECT_EQ(data.m_aVars[1]->GetValue(), "changed");
    EXPECT_EQ(data.m_aVars[2]->GetValue(), "3");
    EXPECT_EQ(data.FindConstant("Missing"), nullptr);

    // Again only the first match goes, so "Dir" and the "dir" with the value 3 remain.
    data.RemoveConstant("dir");
    data.RemoveConstant("Missing");
    ASSERT_EQ(data.m_aVars.size(), 2u);
    EXPECT_EQ(data.m_aVars[1]->GetValue(), "3");
}

TEST(RVBuildData, UploadLocationNamesAndTheProposedName)
{
    // The proposed name takes the lowest free number and compares without regard to case. With 1
    // and 3 taken it is 2, so gaps are filled, and "upload location 1" is enough to take the
    // number 1.
    struct Case {
        std::vector<std::string> ids;
        const char* proposed;
    };
    const Case cases[] = {
        {{}, "Upload Location 1"},
        {{"Other"}, "Upload Location 1"},
        {{"upload location 1"}, "Upload Location 2"},
        {{"Upload Location 1", "upload location 2"}, "Upload Location 3"},
        {{"Upload Location 1", "Upload Location 3"}, "Upload Location 2"},
    };
    for (const Case& c : cases) {
        CRVBuildData data;
        for (const std::string& id : c.ids)
            AddLocation(data, id, "x");
        // The names are appended in list order and the vector is not cleared, so a caller that
        // wants only these names has to pass an empty one.
        std::vector<std::string> names = {"kept"};
        data.GetUploadLocationNames(names);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(data.GetUniqueUploadLocationName(), c.proposed);
    }
}

TEST(RVBuildData, ExpandVariablesReachesSettingsLocationsAndEmbeddedRecords)
{
    CSessionVarList vars;
    vars.SetVar("#V#", "x", 10);
    CRVBuildData data;
    // Looping over addresses sets every text setting at once. A new setting that should be
    // expanded belongs in this list and in the one that checks the results.
    for (std::string* text : {&data.m_strCliFolder, &data.m_strCliFilename, &data.m_strSvrShortName,
                              &data.m_strEncKey, &data.m_strPreBuildProg, &data.m_strPreBuildCmdLine,
                              &data.m_strPostBuildProg, &data.m_strPostBuildCmdLine})
        *text = "#V#";
    AddConstant(data, "#V#", "#V#");
    AddLocation(data, "#V#", "#V#");
    data.m_ResourceStampData.SetIconFile("#V#");
    data.m_ResourceStampData.SetPrivateBuild("#V#");
    data.m_CodeSigningData.SetDescription("#V#");

    data.ExpandVariables(vars);
    for (const std::string* text : {&data.m_strCliFolder, &data.m_strCliFilename, &data.m_strSvrShortName,
                                    &data.m_strEncKey, &data.m_strPreBuildProg, &data.m_strPreBuildCmdLine,
                                    &data.m_strPostBuildProg, &data.m_strPostBuildCmdLine})
        EXPECT_EQ(*text, "x");
    // Not everything is expanded. Constants keep name and value as written, a location keeps its
    // name while its address is expanded, and the private build text of the stamp stays while its
    // icon file changes.
    EXPECT_EQ(data.m_aVars[0]->GetName(), "#V#");
    EXPECT_EQ(data.m_aVars[0]->GetValue(), "#V#");
    EXPECT_EQ(data.m_aUploadLocations[0]->m_strID, "#V#");
    EXPECT_EQ(data.m_aUploadLocations[0]->m_strLocation, "x");
    EXPECT_EQ(data.m_ResourceStampData.GetIconFile(), "x");
    EXPECT_EQ(data.m_ResourceStampData.GetPrivateBuild(), "#V#");
    EXPECT_EQ(data.m_CodeSigningData.GetDescription(), "x");
}

TEST(BCVar, XmlAndBinaryForms)
{
    // The "<" has to be escaped in the XML form and stored as it is in the binary one.
    CBCVar constant("NAME", "a<b");
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(constant.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Rec>\r\n<BCVar>\r\n<Name>NAME</Name>\r\n<Value>a&lt;b</Value>\r\n</BCVar>\r\n</Rec>\r\n");
    CXmlDocument in = Reparsed(doc);
    CBCVar read("old", "old");
    ASSERT_TRUE(read.LoadXML(in));
    EXPECT_EQ(read.GetName(), "NAME");
    EXPECT_EQ(read.GetValue(), "a<b");

    // The tagged form puts the class ahead of the record: 0600 and the six letters of "CBCVar".
    // The record's own part follows, ending in the two strings with their lengths, 04 for "NAME"
    // and 03 for "a<b".
    const std::string golden = FromHex("ffff 0100 0600 434243566172 01000000 044e414d45 03613c62");
    EXPECT_EQ(StoredTagged(constant), golden);
    std::unique_ptr<CBCVar> loaded = LoadedTagged<CBCVar>(golden);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetValue(), "a<b");

    // Without a "BCVar" element loading reports failure; an element of another name is not taken
    // for it.
    CXmlDocument without = RecordDoc("<Var/>");
    EXPECT_FALSE(read.LoadXML(without));
}

namespace {

// An open document with preferences and a program folder, all below the test's folder.
class RVBuildDataDocumentTest : public TempTree {
protected:
    // The order matters: the tree must exist before folders are made in it, and the variables must
    // point there before the context and the preferences are created, so that neither picks up the
    // folders of the user running the tests.
    void SetUp() override
    {
        TempTree::SetUp();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
            std::filesystem::create_directories(m_root / name);
        m_env.emplace_back(std::make_unique<CScopedEnv>("HOME", P("HOME")));
        m_env.emplace_back(std::make_unique<CScopedEnv>("XDG_CONFIG_HOME", P("XDG_CONFIG_HOME")));
        m_env.emplace_back(std::make_unique<CScopedEnv>("XDG_DATA_HOME", P("XDG_DATA_HOME")));
        m_env.emplace_back(std::make_unique<CScopedEnv>("TMPDIR", P("TMPDIR")));
        m_context = std::make_unique<CAppContext>();
        m_contextScope.emplace(m_context.get());
        m_preferences = std::make_unique<CPreferences>();
        m_document = std::make_unique<CFakeDocument>();
        // The document only points to the preferences; the fixture owns them.
        m_document->m_pPreferences = m_preferences.get();
        m_document->m_strProgramFolder = P("install");
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the document before the preferences it points
        // to, the scope before the context it refers to, and the tree last, when the environment
        // no longer names folders in it.
        m_document.reset();
        m_preferences.reset();
        m_contextScope.reset();
        m_context.reset();
        m_env.clear();
        TempTree::TearDown();
    }

    // Called after SetUp has created the preferences object, yet the values still arrive, so the
    // file is read no earlier than when they are first needed. It has to be written before the
    // reset that uses it.
    void WritePreferences(const std::string& groups)
    {
        Write("XDG_CONFIG_HOME/Quillmere/Ravolin/3.0/Preferences.xml",
              "<Preferences>" + groups + "</Preferences>");
    }

    CRecordingNotifier m_notifier;
    // Declared after the notifier it refers to, so it is constructed later and destroyed earlier.
    ScopedService<INotifier> m_notifierScope{m_notifier};
    std::vector<std::unique_ptr<CScopedEnv>> m_env;
    std::unique_ptr<CAppContext> m_context;
    std::optional<ScopedService<CAppContext>> m_contextScope;
    std::unique_ptr<CPreferences> m_preferences;
    std::unique_ptr<CFakeDocument> m_document;
};

} // namespace

TEST_F(RVBuildDataDocumentTest, RecordResetByTheDocumentTakesPreferencesAndTheClientRuntime)
{
    WritePreferences("<Folders><ClientOutputFolder>" + P("out") + "</ClientOutputFolder></Folders>"
                     "<CodeSigning><CodeSignLocation>/usr/bin/osslsigncode</CodeSignLocation>"
                     "<CodeSignSPCFile>c.spc</CodeSignSPCFile><CodeSignPVKFile>k.pvk</CodeSignPVKFile>"
                     "<CodeSignTimeStampURL>http://ts</CodeSignTimeStampURL>"
                     "<CodeSignSetups>1</CodeSignSetups><CodeSignTool>1</CodeSignTool>"
                     "<CodeSignArguments>-h sha256</CodeSignArguments></CodeSigning>");
    TestVersion version;
    version.fileMS = 0x00030000;
    version.fileLS = 0x00000007;
    version.strings = {{"CompanyName", "Quillmere"}, {"LegalCopyright", "(c)"}};
    // The program's data files are found without regard to letter case.
    Write("install/data/RTDATA.DAT", TestProgramImage(TestVersionResource(version)));

    CRVBuildData data;
    data.ResetDefaultsFromPreferences(*m_document);
    EXPECT_EQ(data.m_strCliFilename, "RavolinClient.exe");
    EXPECT_EQ(data.m_strCliFolder, P("out"));
    // The preferences written here say nothing about the server name, and it keeps its fixed
    // default.
    EXPECT_EQ(data.m_strSvrShortName, "myproduct");
    // A GUID has 32 hex digits and 4 hyphens.
    EXPECT_EQ(data.m_strEncKey.size(), 36u);
    EXPECT_EQ(data.m_ResourceStampData.GetFileVersion(), "3.0.0.7");
    EXPECT_EQ(data.m_ResourceStampData.GetCompanyName(), "Quillmere");
    EXPECT_EQ(data.m_ResourceStampData.GetCopyright(), "(c)");
    const CCodeSigningData& sign = data.m_CodeSigningData;
    EXPECT_EQ(sign.GetCodeSignLocation(), "/usr/bin/osslsigncode");
    EXPECT_EQ(sign.GetSPCFilename(), "c.spc");
    EXPECT_EQ(sign.GetPVKFilename(), "k.pvk");
    EXPECT_EQ(sign.GetTimeStampURL(), "http://ts");
    EXPECT_EQ(sign.GetCodeSignSetups(), 1u);
    EXPECT_EQ(sign.GetCodeSigningTool(), 1);
    EXPECT_EQ(sign.GetArguments(), "-h sha256");

    // Description and its address are the project's own.
    data.m_CodeSigningData.SetDescription("mine");
    // The reset without a document returns to the fixed names but leaves the signing data alone.
    // The second reset from the preferences then brings the client's name back without touching
    // the description.
    data.ResetDefaults();
    EXPECT_EQ(data.m_strCliFilename, "Update.exe");
    EXPECT_EQ(data.m_strCliFolder, "C:\\Output");
    EXPECT_EQ(data.m_CodeSigningData.GetPVKFilename(), "k.pvk");
    data.ResetDefaultsFromPreferences(*m_document);
    EXPECT_EQ(data.m_CodeSigningData.GetDescription(), "mine");
    EXPECT_EQ(data.m_strCliFilename, "RavolinClient.exe");
}

TEST_F(RVBuildDataDocumentTest, WithoutPreferencesFileOrRuntimeTheirDefaultsApply)
{
    CRVBuildData data;
    data.ResetDefaultsFromPreferences(*m_document);
    EXPECT_EQ(data.m_strCliFilename, "RavolinClient.exe");
    // With no folder given, the output goes below the home folder, which the fixture has pointed
    // into the test's tree.
    EXPECT_EQ(data.m_strCliFolder, P("HOME") + "/Ravolin Output");
    // A missing runtime gives a version of zeros, not an empty text; the empty text in the next
    // test marks the case in which no stamp was filled in at all.
    EXPECT_EQ(data.m_ResourceStampData.GetFileVersion(), "0.0.0.0");
    EXPECT_EQ(data.m_ResourceStampData.GetProductVersion(), "0.0.0.0");
    EXPECT_EQ(data.m_CodeSigningData.GetCodeSignLocation(), "");
    // The test wrote no preferences file, so its presence shows that one is created with the
    // defaults when none is found.
    EXPECT_TRUE(Exists("XDG_CONFIG_HOME/Quillmere/Ravolin/3.0/Preferences.xml"));
}

TEST_F(RVBuildDataDocumentTest, DocumentWithoutPreferencesGivesTheFixedDefaults)
{
    // The document still has its program folder, but without preferences the reset falls back to
    // the same values that a new record has, and the stamp's version stays empty.
    m_document->m_pPreferences = nullptr;
    CRVBuildData data;
    data.ResetDefaultsFromPreferences(*m_document);
    EXPECT_EQ(data.m_strCliFilename, "Update.exe");
    EXPECT_EQ(data.m_ResourceStampData.GetFileVersion(), "");
}
