/*
 * Checks a language record, and a table that joins one such record with a list of messages, in
 * their two stored forms, XML and binary archive. The XML tests save, load and compare, and also
 * watch where the document's position ends up, because callers go on reading or writing from
 * there. The byte tests hold the archive layout against fixed hex, then load it and store it
 * again. Targets are often filled with old values first, to show which of them a load or copy
 * replaces and which it keeps.
 */
#include "screens/vyx_language_file.h"
#include "screens/vyx_language_map.h"
#include "screens/session_var.h"

#include "binary_helpers.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CVYXLanguageMap Language(const std::string& name, int32_t primary, std::vector<uint8_t> secondary)
{
    CVYXLanguageMap language;
    language.m_strName = name;
    language.m_nPrimary = primary;
    language.m_aSecondary = std::move(secondary);
    return language;
}

// A save that is not top level adds a child to the current element, so the document needs an
// element to start with.
CXmlDocument RootDocument()
{
    CXmlDocument doc;
    doc.AddElement("Root");
    return doc;
}

// Compared byte for byte with a saved table, so line ends, the escaped &gt; and the short form of
// the empty message all matter. There is no RTL element because a value of 0 is not written.
const char kEnglishTable[] = "<VYX70Messages>\r\n"
                             "<Language>\r\n<Name>English</Name>\r\n<Default>1</Default>\r\n"
                             "<Primary>9</Primary>\r\n<Secondary>\r\n<ID>1</ID>\r\n"
                             "</Secondary>\r\n</Language>\r\n"
                             "<Messages>\r\n"
                             "<IDS_CTRL_BUTTON_NEXT>Next &gt;</IDS_CTRL_BUTTON_NEXT>\r\n"
                             "<IDS_EMPTY/>\r\n</Messages>\r\n"
                             "</VYX70Messages>\r\n";

} // namespace

TEST(VYXLanguageMap, SameLanguageAndCopy)
{
    CVYXLanguageMap german = Language("German", 7, {1});
    CVYXLanguageMap germanWide = Language("German", 7, {1, 3});
    CVYXLanguageMap anyGerman = Language("German", 7, {});
    CVYXLanguageMap french = Language("French", 12, {1});
    // The comparison is one-way: the secondary ids of the first language have to be found in the
    // second. {1} is contained in {1, 3}, but the reverse lacks 3. An empty list on the first side
    // accepts German with {1}, while an empty list on the second side does not satisfy {1}.
    EXPECT_TRUE(CVYXLanguageMap::IsSameLanguage(&german, &germanWide));
    EXPECT_FALSE(CVYXLanguageMap::IsSameLanguage(&germanWide, &german));
    EXPECT_TRUE(CVYXLanguageMap::IsSameLanguage(&anyGerman, &german));
    EXPECT_FALSE(CVYXLanguageMap::IsSameLanguage(&german, &anyGerman));
    EXPECT_FALSE(CVYXLanguageMap::IsSameLanguage(&german, &french));
    EXPECT_FALSE(CVYXLanguageMap::IsSameLanguage(&german, nullptr));

    germanWide.m_bRTL = 1;
    germanWide.m_bDefault = 1;
    germanWide.m_strMsgFile = "C:\\Languages\\German.xml";
    // The target starts with a longer list of secondary ids, so equal bytes prove that the copy
    // replaces the list instead of adding to it.
    CVYXLanguageMap target = Language("Old", 1, {9, 9, 9});
    CVYXLanguageMap::CopyLanguage(&germanWide, &target);
    EXPECT_EQ(StoreBytes(target), StoreBytes(germanWide));
    // A null source leaves the target as it was.
    CVYXLanguageMap::CopyLanguage(nullptr, &target);
    EXPECT_EQ(target.m_strName, "German");
}

TEST(VYXLanguageMap, XmlForm)
{
    CVYXLanguageMap language = Language("Arabic", 1, {1, 200});
    language.m_bRTL = 1;
    language.m_strMsgFile = "not written";
    CXmlDocument doc = RootDocument();
    ASSERT_TRUE(language.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Root>\r\n<Language>\r\n<Name>Arabic</Name>\r\n<RTL>1</RTL>\r\n"
              "<Default>0</Default>\r\n<Primary>1</Primary>\r\n<Secondary>\r\n<ID>1</ID>\r\n"
              "<ID>200</ID>\r\n</Secondary>\r\n</Language>\r\n</Root>\r\n");
    // Saving leaves the document on Root with the new Language element as current child. That is
    // the position LoadXML starts from, so the same document can be read without searching.
    EXPECT_EQ(doc.GetNodeName(), "Root");
    EXPECT_EQ(doc.GetChildElementName(), "Language");

    CVYXLanguageMap readBack;
    ASSERT_TRUE(readBack.LoadXML(doc));
    EXPECT_EQ(readBack.m_strName, "Arabic");
    EXPECT_EQ(readBack.m_bRTL, 1);
    EXPECT_EQ(readBack.m_aSecondary, (std::vector<uint8_t>{1, 200}));
    EXPECT_EQ(readBack.m_strMsgFile, "");

    // RTL 0 writes no element, so reading keeps the RTL the record had.
    CVYXLanguageMap leftToRight = Language("English", 9, {});
    CXmlDocument ltrDoc = RootDocument();
    leftToRight.SaveXML(ltrDoc);
    EXPECT_EQ(ltrDoc.GetDocumentText().find("RTL"), std::string::npos);
    CVYXLanguageMap target;
    // Both members are preset to make the difference visible: m_bRTL survives a missing element,
    // while m_aSecondary is emptied although the saved language has no ids to put in its place.
    target.m_bRTL = 1;
    target.m_aSecondary = {4};
    ASSERT_TRUE(target.LoadXML(ltrDoc));
    EXPECT_EQ(target.m_bRTL, 1);
    EXPECT_TRUE(target.m_aSecondary.empty()) << "secondary ids are always replaced";
}

// Name and Primary are required; the first case loads without RTL or Default. It also shows that
// MsgFile is read when present, although SaveXML does not write it.
TEST(VYXLanguageMap, LoadRequiresNameAndPrimary)
{
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"<R><Language><Name>A</Name><Primary>7</Primary><MsgFile>m.xml</MsgFile>"
         "<Secondary><ID>257</ID><ID>x</ID></Secondary></Language></R>",
         true},
        {"<R><Language><Primary>7</Primary></Language></R>", false},
        {"<R><Language><Name>A</Name></Language></R>", false},
        {"<R><Other/></R>", false},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(c.text));
        doc.FindElement("R");
        // LoadXML looks at the current child of the current element, so the first child of R has
        // to be selected beforehand.
        doc.FindChildElement();
        CVYXLanguageMap language;
        EXPECT_EQ(language.LoadXML(doc), c.ok) << c.text;
        EXPECT_EQ(doc.GetNodeName(), "R") << "the reader comes out again: " << c.text;
        if (c.ok) {
            EXPECT_EQ(language.m_strMsgFile, "m.xml");
            // Ids are cut to one byte, so 257 becomes 257 - 256 = 1, and text that is not a number
            // becomes 0 instead of being skipped.
            EXPECT_EQ(language.m_aSecondary, (std::vector<uint8_t>{1, 0}));
        }
    }
}

TEST(VYXLanguageMap, GoldenBytes)
{
    CVYXLanguageMap language = Language("English", 9, {1, 2});
    language.m_bDefault = 1;
    language.m_strMsgFile = "e.xml";
    // Integers take four bytes, low byte first, and strings have a length byte in front: 07 and
    // then the seven letters of English. The 1 after four zero bytes is m_bDefault, 09 is the
    // primary id, and 0200 is a two-byte count of 2 for the secondary ids, which take one byte
    // each.
    const char expected[] = "01000000" "07456e676c697368" "05652e786d6c"
                            "00000000" "01000000" "09000000" "0200" "0102";
    std::string bytes = StoreBytes(language);
    EXPECT_EQ(BytesToHex(bytes), expected);
    CVYXLanguageMap readBack;
    ASSERT_TRUE(LoadBytes(readBack, bytes));
    EXPECT_EQ(StoreBytes(readBack), bytes);
}

TEST(VYXLanguageFile, XmlRoundTripIsByteIdentical)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(kEnglishTable));
    ASSERT_TRUE(doc.FindElement("VYX70Messages"));
    CVYXLanguageFile table;
    // The reader stands on the table element itself here, whereas the nested load below starts
    // from the parent. LoadXML accepts both positions.
    ASSERT_TRUE(table.LoadXML(doc));
    EXPECT_EQ(table.m_Language.m_strName, "English");
    ASSERT_EQ(table.m_aMessages.size(), 2u);
    EXPECT_EQ(table.FindMessage("IDS_CTRL_BUTTON_NEXT")->m_strText, "Next >");
    EXPECT_EQ(table.FindMessage("IDS_EMPTY")->m_strText, "");
    // Ids are matched with regard to case, and an unknown id gives a null pointer that callers
    // have to test for.
    EXPECT_EQ(table.FindMessage("ids_empty"), nullptr);

    CXmlDocument saved;
    ASSERT_TRUE(table.SaveXML(saved, true));
    EXPECT_EQ(saved.GetDocumentText(), kEnglishTable);
    // After a top-level save the table element stays current, unlike the nested save, which
    // returns to the parent.
    EXPECT_EQ(saved.GetNodeName(), "VYX70Messages");

    // Not top level: a child of the current element, the writer back on the parent.
    CXmlDocument nested = RootDocument();
    ASSERT_TRUE(table.SaveXML(nested, false));
    EXPECT_EQ(nested.GetNodeName(), "Root");
    EXPECT_EQ(nested.GetChildElementName(), "VYX70Messages");
    CVYXLanguageFile again;
    ASSERT_TRUE(again.LoadXML(nested));
    EXPECT_EQ(nested.GetNodeName(), "Root");
    EXPECT_EQ(StoreBytes(again), StoreBytes(table));
}

TEST(VYXLanguageFile, EmptyTableAndInvalidIds)
{
    CVYXLanguageFile table;
    table.m_Language.m_strName = "X";
    table.m_aMessages.emplace_back("IDS_OK", "a&b");
    // A message id becomes an element name. A name with a space or a leading digit is not valid
    // XML, so SaveXML leaves these two messages out and still returns true.
    table.m_aMessages.emplace_back("bad id", "lost");
    table.m_aMessages.emplace_back("1ABC", "lost");
    CXmlDocument doc;
    ASSERT_TRUE(table.SaveXML(doc, true));
    EXPECT_NE(doc.GetDocumentText().find("<IDS_OK>a&amp;b</IDS_OK>"), std::string::npos);
    EXPECT_EQ(doc.GetDocumentText().find("lost"), std::string::npos);
    CXmlDocument reparsed;
    EXPECT_TRUE(reparsed.SetDocumentText(doc.GetDocumentText()));

    CVYXLanguageFile empty;
    CXmlDocument emptyDoc;
    ASSERT_TRUE(empty.SaveXML(emptyDoc, true));
    EXPECT_NE(emptyDoc.GetDocumentText().find("<Messages/>\r\n"), std::string::npos);
    CVYXLanguageFile readBack;
    // An empty Messages element is a valid, empty list, so loading it removes the old message. A
    // missing element makes the load fail instead, as the next test shows.
    readBack.m_aMessages.emplace_back("IDS_OLD", "old");
    ASSERT_TRUE(readBack.LoadXML(emptyDoc));
    EXPECT_TRUE(readBack.m_aMessages.empty());
}

TEST(VYXLanguageFile, LoadNeedsLanguageAndMessages)
{
    // The first case has no Language, the second no Messages, and the third is not a table at all.
    const char* cases[] = {
        "<R><VYX70Messages><Messages><A>1</A></Messages></VYX70Messages></R>",
        ("<R><VYX70Messages><Language><Name>A</Name><Primary>1</Primary></Language>"
         "</VYX70Messages></R>"),
        "<R><Other/></R>",
    };
    for (const char* text : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(text));
        doc.FindElement("R");
        doc.FindChildElement();
        CVYXLanguageFile table;
        table.m_aMessages.emplace_back("IDS_KEEP", "k");
        EXPECT_FALSE(table.LoadXML(doc)) << text;
        EXPECT_EQ(table.m_aMessages.size(), 1u) << "messages unchanged: " << text;
        EXPECT_EQ(doc.GetNodeName(), "R") << "the reader comes out again: " << text;
    }
}

TEST(VYXLanguageFile, GoldenBytes)
{
    CVYXLanguageFile table;
    table.m_Language.m_strName = "E";
    table.m_Language.m_nPrimary = 9;
    table.m_aMessages.emplace_back("A", "x");
    table.m_aMessages.emplace_back("B", "");
    // After the language comes a count of 2. The first message is introduced by ffff for a new
    // class, then schema 1, the name length 0d00 = 13 and the name. The second message only refers
    // back with 0180, which is 0x8001: the class flag 0x8000 plus index 1. Each message then has
    // four bytes followed by its id and text, and an empty text is a single 00.
    const char expected[] = "01000000"                                              // version
                            "01000000" "0145" "00" "00000000" "00000000" "09000000" "0000"
                            "0200" "ffff" "0100" "0d00" "435659584d6573736167654944" // class
                            "01000000" "0141" "0178"
                            "0180" "01000000" "0142" "00";
    std::string bytes = StoreBytes(table);
    EXPECT_EQ(BytesToHex(bytes), expected);

    CVYXLanguageFile readBack;
    readBack.m_aMessages.emplace_back("OLD", "old");
    ASSERT_TRUE(LoadBytes(readBack, bytes));
    ASSERT_EQ(readBack.m_aMessages.size(), 2u) << "reading deletes the old messages first";
    EXPECT_EQ(StoreBytes(readBack), bytes);

    // Messages of another record class, of an unknown class, or a count larger than the data
    // fail the archive.
    CVYXLanguageFile bad;
    const std::string className = HexToBytes("0d00") + "CVYXMessageID";
    std::string wrongClass = bytes;
    // The length is replaced together with the name, 13 by 11, so the archive stays readable up to
    // the class check and fails because the class is not the expected one.
    wrongClass.replace(wrongClass.find(className), className.size(),
                       HexToBytes("0b00") + "CSessionVar");
    EXPECT_FALSE(LoadBytes(bad, wrongClass));
    std::string unknownClass = bytes;
    // The new name also has 13 characters, so the stored length still fits and only the class
    // lookup can fail.
    unknownClass.replace(unknownClass.find("CVYXMessageID"), 13, "CVYXMessageXX");
    EXPECT_FALSE(LoadBytes(bad, unknownClass));
    EXPECT_FALSE(LoadBytes(bad, bytes.substr(0, 30) + HexToBytes("ffff ffffff00")));
    // No partly read message stays in the table after the failed load.
    EXPECT_TRUE(bad.m_aMessages.empty());
}
