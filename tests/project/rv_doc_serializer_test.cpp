/*
 * Exercises the saving and loading of a whole project file against real files in a temporary
 * directory. Each test fills a set of project records, attaches it to the fixture's serializer,
 * and then either saves and loads a file or builds the document in memory. Attaching comes first,
 * because a serializer without records refuses to work. Later tests hold the save to stricter
 * promises: the old file survives a failed write, screens stay out of the project's main document,
 * and screen lists parsed in advance are taken over by the load.
 */
#include "../foundation/temp_tree.h"
#include "foundation/xml_document.h"
#include "foundation/xml_file_preload.h"
#include "project/client_data.h"
#include "project/global_include_list.h"
#include "project/project_data.h"
#include "project/project_session_var_list.h"
#include "project/rv_doc_serialize_data.h"
#include "project/rv_doc_serializer.h"
#include "project/screen_lists_ahead.h"
#include "project/server_file_data.h"
#include "screen_list_test_helpers.h"
#include "screens/vyx_language_map.h"
#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace {

// The records of one project, outside any document.
struct CProjectRecords {
    // The data member points into its own siblings, so these records must stay where they were
    // built: a moved copy would still point at the old object's members. The body runs after all
    // members are constructed, so the addresses are already valid.
    CProjectRecords()
    {
        data.m_pClientData = &client;
        data.m_pServerData = &server;
        data.m_pProjectData = &project;
        data.m_pLanguages = &languages;
        data.m_pIncludes = &includes;
        data.m_pSessionVars = &vars;
        data.m_strProductVersion = "3.0.0.0";
    }
    CClientData client;
    CServerFileData server;
    CProjectData project;
    std::vector<std::unique_ptr<CVYXLanguageMap>> languages;
    CGlobalIncludeList includes;
    CProjectSessionVarList vars;
    CRVDocSerializeData data;
};

// The text is parsed again into a second document, so the one under test keeps its position. Each
// FindChildElement call steps to the next child of DocumentData and the loop ends when none is
// left, which gives the names in document order without entering the children.
std::vector<std::string> RootChildren(const CXmlDocument& written)
{
    std::vector<std::string> names;
    CXmlDocument doc;
    doc.SetDocumentText(written.GetDocumentText());
    doc.FindElement("DocumentData");
    while (doc.FindChildElement())
        names.push_back(doc.GetChildElementName());
    return names;
}

// A Custom screen that notes whether it was ever written into the document of the whole project.
class CNotingScreen : public CVYXScreenCustom {
public:
    // The flag is held by reference, so the caller's bool has to outlive the screen. The screen
    // only ever sets it to true, which lets several screens share one flag.
    explicit CNotingScreen(bool& bIntoWhole) : m_bIntoWhole(bIntoWhole) { m_strName = "Noting"; }
    bool SaveXML(CXmlDocument& doc, bool bWithLanguages) override
    {
        // The product ID is the mark of the project's document, and it is written ahead of the
        // client and server records. If it is already in the text when a screen is asked to write
        // itself, that screen is going into the whole document.
        if (doc.GetDocumentText().find(CRVDocSerializer::kProductID) != std::string::npos)
            m_bIntoWhole = true;
        return CVYXScreenCustom::SaveXML(doc, bWithLanguages);
    }

private:
    bool& m_bIntoWhole;
};

class RVDocSerializerTest : public TempTree {
protected:
    // Overwrites the same p.rv2 on every call and leaves the serializer attached to the given
    // records, which must therefore outlive any further use of it.
    bool LoadText(const std::string& text, CProjectRecords& into)
    {
        Write("p.rv2", text);
        m_serializer.Attach(&into.data);
        return m_serializer.Load(P("p.rv2"));
    }
    // The test framework builds a new fixture for each test, so neither attached records nor an
    // error text carries over from one test to the next.
    CRVDocSerializer m_serializer;
};

} // namespace

TEST_F(RVDocSerializerTest, WritesTheHeadersAndRecordsInTheirFixedOrder)
{
    CProjectRecords records;
    CXmlDocument doc;
    m_serializer.Attach(&records.data);
    ASSERT_TRUE(m_serializer.WriteDocument(doc, true));
    EXPECT_EQ(RootChildren(doc),
              (std::vector<std::string>{"ProductID", "ProductVersion", "ProductType", "ClientData",
                                        "ServerFileData", "ProjectData", "LangSettings",
                                        "GlobalScriptIncludes", "RV2SessionVars"}));
    const std::string& text = doc.GetDocumentText();
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check. The 15 taken below is the length of the closing tag, which proves that no line
    // break follows it.
    EXPECT_EQ(text.rfind("<DocumentData>\r\n<ProductID>", 0), 0u);
    EXPECT_NE(text.find("<LangSettings/>\r\n<GlobalScriptIncludes/>\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 15), "</DocumentData>");
}

TEST_F(RVDocSerializerTest, ReadsBackWhatItWrote)
{
    CProjectRecords written;
    written.client.m_aPluginNames = {"A.lmd"};
    written.server.m_strCurrentEXEVersion = "1.2.3.4";
    // The ampersand and angle brackets have to be escaped in the file and restored on reading for
    // this text to come back unchanged.
    written.project.m_strProjFileAuthor = "A & B <co>";
    auto language = std::make_unique<CVYXLanguageMap>();
    language->m_strName = "German";
    language->m_nPrimary = 7;
    written.languages.push_back(std::move(language));
    written.includes.AddBuiltInIncludes();
    written.vars.SetVar("%ProductName%", "Widget", 10);
    m_serializer.Attach(&written.data);
    ASSERT_TRUE(m_serializer.Save(P("p.rv2")));

    CProjectRecords read;
    // Attaching the second set redirects the same serializer, so the load fills fresh records and
    // the comparisons below cannot pass on values left from the save.
    m_serializer.Attach(&read.data);
    ASSERT_TRUE(m_serializer.Load(P("p.rv2"))) << m_serializer.GetLastError();
    EXPECT_EQ(read.client.m_aPluginNames, written.client.m_aPluginNames);
    EXPECT_EQ(read.client.m_strEncryptionKey, written.client.m_strEncryptionKey);
    EXPECT_EQ(read.server.m_strCurrentEXEVersion, "1.2.3.4");
    EXPECT_EQ(read.project.m_strProjFileAuthor, "A & B <co>");
    ASSERT_EQ(read.languages.size(), 1u);
    EXPECT_EQ(read.languages[0]->m_strName, "German");
    ASSERT_EQ(read.includes.GetFiles().size(), 1u);
    EXPECT_EQ(read.includes.GetFiles()[0]->m_nRequired, 1);
    ASSERT_NE(read.vars.Find("%ProductName%"), nullptr);
    EXPECT_EQ(read.vars.Find("%ProductName%")->m_strValue, "Widget");
}

TEST_F(RVDocSerializerTest, OptionalListsMayBeMissingAndBrokenEntriesAreSkipped)
{
    // These four records stand without LangSettings and GlobalScriptIncludes, and the header has
    // no version or type either; the load must still succeed.
    const std::string records = "<ClientData/><ServerFileData/><ProjectData/><RV2SessionVars/>";
    const std::string head = "<DocumentData><ProductID>{215F30EC-FF33-4a8c-B2D4-22807F2EFFFE}"
                             "</ProductID>";
    CProjectRecords read;
    // The list is filled beforehand so that finding it empty afterwards proves the load clears it
    // when the file has no such element.
    read.includes.AddBuiltInIncludes();
    ASSERT_TRUE(LoadText(head + records + "</DocumentData>", read)) << m_serializer.GetLastError();
    EXPECT_TRUE(read.languages.empty());
    EXPECT_TRUE(read.includes.GetFiles().empty());

    // The middle language has no name and is dropped, while its neighbours are kept in order, so
    // three entries give two. The list also comes after the session variables here, unlike in a
    // written file, so loading does not depend on the order of the elements.
    std::string languages = "<LangSettings>"
                            "<Language><Name>One</Name><Primary>9</Primary></Language>"
                            "<Language><Primary>7</Primary></Language>"
                            "<Language><Name>Three</Name><Primary>7</Primary></Language>"
                            "</LangSettings>";
    ASSERT_TRUE(LoadText(head + records + languages + "</DocumentData>", read));
    ASSERT_EQ(read.languages.size(), 2u);
    EXPECT_EQ(read.languages[0]->m_strName, "One");
    EXPECT_EQ(read.languages[1]->m_strName, "Three");
}

TEST_F(RVDocSerializerTest, FailuresGiveTheirTexts)
{
    CProjectRecords records;
    CRVDocSerializer unattached;
    EXPECT_FALSE(unattached.Save(P("x.rv2")));
    EXPECT_EQ(unattached.GetLastError(), "Class has not been initialized");
    CXmlDocument doc;
    EXPECT_FALSE(unattached.ReadDocument(doc));
    EXPECT_EQ(unattached.GetLastError(), "Class has not been initialized");

    m_serializer.Attach(&records.data);
    EXPECT_FALSE(m_serializer.Save(""));
    EXPECT_EQ(m_serializer.GetLastError(), "Filename cannot be empty.");
    EXPECT_FALSE(m_serializer.Load(""));
    EXPECT_EQ(m_serializer.GetLastError(), "Filename cannot be empty.");
    EXPECT_FALSE(m_serializer.Load(P("missing.rv2")));
    EXPECT_EQ(m_serializer.GetLastError(), "File not found.");
    // The missing folder stops the save at its first step, the creation of a temporary file, and
    // the system's own error text is appended to the message.
    EXPECT_FALSE(m_serializer.Save(P("no/such/folder/x.rv2")));
    EXPECT_EQ(m_serializer.GetLastError(), "XML save to file failed. Cannot create a temporary file for \"" +
                                               P("no/such/folder/x.rv2") + "\": No such file or directory");

    // There is no second Attach: the serializer works through the pointer it was given, so a
    // change to the records shows in the next save. The missing list is reported and no file
    // appears at the path.
    records.data.m_pIncludes = nullptr;
    EXPECT_FALSE(m_serializer.Save(P("x.rv2")));
    EXPECT_EQ(m_serializer.GetLastError(), "Invalid includes list pointer.");
    EXPECT_FALSE(Exists("x.rv2"));

    // Attaching clears the previous error, even when the argument is null; the text from the
    // failed save above would otherwise remain.
    m_serializer.Attach(nullptr);
    EXPECT_EQ(m_serializer.GetLastError(), "");
}

TEST_F(RVDocSerializerTest, SavingOverAReadOnlyFileReplacesIt)
{
    Write("ro.rv2", "old");
    // With owner read alone, an ordinary user could not open the file for writing in place. The
    // write permission found afterwards shows that the old file's mode is not carried over to the
    // new one.
    std::filesystem::permissions(m_root / "ro.rv2", std::filesystem::perms::owner_read);
    CProjectRecords records;
    m_serializer.Attach(&records.data);
    ASSERT_TRUE(m_serializer.Save(P("ro.rv2")));
    EXPECT_NE(Read("ro.rv2"), "old");
    auto perms = std::filesystem::status(m_root / "ro.rv2").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

// Whatever the file replaced holds (larger, smaller, not a project), the text written is the
// same as a save to a new path.
TEST_F(RVDocSerializerTest, TheFileReplacedDoesNotChangeWhatIsWritten)
{
    CProjectRecords records;
    records.data.m_strProductVersion = "7.1.2.3";
    m_serializer.Attach(&records.data);
    ASSERT_TRUE(m_serializer.Save(P("new.rv2")));
    const std::string expected = Read("new.rv2");
    const std::string larger(expected.size() * 4, 'x');
    // The old contents run from empty, through a tiny foreign document and a text one byte short,
    // to an exact match and one four times as long. Writing over the longest in place without
    // cutting it would leave a tail of x characters.
    for (const std::string& old :
         {std::string(), std::string("<a/>"), expected.substr(0, expected.size() - 1), expected, larger}) {
        Write("over.rv2", old);
        ASSERT_TRUE(m_serializer.Save(P("over.rv2"))) << m_serializer.GetLastError();
        EXPECT_EQ(Read("over.rv2"), expected) << "replacing " << old.size() << " bytes";
    }
}

// The file is written as the document is built, its screens one at a time: it holds the text of
// the document built whole in memory, and a save that fails part way leaves the old file whole
// and nothing beside it.
TEST_F(RVDocSerializerTest, ASaveWritesTheDocumentBuiltWholeOrLeavesTheOldFile)
{
    RegisterScreenModelKinds();
    CProjectRecords records;
    records.client.m_aScreenLists.push_back(TwoKindScreenList());
    // A list without screens is included so that the piecewise writing also meets the empty case.
    records.client.m_aScreenLists.push_back(std::make_unique<CScreenListData>());
    for (int i = 0; i < 40; ++i)
        records.server.m_aScreenLists.push_back(TwoKindScreenList("Server " + std::to_string(i)));
    m_serializer.Attach(&records.data);
    CXmlDocument whole;
    ASSERT_TRUE(m_serializer.WriteDocument(whole, true));
    ASSERT_GT(whole.GetDocumentText().size(), 300u * 1024) << "more than one piece is written";

    Write("p.rv2", "old");
    {
        // 16 KiB is far below the 300 KiB asserted above, so the write is bound to break off part
        // way. The block confines the limit, since the later save has to write the full size.
        CFileSizeLimit limit(16 * 1024);
        EXPECT_FALSE(m_serializer.Save(P("p.rv2")));
    }
    EXPECT_EQ(m_serializer.GetLastError(),
              "XML save to file failed. Cannot write \"" + P("p.rv2") + "\": File too large");
    EXPECT_EQ(Read("p.rv2"), "old");
    // The one entry is p.rv2 itself, so the failed save has removed its temporary file.
    EXPECT_EQ(CountEntries(""), 1u);

    ASSERT_TRUE(m_serializer.Save(P("p.rv2"))) << m_serializer.GetLastError();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of several hundred
    // kilobytes.
    EXPECT_TRUE(Read("p.rv2") == whole.GetDocumentText()) << "the file differs from the document";
}

// A save writes each screen on its own, straight to the file: the document of the rest of the
// project never holds one, on either side.
TEST_F(RVDocSerializerTest, ASaveWritesEachScreenOutsideTheDocumentOfTheProject)
{
    RegisterScreenModelKinds();
    // Declared before the records so that it outlives the screens that refer to it.
    bool bIntoWhole = false;
    CProjectRecords written;
    // The list type is spelled out because the two addresses have different pointer types, from
    // which no common element type could be deduced.
    for (CScriptsAndScreens* side : std::initializer_list<CScriptsAndScreens*>{&written.client, &written.server}) {
        auto list = std::make_unique<CScreenListData>();
        list->m_aScreens.push_back(std::make_unique<CNotingScreen>(bIntoWhole));
        side->m_aScreenLists.push_back(std::move(list));
    }
    m_serializer.Attach(&written.data);
    ASSERT_TRUE(m_serializer.Save(P("p.rv2"))) << m_serializer.GetLastError();
    EXPECT_FALSE(bIntoWhole);
    const std::string text = Read("p.rv2");
    // Two occurrences, one for each side, show that the screens really were saved. Without this
    // the flag would also stay false if they had been skipped.
    const size_t first = text.find("<Name>Noting</Name>");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("<Name>Noting</Name>", first + 1), std::string::npos);
}

// An open of a file whose screen lists were read ahead, while the file was parsed before the open,
// takes those lists: its screens are the ones made then.
TEST_F(RVDocSerializerTest, AnOpenTakesTheScreenListsReadAhead)
{
    RegisterScreenModelKinds();
    CProjectRecords written;
    written.client.m_aScreenLists.push_back(TwoKindScreenList());
    written.server.m_aScreenLists.push_back(TwoKindScreenList("Server Screens"));
    m_serializer.Attach(&written.data);
    ASSERT_TRUE(m_serializer.Save(P("p.rv2"))) << m_serializer.GetLastError();

    // Declared before the preload, whose callback refers to it. The value is set only after the
    // lists have been read, so once the future is ready every screen read ahead already has its
    // number.
    std::promise<void> readAhead;
    std::future<void> whenReadAhead = readAhead.get_future();
    CXmlFilePreload preload(P("p.rv2"), [&readAhead](const CXmlDocument& doc) {
        std::unique_ptr<CXmlPreloadResult> ahead = CScreenListsAhead::Read(doc);
        readAhead.set_value();
        return ahead;
    });
    // The time limit turns a callback that never runs into a failure instead of a hang.
    ASSERT_EQ(whenReadAhead.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // A screen created by the load itself would get a higher number than this one, so a lower
    // number proves that it was made ahead.
    const CVYXScreenBase madeAfter; // screen instances are numbered as they are made

    CProjectRecords read;
    m_serializer.Attach(&read.data);
    // The load is handed nothing but the path; that alone must lead it to the lists read ahead.
    ASSERT_TRUE(m_serializer.Load(P("p.rv2"))) << m_serializer.GetLastError();
    size_t nScreens = 0;
    for (const CScriptsAndScreens* side : std::initializer_list<const CScriptsAndScreens*>{&read.client, &read.server}) {
        ASSERT_EQ(side->m_aScreenLists.size(), 1u);
        for (const auto& screen : side->m_aScreenLists[0]->m_aScreens) {
            EXPECT_LT(screen->GetInstanceId(), madeAfter.GetInstanceId()) << screen->m_strName;
            ++nScreens;
        }
    }
    // Two lists of two screens each. The count also guards against the loop above passing because
    // it had nothing to compare.
    EXPECT_EQ(nScreens, 4u);
}
