/*
 * Writes server files below m_root and reads them back byte by byte. For the .ts1 file the steps
 * of the writer are undone in reverse: the two lengths come off the end, the rest is deciphered
 * with the key, the padding is cut, the single zip member is unpacked and its XML is loaded into a
 * CServerFileData. The other tests cover writes that fail, which must leave an older file as it
 * was, and the .ts2 and .ts3 copies, which must equal their sources.
 */
#include "builder/server_file_copies.h"
#include "builder/server_file_writer.h"
#include "build_step_fixture.h"
#include "server_file_bytes.h"

#include "foundation/atomic_file.h"
#include "foundation/blowfish.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "project/server_file_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "{5B0D6C1E-project-key}";

class ServerFileWriterTest : public BuildStepTest {
protected:
    void SetUp() override
    {
        // Comes first, because the lines below use m_root and m_content from the base class.
        BuildStepTest::SetUp();
        std::filesystem::create_directories(m_root / "out");
        m_content.m_ServerData.m_strCurrentEXEVersion = "2.1.0.7";
        m_content.m_ServerData.m_ZipCRCInfo.Add("_RVProj.dat", 0x1234ABCD);
    }
    int32_t WriteTs1(const std::string& key)
    {
        CServerFileWriter writer(m_builder, m_content.m_ServerData, key);
        // The path has a backslash before the file name, yet the tests find the file as
        // out/Update.ts1, so the writer has to turn the path into a native one.
        return writer.WriteServerFile(P("out") + "\\Update.ts1");
    }
};

TEST_F(ServerFileWriterTest, Ts1DeciphersAndUnzipsToTheServerFileXml)
{
    ASSERT_EQ(WriteTs1(kKey), 0);
    EXPECT_EQ(m_builder.m_aLines, std::vector<std::string>{"Creating Server file..."});

    const std::string file = Read("out/Update.ts1");
    // Guards the subtraction below: the file ends in 8 bytes of lengths, the zip's and then the
    // XML's, each a 32-bit little-endian number.
    ASSERT_GT(file.size(), 16u);
    const size_t cipherLength = file.size() - 8;
    const uint32_t zipLength = LittleEndian32At(file, cipherLength);
    const uint32_t xmlLength = LittleEndian32At(file, cipherLength + 4);
    // A whole pad block follows a length that is already a multiple of eight.
    EXPECT_EQ(cipherLength, (zipLength / 8 + 1) * 8u);

    std::string plain = file.substr(0, cipherLength);
    CBlowfish cipher;
    ASSERT_TRUE(cipher.SetKey(kKey, static_cast<uint32_t>(std::strlen(kKey))));
    cipher.DecryptBuffer(plain.data(), plain.data(), static_cast<uint32_t>(plain.size()));
    // The padding tells the unpadded length by itself, and that has to agree with the number
    // stored at the end of the file.
    ASSERT_EQ(CBlowfish::GetUnpaddedLength(plain.data(), static_cast<uint32_t>(plain.size())),
              zipLength);
    plain.resize(zipLength);

    std::string member;
    const std::string xml = OnlyMember(plain, member);
    EXPECT_EQ(member, "My Compressed Data");
    EXPECT_EQ(xml.size(), xmlLength);
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(xml));
    ASSERT_TRUE(doc.FindElement("ServerFile"));
    ASSERT_TRUE(doc.FindChildElement("ServerFileData"));
    CServerFileData readBack;
    ASSERT_TRUE(readBack.LoadXML(doc));
    EXPECT_EQ(readBack.m_strCurrentEXEVersion, "2.1.0.7");
    ASSERT_NE(readBack.m_ZipCRCInfo.Find("_RVProj.dat"), nullptr);
    EXPECT_EQ(readBack.m_ZipCRCInfo.Find("_RVProj.dat")->GetCRC(), 0x1234ABCDu);
}

TEST_F(ServerFileWriterTest, Ts1ThatCannotBeWrittenIsAnErrorAndLeavesTheOldFile)
{
    // Each row changes one thing against a write that works: the key, the folder or the version.
    // The version has a default, so the first two rows leave it out.
    struct Case {
        const char* name;
        std::string key;
        std::string path;
        std::string reason;
        std::string version = "2.1.0.7";
    };
    // Has to survive all three failures below.
    Write("out/Update.ts1", "from an earlier build");
    const std::vector<Case> cases = {
        {"no key", "", P("out") + "\\Update.ts1", " (the project has no encryption key)"},
        {"no such folder", kKey, P("missing") + "\\Update.ts1",
         " (Cannot create a temporary file for \"" + P("missing/Update.ts1") +
             "\": No such file or directory)"},
        // The client would read a file without it.
        {"a character no XML file can hold", kKey, P("out") + "\\Update.ts1",
         " (The character U+000C in \"CurrentEXEVersion\" cannot be stored in an XML file.)", "2.1\f.0.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh builder for each row keeps the expected count at one error.
        CRecordingBuilder builder;
        m_content.m_ServerData.m_strCurrentEXEVersion = c.version;
        CServerFileWriter writer(builder, m_content.m_ServerData, c.key);

        EXPECT_EQ(writer.WriteServerFile(c.path), 1013);

        std::vector<std::string> numbered = builder.Numbered();
        ASSERT_EQ(numbered.size(), 1u);
        EXPECT_EQ(numbered[0], "Error 1013: Failed to write server file: " + DisplayPath(c.path) +
                                   c.reason);
        EXPECT_EQ(builder.GetErrorCount(), 1);
    }
    EXPECT_EQ(Read("out/Update.ts1"), "from an earlier build");
    // The writer does not create the missing folder on its way to the error.
    EXPECT_FALSE(Exists("missing"));
}

TEST_F(ServerFileWriterTest, Ts2AndTs3AreByteCopies)
{
    // The explicit lengths keep the zero bytes in the strings. Without them each string would end
    // at its first zero, and a copy that stops there would go unnoticed.
    const std::string dataBytes("PK\x03\x04 client data\0\xff", 19);
    const std::string exeBytes("MZ\x90\0 client", 10);
    Write("out/Update.dat", dataBytes);
    Write("out/Update.exe", exeBytes);
    // If the copy overwrote this file without cutting it, the longer old text would show at the
    // end.
    Write("out/Update.ts3", "older and longer than the new copy");
    const std::string base = P("out") + "\\Update";

    EXPECT_EQ(CopyServerFileTs2(m_builder, P("out/Update.dat"), base), 0);
    EXPECT_EQ(CopyServerFileTs3(m_builder, P("out/Update.exe"), base), 0);

    EXPECT_EQ(Read("out/Update.ts2"), dataBytes);
    EXPECT_EQ(Read("out/Update.ts3"), exeBytes);
    EXPECT_EQ(m_builder.m_aLines,
              (std::vector<std::string>{"Copying server file ts2", "Copying server file ts3"}));
}

TEST_F(ServerFileWriterTest, AServerFileCopyThatFailsIsAnError)
{
    const std::string base = P("out") + "\\Update";

    EXPECT_EQ(CopyServerFileTs2(m_builder, P("out/None.dat"), base), 1011);
    // Source and target folder are both missing here, and the message is about the source.
    EXPECT_EQ(CopyServerFileTs3(m_builder, P("out/None.exe"), P("missing") + "\\Update"), 1011);

    EXPECT_EQ(m_builder.Numbered(),
              (std::vector<std::string>{"Error 1011: Failed to server file ts2: Cannot open \"" +
                                            P("out/None.dat") + "\": No such file or directory",
                                        "Error 1011: Failed to server file ts3: Cannot open \"" +
                                            P("out/None.exe") + "\": No such file or directory"}));
    // A source that cannot be opened leaves no empty target behind.
    EXPECT_FALSE(Exists("out/Update.ts2"));
}

} // namespace
