/*
 * Pins the byte layout of the version-1.0 records and of the client project and server data files
 * built from them. Most layout tests lay bytes out by hand with RecordBytes, read them through
 * CArchive and compare fields, and some store the record again to compare the bytes. Round trips
 * cover the records' own store and load, which alone would miss a field order that is wrong in
 * both directions. Other tests damage the input and expect an error text, along with whatever was
 * read before the damage.
 */
#include "import_v1/client_project_file.h"
#include "import_v1/lang_id_manager.h"
#include "import_v1/server_data_file.h"

#include "foundation/archive.h"
#include "tests/import_v1/record_bytes.h"
#include "tests/support/hex_bytes.h"

#include <gtest/gtest.h>

using namespace v1;

namespace {

// A list of one CScreenMessage whose body is the given bytes (schema word included).
std::string OneMessageList(std::string_view body)
{
    // The list is a count word of 1, a new class tag, then the body. The tag makes the class index
    // 1 and the message object 2.
    return RecordBytes().Word(1).NewClass("CScreenMessage").Raw(body).Bytes();
}

// Returns the records read even when the archive fails, so callers can check what survived. The
// error goes out through the optional pointer.
std::vector<std::unique_ptr<CScreenMessage>> ReadMessages(const std::string& bytes,
                                                          std::string* error = nullptr)
{
    std::vector<std::unique_ptr<CScreenMessage>> list;
    CArchive ar{std::string_view(bytes)};
    ar.ReadObjectList(list);
    // The archive is local, so its error has to be copied out before the return.
    if (error)
        *error = ar.GetError();
    return list;
}

// Writes the record with its class tag and reads it back as the same type. The record is taken by
// non-const reference because one Serialize both stores and loads.
template <class T> std::unique_ptr<T> RoundTrip(T& record)
{
    std::string bytes;
    {
        // The inner scope ends the writing archive before its bytes are read.
        CArchive out(bytes);
        out.WriteObject(&record);
    }
    CArchive in{std::string_view(bytes)};
    auto copy = in.ReadObjectAs<T>();
    // EXPECT is used because the fatal ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(in.IsOk()) << in.GetError();
    // Bytes left over would mean that loading takes fewer fields than storing writes.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    return copy;
}

} // namespace

TEST(V1Records, RegisterUnderTheNamesTheFilesHold)
{
    // Object tags carry the class name as text, so a class renamed in the registry could no longer
    // be found for existing files.
    for (const char* name : {"CProjectInfo", "CScreenData", "CScreenMessage", "CLanguage",
                             "CMessage", "CLangID", "CLangIDManager", "CServerConfigLocation",
                             "CVersionData", "CIdentifier", "CAction"}) {
        const CRuntimeClass* found = CSerialClassRegistry::Find(name);
        // Stops here on a missing class, as the next line goes through the pointer.
        ASSERT_NE(found, nullptr) << name;
        // The low part is the schema 1 that the hand-laid tags carry; the registered value has the
        // top bit set as well.
        EXPECT_EQ(found->m_wSchema, 0x80000001u) << name;
    }
    // Lookup by name and the class itself must give the same object, so comparing pointers is
    // enough.
    EXPECT_EQ(CSerialClassRegistry::Find("CAction"), CAction::GetThisClass());
    EXPECT_EQ(CSerialClassRegistry::Find("CMessage"), CMessage::GetThisClass());
}

TEST(V1Records, TextLengthFormsReadAsLaidOut)
{
    struct Case {
        const char* name;
        std::string lengthBytes;
        size_t length;
    };
    // A length byte of ff says that a little-endian word follows, and a word of ffff that a
    // doubleword follows. The word form ends at 0xFFFD because 0xFFFE marks a UTF-16 text, so a
    // length of 0xFFFE already needs the doubleword.
    const Case cases[] = {
        {"254 bytes, one-byte form", HexToBytes("fe"), 254},
        {"255 bytes, word form", HexToBytes("ff ff00"), 255},
        {"0xFFFD bytes, word form", HexToBytes("ff fdff"), 0xFFFD},
        {"0xFFFE bytes, doubleword form", HexToBytes("ff ffff feff0000"), 0xFFFE},
        {"0x10000 bytes, doubleword form", HexToBytes("ff ffff 00000100"), 0x10000},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        // The schema word and the id come first; the length under test is laid raw before the
        // second text, since Text() writes only the one-byte form.
        std::string body = RecordBytes().DWord(1).Text("id").Raw(c.lengthBytes).Raw(text).Bytes();
        std::string error;
        auto list = ReadMessages(OneMessageList(body), &error);
        ASSERT_EQ(list.size(), 1u) << c.name << ": " << error;
        EXPECT_EQ(list[0]->m_strText, text) << c.name;
    }
}

TEST(V1Records, StoreUsesTheShortestLengthForm)
{
    // These lengths are the last and first of neighbouring forms: 254 and 255 around the step to a
    // word, 0xFFFD and 0xFFFE around the step to a doubleword.
    for (size_t length : {254u, 255u, 0xFFFDu, 0xFFFEu}) {
        CScreenMessage message;
        message.m_strID = std::string(length, 'a');
        std::string bytes;
        CArchive ar(bytes);
        message.Serialize(ar);
        // Skips the 4 schema bytes and takes 7, the size of the longest length form: one byte, a
        // word and a doubleword. For the shorter forms the rest is already text, so only the start
        // is compared.
        std::string prefix = BytesToHex(bytes.substr(4, 7));
        if (length < 255)
            EXPECT_EQ(prefix.substr(0, 2), "fe");
        else if (length < 0xFFFE)
            EXPECT_EQ(prefix.substr(0, 6), length == 255 ? "ffff00" : "fffdff");
        else
            EXPECT_EQ(prefix, "fffffffeff0000");
    }
}

TEST(V1Records, Utf16TextsBecomeWindows1252)
{
    // 0xFF 0xFFFE marks UTF-16; then 4 characters: "é", "€", "A" and a CJK sign with no place.
    std::string body = RecordBytes().DWord(1).Text("id")
                           .Raw(HexToBytes("ff feff 04 e900 ac20 4100 2d4e")).Bytes();
    std::string error;
    auto list = ReadMessages(OneMessageList(body), &error);
    ASSERT_EQ(list.size(), 1u) << error;
    // The literal is split because a hex escape takes every hex digit after it, and \x80A would be
    // read as one character. The euro sign is 0x80 in Windows-1252.
    EXPECT_EQ(list[0]->m_strText, "\xE9\x80" "A?");
}

TEST(V1Records, TagsOfTheObjectListForm)
{
    // Three bodies with different ids and texts, so that a record read under the wrong tag or out
    // of order shows up.
    std::string body1 = RecordBytes().DWord(1).Text("a").Text("1").Bytes();
    std::string body2 = RecordBytes().DWord(1).Text("b").Text("2").Bytes();
    std::string body3 = RecordBytes().DWord(1).Text("c").Text("3").Bytes();
    // Count in the 0xFFFF form (4 elements): new class (index 1, object 2), null, the class
    // again as 0x8001 (object 3), the class once more in the 32-bit 0x7FFF form (object 4).
    std::string bytes = RecordBytes()
                            .Word(0xFFFF).DWord(4)
                            .NewClass("CScreenMessage").Raw(body1)
                            .Word(0)
                            .Word(0x8001).Raw(body2)
                            .Word(0x7FFF).DWord(0x80000001).Raw(body3)
                            .Bytes();
    std::string error;
    auto list = ReadMessages(bytes, &error);
    EXPECT_EQ(error, "");
    // The null element uses up one of the four counted places but is not kept, so three records
    // remain.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->m_strID, "a");
    EXPECT_EQ(list[1]->m_strText, "2");
    EXPECT_EQ(list[2]->m_strID, "c");
}

TEST(V1Records, BadTagsAndClassesAreRefusedKeepingWhatWasRead)
{
    // The one good message that stands before each bad tail.
    std::string body = RecordBytes().DWord(1).Text("a").Text("1").Bytes();
    struct Case {
        const char* name;
        std::string tail;
        const char* errorPart;
    };
    // After the good message, class index 1 and object 2 are taken. So 0x8001 names a known class,
    // 0x8005 names an index not given out, and a plain 2 points back at the message. The last row
    // stops after the schema, where the id should begin.
    const Case cases[] = {
        // Object 2 again: one record in two places would be deleted twice.
        {"back-reference", RecordBytes().Word(2).Bytes(), "twice"},
        {"back-reference, 32-bit form", RecordBytes().Word(0x7FFF).DWord(2).Bytes(), "twice"},
        {"unknown class index", RecordBytes().Word(0x8005).Bytes(), "class index"},
        {"unregistered class", RecordBytes().NewClass("CUnknownThing").Bytes(), "Unknown class"},
        {"class of another list", RecordBytes().NewClass("CLangID").DWord(1).DWord(0).Text("x").Bytes(),
         "does not belong"},
        {"cut short", RecordBytes().Word(0x8001).DWord(1).Bytes(), "offset"},
    };
    for (const Case& c : cases) {
        // The count of 2 promises one element more than the good message, so the reader must go on
        // into the tail.
        std::string bytes = RecordBytes().Word(2).NewClass("CScreenMessage").Raw(body).Raw(c.tail).Bytes();
        std::string error;
        auto list = ReadMessages(bytes, &error);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
        // The record read before the error stays in the list; a failure does not empty it.
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list[0]->m_strID, "a");
    }
}

TEST(V1Records, CountsLargerThanTheBytesLeftAreRefused)
{
    std::string error;
    // The 0xFFFF word announces a 32-bit count, here almost 2^32 with no bytes behind it. The
    // count is held against the bytes left, so the list fails on the count itself.
    auto list = ReadMessages(RecordBytes().Word(0xFFFF).DWord(0xFFFFFFF0).Bytes(), &error);
    EXPECT_TRUE(list.empty());
    EXPECT_NE(error.find("exceeds the data left"), std::string::npos) << error;
}

TEST(V1Records, ConstructorDefaults)
{
    // Defaults matter because a field the importer finds untouched holds these values; a changed
    // default would alter every record made without reading one.
    CAction action;
    EXPECT_EQ(action.m_nType, 0u);
    EXPECT_EQ(action.m_nTransferType, 1u);
    EXPECT_EQ(action.m_bFlag4, 1u);
    EXPECT_EQ(action.m_nRootKey, 2u);
    EXPECT_EQ(action.m_strVerb, "open");
    EXPECT_EQ(action.m_strUserName, "anonymous");
    EXPECT_EQ(action.m_nSpare3, 21u);
    EXPECT_EQ(action.m_nSpare4, 5u);
    EXPECT_NE(action.m_strPassword.find('@'), std::string::npos);
    // Joining the texts checks six defaults at once, as the result is empty only if each of them
    // is.
    EXPECT_EQ(action.m_strServer + action.m_strFileName + action.m_strCondition + action.m_strValue +
                  action.m_strExtra4 + action.m_strErrorLabel,
              "");
    // The fields are unsigned, so a small non-zero default in one of them cannot be cancelled out
    // by another.
    EXPECT_EQ(action.m_bFlag1 + action.m_bFlag2 + action.m_bFlag3 + action.m_bFlag5 + action.m_nMode +
                  action.m_nValueType + action.m_nErrorNotify + action.m_nErrorAction,
              0u);

    CProjectInfo info;
    EXPECT_EQ(info.m_strProductName, "Product X");
    EXPECT_EQ(info.m_strCompanyName, "Company X");
    EXPECT_EQ(info.m_strCompanyPhone, "(555) 555-5555");
    EXPECT_NE(info.m_strCopyrightText.find("2009"), std::string::npos);
    EXPECT_EQ(info.m_strOutputFolder, "C:\\Output");
    EXPECT_EQ(info.m_strDataFileName, "Update.cli");
    EXPECT_EQ(info.m_strClientExeName, "Update.exe");
    // All bits of the mask are set.
    EXPECT_EQ(info.m_nScreenMask, 0xFFFFFFFFu);
    EXPECT_EQ(info.m_nSpare4, 9u);
    EXPECT_EQ(info.m_nSpare9, 2u);
    EXPECT_EQ(info.m_strSettingsKey, "Software\\%CompanyName%\\%ProductName%\\Update Settings");
    EXPECT_EQ(info.m_strConnectionSettingsFile, "%SrcDir%\\connectionsettings.ini");
    EXPECT_EQ(info.m_strHelpFile, "%SrcDir%\\confighelp.chm");
    EXPECT_EQ(info.m_strSpare2, "1");

    CScreenData screen;
    EXPECT_EQ(screen.m_strDescription, "None");
    CScreenMessage message;
    // Both texts start as "Undefined", so the joined result holds the word twice.
    EXPECT_EQ(message.m_strID + message.m_strText, "UndefinedUndefined");
    EXPECT_EQ(CLangID().m_strLangName, "Neutral");
    CServerConfigLocation location;
    EXPECT_EQ(location.m_bOption, 1u);
    EXPECT_EQ(location.m_strTimeout, "30");
    CIdentifier identifier;
    EXPECT_EQ(identifier.m_nRootKey, 2u);
}

TEST(V1Records, ActionFixturePinsTheArchiveOrder)
{
    // Every field holds its declared number (texts as "t<n>"), laid out in archive order.
    RecordBytes b;
    // The first DWord is the schema and the second is field 1. Archive order leaves the numbering
    // in places: 35 stands between 30 and 31, and 44 to 47 come before 36 to 43. Since each value
    // names its field, two swapped fields show up at once.
    b.DWord(1).DWord(1).Text("t2").Text("t3").Text("t4").Text("t5").Text("t6")
        .DWord(7).DWord(8).DWord(9).DWord(10).Text("t11").Text("t12").DWord(13).DWord(14)
        .Text("t15").DWord(16).Text("t17").DWord(18).DWord(19).DWord(20)
        .Text("t21").Text("t22").Text("t23").Text("t24").Text("t25").Text("t26").DWord(27)
        .Text("t28").Text("t29").DWord(30).DWord(35).Text("t31").Text("t32").Text("t33").Text("t34")
        .DWord(44).Text("t45").DWord(46).Text("t47").DWord(36).DWord(37).DWord(38).DWord(39)
        .Text("t40").Text("t41").Text("t42").Text("t43");
    CAction action;
    CArchive in{std::string_view(b.Bytes())};
    action.Serialize(in);
    ASSERT_TRUE(in.IsOk()) << in.GetError();
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    // Members are listed by field number, not by archive order, and must stay in step with the
    // expected array, because the loop pairs them by position.
    const uint32_t numbers[] = {action.m_nType, action.m_bVerifySize, action.m_nSpare1,
                                action.m_bVerifyCRC, action.m_nSpare2, action.m_bFlag1,
                                action.m_nMode, action.m_bFlag2, action.m_nSpare3, action.m_nSpare4,
                                action.m_nTransferType, action.m_bFlag3, action.m_nRootKey,
                                action.m_nSpare5, action.m_nValueType, action.m_nSpare6,
                                action.m_bFlag4, action.m_bFlag5, action.m_nErrorNotify,
                                action.m_nErrorAction};
    const uint32_t expected[] = {1, 7, 8, 9, 10, 13, 14, 16, 18, 19, 20, 27, 30, 35, 36, 37, 38, 39, 44, 46};
    // The length comes from the expected array, so a new field has to be added to both arrays.
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(numbers[i], expected[i]) << "number " << i;
    const std::string texts[] = {action.m_strServer, action.m_strFileName, action.m_strPassword,
                                 action.m_strUserName, action.m_strLocalFolder, action.m_strArguments,
                                 action.m_strFolder, action.m_strVerb, action.m_strAccount,
                                 action.m_strCondition, action.m_strSource, action.m_strTarget,
                                 action.m_strVariable, action.m_strDefault, action.m_strValue,
                                 action.m_strSection, action.m_strKey, action.m_strPort,
                                 action.m_strTimeout, action.m_strFileCRC, action.m_strFileSize,
                                 action.m_strExtra1, action.m_strExtra2, action.m_strExtra3,
                                 action.m_strExtra4, action.m_strErrorMessage, action.m_strErrorLabel};
    // The texts follow the same rule as the numbers: listed by field number and paired by position
    // with the members above.
    const char* expectedTexts[] = {"t2", "t3", "t4", "t5", "t6", "t11", "t12", "t15", "t17", "t21",
                                   "t22", "t23", "t24", "t25", "t26", "t28", "t29", "t31", "t32",
                                   "t33", "t34", "t40", "t41", "t42", "t43", "t45", "t47"};
    for (size_t i = 0; i < std::size(expectedTexts); ++i)
        EXPECT_EQ(texts[i], expectedTexts[i]);

    // Storing lays out the same bytes.
    std::string stored;
    // Storing what was just loaded also proves that the writing branch uses the same order as the
    // reading one.
    CArchive out(stored);
    action.Serialize(out);
    EXPECT_EQ(BytesToHex(stored), BytesToHex(b.Bytes()));
}

TEST(V1Records, ProjectInfoAndLocationFixturesPinTheirOrders)
{
    RecordBytes info;
    // The schema comes first, then eight texts s1 to s8 in a row, of which s1 is the product name
    // and s8 the data file name.
    info.DWord(1);
    for (int i = 1; i <= 8; ++i)
        info.Text("s" + std::to_string(i));
    // Spare numbers are 9 followed by the field's own number, so 93 belongs to m_nSpare3 and 914
    // to m_nSpare14. Values 97 and 92 come late because those fields stand out of numeric order in
    // the archive.
    info.DWord(91).Text("exe").DWord(93).DWord(0x0F).DWord(94).DWord(1).Text("icon").DWord(95)
        .DWord(96).DWord(98).DWord(99).Text("key").Text("conn").DWord(97).DWord(910).DWord(911)
        .Text("help").Text("sp2").Text("sp1").Text("sp3").DWord(912).DWord(913).DWord(92).DWord(914);
    CProjectInfo project;
    CArchive in{std::string_view(info.Bytes())};
    project.Serialize(in);
    ASSERT_TRUE(in.IsOk()) << in.GetError();
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(project.m_strProductName, "s1");
    EXPECT_EQ(project.m_strDataFileName, "s8");
    EXPECT_EQ(project.m_nSpare3, 93u);
    EXPECT_EQ(project.m_nScreenMask, 0x0Fu);
    EXPECT_EQ(project.m_nSpare4, 94u);
    EXPECT_EQ(project.m_strCustomIconFile, "icon");
    EXPECT_EQ(project.m_nSpare8, 98u);
    EXPECT_EQ(project.m_nSpare7, 97u);
    EXPECT_EQ(project.m_strSpare1, "sp1");
    EXPECT_EQ(project.m_nSpare2, 92u);
    EXPECT_EQ(project.m_nSpare14, 914u);

    RecordBytes loc;
    // The values differ from the constructor's: a timeout of 45 against 30 and an option of 0
    // against 1, so a field that was not read cannot pass by its default.
    loc.DWord(1).DWord(7).Text("addr").Text("cond").Text("dir").Text("file").Text("user")
        .Text("pw").Text("acct").Text("45").Text("8080").DWord(0);
    CServerConfigLocation location;
    CArchive locIn{std::string_view(loc.Bytes())};
    location.Serialize(locIn);
    ASSERT_TRUE(locIn.IsOk());
    EXPECT_EQ(location.m_nType, 7u);
    EXPECT_EQ(location.m_strTimeout, "45");
    EXPECT_EQ(location.m_strPort, "8080");
    EXPECT_EQ(location.m_bOption, 0u);
}

TEST(V1Records, EveryRecordRoundTrips)
{
    CScreenData screen;
    screen.m_nID = 8;
    screen.m_strDescription = "Welcome";
    screen.m_bIsWizard = 1;
    screen.m_strImageSource = "C:\\img\\side.bmp";
    screen.m_lstMessages.push_back(std::make_unique<CScreenMessage>());
    screen.m_lstMessages[0]->m_strText = "Hello";
    // The nested message list goes through the same archive as the screen, and GetText compares
    // the two screens by their text form.
    auto screenCopy = RoundTrip(screen);
    ASSERT_TRUE(screenCopy);
    EXPECT_EQ(screenCopy->GetText(), screen.GetText());

    CLanguage language;
    language.m_nLanguageID = 7;
    language.m_bDefault = 1;
    // The nested message must come back as its own record, so both the count and the text are
    // checked.
    language.m_lstMessages.push_back(std::make_unique<CMessage>("Group", "Key", "Text"));
    auto languageCopy = RoundTrip(language);
    ASSERT_TRUE(languageCopy);
    EXPECT_EQ(languageCopy->m_nLanguageID, 7u);
    ASSERT_EQ(languageCopy->m_lstMessages.size(), 1u);
    EXPECT_EQ(languageCopy->m_lstMessages[0]->m_strText, "Text");

    CLangID langId(1031, "German");
    auto langIdCopy = RoundTrip(langId);
    EXPECT_EQ(langIdCopy->m_strLangName, "German");

    // Only the tag of a language table is stored.
    CLangIDManager manager;
    manager.SetName(9, "English");
    auto managerCopy = RoundTrip(manager);
    ASSERT_TRUE(managerCopy);
    // The name set above is not in the stored bytes, so the table comes back empty.
    EXPECT_TRUE(managerCopy->m_lstLangIDs.empty());

    CServerConfigLocation location;
    location.m_nType = CServerConfigLocation::Ftp;
    location.m_strPassword = "secret";
    // Set away from the default of 1, so that the value has to come from the bytes.
    location.m_bOption = 0;
    auto locationCopy = RoundTrip(location);
    EXPECT_EQ(locationCopy->GetDescription(), location.GetDescription());

    CVersionData version;
    version.m_strVersion = "1.2";
    version.m_strUpdateSize = "2 MB";
    // A version holds two object lists in one archive, so the action's class tag is numbered after
    // the identifier's class and object.
    version.m_lstIdentifiers.push_back(std::make_unique<CIdentifier>());
    version.m_lstIdentifiers[0]->m_nType = CIdentifier::Or;
    version.m_lstActions.push_back(std::make_unique<CAction>());
    version.m_lstActions[0]->m_nType = 23; // unnamed types keep every field
    version.m_lstActions[0]->m_strExtra3 = "kept";
    version.m_lstActions[0]->m_nSpare6 = 66;
    auto versionCopy = RoundTrip(version);
    ASSERT_TRUE(versionCopy);
    EXPECT_EQ(versionCopy->m_strUpdateSize, "2 MB");
    ASSERT_EQ(versionCopy->m_lstActions.size(), 1u);
    EXPECT_EQ(versionCopy->m_lstActions[0]->m_strExtra3, "kept");
    EXPECT_EQ(versionCopy->m_lstActions[0]->m_nSpare6, 66u);
    // The numeric value of Or is pinned as well, because files hold the number and not the name.
    EXPECT_EQ(versionCopy->m_lstIdentifiers[0]->m_nType, 30u);
}

TEST(V1Records, EmptyVersionHasTwoZeroCounts)
{
    CVersionData version;
    std::string bytes;
    CArchive ar(bytes);
    version.Serialize(ar);
    // Schema 1 takes four little-endian bytes, each of the four empty texts is a single zero
    // length byte, and each empty list is a zero count word: 12 bytes in all. No class tag appears
    // because Serialize is called directly.
    EXPECT_EQ(BytesToHex(bytes), "01000000" "00" "00" "00" "00" "0000" "0000");
}

TEST(V1Records, CopiesAreDeep)
{
    CVersionData version;
    version.m_strVersion = "2.0";
    version.m_lstActions.push_back(std::make_unique<CAction>());
    version.m_lstActions[0]->m_strValue = "original";
    // The lists own their records through unique_ptr, which cannot be copied, so the copy
    // constructor has to make new records.
    CVersionData copy(version);
    // Changing the original after the copy shows whether the two still share a record.
    version.m_lstActions[0]->m_strValue = "changed";
    ASSERT_EQ(copy.m_lstActions.size(), 1u);
    EXPECT_EQ(copy.m_lstActions[0]->m_strValue, "original");
    EXPECT_NE(copy.m_lstActions[0].get(), version.m_lstActions[0].get());
    EXPECT_EQ(copy.m_strVersion, "2.0");
}

TEST(V1ClientProjectFile, RoundTripsAndReadsEmptyLists)
{
    CClientProjectFile file;
    file.m_projectInfo.m_strProductName = "Gadget";
    file.m_lstScreens.push_back(std::make_unique<CScreenData>());
    file.m_lstVariables.push_back(std::make_unique<CAction>());
    // The variables list holds ordinary CAction records, so a variable is an action with a type
    // and a variable name.
    file.m_lstVariables[0]->m_nType = 14;
    file.m_lstVariables[0]->m_strVariable = "%Answer%";
    file.m_lstServerLocations.push_back(std::make_unique<CServerConfigLocation>());
    std::string bytes = file.Store();

    // A fresh object takes the load, so nothing set on the stored one can hide a field that was
    // not read.
    CClientProjectFile read;
    // Load ends after the last list and does not treat further bytes as an error.
    EXPECT_EQ(read.Load(bytes + "trailing bytes are ignored"), "");
    EXPECT_EQ(read.m_projectInfo.m_strProductName, "Gadget");
    EXPECT_EQ(read.m_lstScreens.size(), 1u);
    // A list without elements is still stored as a zero count and must not shift the lists behind
    // it.
    EXPECT_TRUE(read.m_lstLanguages.empty());
    ASSERT_EQ(read.m_lstVariables.size(), 1u);
    EXPECT_EQ(read.m_lstVariables[0]->m_strVariable, "%Answer%");
    EXPECT_EQ(read.m_lstServerLocations.size(), 1u);
}

TEST(V1ClientProjectFile, FileEndingAfterTheProjectInformationFails)
{
    CClientProjectFile file;
    // Default project information followed by four lists without elements.
    std::string bytes = file.Store();
    // The four empty lists are the last 8 bytes.
    std::string cut = bytes.substr(0, bytes.size() - 8);
    CClientProjectFile read;
    std::string error = read.Load(cut);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read.m_projectInfo.m_strProductName, "Product X");
    // The missing count of the first list ends the load, so no screens may appear.
    EXPECT_TRUE(read.m_lstScreens.empty());
}

TEST(V1ClientProjectFile, EveryTruncationFailsCleanly)
{
    CClientProjectFile file;
    // Each list gets an element, and the screen a message of its own, so the cuts below also fall
    // inside tags, counts, texts and nested records.
    file.m_lstScreens.push_back(std::make_unique<CScreenData>());
    file.m_lstScreens[0]->m_lstMessages.push_back(std::make_unique<CScreenMessage>());
    file.m_lstLanguages.push_back(std::make_unique<CLanguage>());
    file.m_lstVariables.push_back(std::make_unique<CAction>());
    file.m_lstServerLocations.push_back(std::make_unique<CServerConfigLocation>());
    std::string bytes = file.Store();
    // Every proper prefix is tried, from no bytes to one byte short; the full length is left out
    // because it loads.
    for (size_t length = 0; length < bytes.size(); ++length) {
        CClientProjectFile read;
        EXPECT_NE(read.Load(std::string_view(bytes).substr(0, length)), "") << length;
    }
}

TEST(V1ServerDataFile, LaidOutAsTheDataFileHoldsIt)
{
    // Two doublewords come before the password and four further texts; then the protection flag, a
    // fifth text, a number and the list of versions. Distinct values show which field took which
    // place.
    std::string bytes = RecordBytes()
                            .DWord(0).DWord(0).Text("Pw").Text("1").Text("2").Text("3").Text("4")
                            .DWord(1).Text("5").DWord(77)
                            .Word(1).NewClass("CVersionData").DWord(1).Text("1.0").Text("")
                            .Text("3 MB").Text("").Word(0).Word(0)
                            .Bytes();
    CServerDataFile data;
    EXPECT_EQ(data.Load(bytes), "");
    EXPECT_EQ(data.m_strServerPassword, "Pw");
    EXPECT_EQ(data.m_strServerText4, "4");
    EXPECT_EQ(data.m_bPasswordProtected, 1u);
    EXPECT_EQ(data.m_strServerText5, "5");
    EXPECT_EQ(data.m_nServerNumber, 77u);
    ASSERT_EQ(data.m_lstVersions.size(), 1u);
    EXPECT_EQ(data.m_lstVersions[0]->m_strUpdateSize, "3 MB");
    // Store must give back the same bytes, including the two leading zeros that no field check
    // above looks at.
    EXPECT_EQ(BytesToHex(data.Store()), BytesToHex(bytes));
}

// Read through the code page of a Russian project, the versions' byte texts come in as Cyrillic
// letters, each lost as "?"; the password stays as stored, so that no typed "?" matches it.
TEST(V1ServerDataFile, VersionTextsComeInThroughTheCodePageAndThePasswordAsStored)
{
    // Six bytes, one for each letter in this code page.
    const std::string password = "\xEF\xE0\xF0\xEE\xEB\xFC";   // a Russian word in Windows-1251
    std::string bytes = RecordBytes()
                            .DWord(0).DWord(0).Text(password).Text("").Text("").Text("").Text("")
                            .DWord(1).Text("").DWord(0)
                            .Word(1).NewClass("CVersionData").DWord(1).Text("1.5 \xE1\xE5\xF2\xE0").Text("")
                            .Text("2 \xCC\xC1").Text("").Word(0).Word(0)
                            .Bytes();
    CServerDataFile data;
    // The second argument is the code page of the byte texts.
    EXPECT_EQ(data.Load(bytes, 1251), "");
    EXPECT_EQ(data.m_strServerPassword, password);
    // Six question marks are what the password would have become if it had been converted like the
    // version texts, and they must not open the file.
    EXPECT_FALSE(data.AcceptsPassword(true, "??????"));
    ASSERT_EQ(data.m_lstVersions.size(), 1u);
    EXPECT_EQ(data.m_lstVersions[0]->m_strVersion, "1.5 ????");
    EXPECT_EQ(data.m_lstVersions[0]->m_strUpdateSize, "2 ??");
    // Four letters are lost from the version and two from the size. Digits, the point and the
    // space exist in both code pages and are not counted.
    EXPECT_EQ(data.m_lstVersions[0]->m_TextLoss.LostCharacters(), 6u);
}

TEST(V1ServerDataFile, PasswordRule)
{
    struct Case {
        uint32_t protectedFlag;
        const char* stored;
        bool entered;
        const char* typed;
        bool accepted;
    };
    // With a zero flag everything is accepted, even with nothing entered. Any other flag, such as
    // 7, asks for an entered password that matches exactly, with case. An empty stored password is
    // matched by entering an empty one, but not by entering none.
    const Case cases[] = {
        {0, "secret", false, "", true},
        {0, "secret", true, "anything", true},
        {1, "Secret", true, "Secret", true},
        {1, "Secret", true, "secret", false},
        {1, "Secret", false, "Secret", false},
        {1, "", false, "", false},
        {1, "", true, "", true},
        {7, "x", true, "x", true},
    };
    for (const Case& c : cases) {
        // The fields are set directly, so the rule is tested apart from reading a file.
        CServerDataFile data;
        data.m_bPasswordProtected = c.protectedFlag;
        data.m_strServerPassword = c.stored;
        EXPECT_EQ(data.AcceptsPassword(c.entered, c.typed), c.accepted)
            << c.protectedFlag << " " << c.stored << " " << c.entered << " " << c.typed;
    }
}
