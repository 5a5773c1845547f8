/*
 * Checks how the client content collector gathers fonts, images, languages, global scripts and
 * constants into the build content. A test fills the content (screens, languages, include list)
 * and the temporary tree with files, calls one collector step, then looks in three places: the
 * step's return code, the lists it left in the same content object, and the lines in the recording
 * builder. Zero means the step went through, although numbered warnings and even errors may have
 * been logged; another value is the code that stopped it. The steps are called directly, so a test
 * has to put in place beforehand whatever its step reads.
 */
#include "builder/client_content_collector.h"
#include "build_step_fixture.h"

#include "foundation/native_path.h"
#include "foundation/preferences.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"
#include "tests/foundation/test_images.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The collector is built on the builder, content and document of the base class, which are
// constructed before it. Tests can therefore go on changing these after construction and see the
// effect at the next collector call.
class ClientContentCollectorTest : public BuildStepTest {
protected:
    void SetUp() override
    {
        BuildStepTest::SetUp();
        // Set after the collector already exists, so the steps have to look the folder up when
        // they run. The script and constants tests place their files below this prog folder.
        m_document.m_strProgramFolder = P("prog");
    }

    // The list is owned through a unique_ptr, so the returned reference stays valid when further
    // lists are added and the vector reallocates. The same holds for the screens and languages
    // added below.
    CScreenListData& AddList(CScreenListVector& lists, const std::string& name)
    {
        lists.push_back(std::make_unique<CScreenListData>());
        lists.back()->m_strName = name;
        return *lists.back();
    }
    CVYXScreenBase& AddScreen(CScreenListData& list, const std::string& name, int32_t banner)
    {
        list.m_aScreens.push_back(std::make_unique<CVYXScreenBase>());
        CVYXScreenBase& screen = *list.m_aScreens.back();
        screen.m_strName = name;
        // The banner style decides which image a screen needs: the title banner image for
        // kBannerTop, the side banner image for kBannerSide. A screen added without that image
        // draws a warning as soon as images are collected.
        screen.m_nBannerStyle = banner;
        return screen;
    }
    CVYXLanguageMap& AddLanguage(const std::string& name, int32_t primary, bool isDefault,
                                 const std::string& msgFile)
    {
        auto language = std::make_unique<CVYXLanguageMap>();
        language->m_strName = name;
        language->m_nPrimary = primary;
        language->m_bDefault = isDefault ? 1 : 0;
        language->m_strMsgFile = msgFile;
        m_content.m_aProjectLanguages.push_back(std::move(language));
        return *m_content.m_aProjectLanguages.back();
    }
    // A message file of a language with the given messages.
    std::string WriteMessages(const std::string& file, const std::string& name, int primary,
                              const std::string& messages)
    {
        // Name and messages go into the XML unescaped, so callers must pass well-formed text. Each
        // message is an element named after its ID, as in <IDS_A>Alpha</IDS_A>.
        Write(file, "<VYX70Messages><Language><Name>" + name + "</Name><Primary>" +
                        std::to_string(primary) + "</Primary></Language><Messages>" + messages +
                        "</Messages></VYX70Messages>");
        return P(file);
    }

    CClientContentCollector m_collector{m_builder, m_content, m_document};
};

// ---- fonts ----

void SetFonts(CVYXScreenBase& screen, const std::vector<std::string>& faces, int32_t weight)
{
    // The faces count only with this flag set; the "Own fonts off" screen below names a face
    // without it and that face is not embedded. The list of faces must not be longer than the
    // style's font array.
    screen.m_Style.m_bCustomFonts = true;
    for (size_t i = 0; i < faces.size(); ++i) {
        screen.m_Style.m_aFonts[i].m_strFaceName = faces[i];
        screen.m_Style.m_aFonts[i].m_nWeight = weight;
    }
}

// A font is identified by face and weight together: DejaVu Sans is embedded at 400 and again at
// 700, while the second screen, which repeats it at 400, adds nothing.
TEST_F(ClientContentCollectorTest, FontsAreEmbeddedOnceInScreenOrderWithoutExcludedFaces)
{
    CPreferences preferences;
    // The blank after the comma and the lower case are deliberate: "dejavu serif" still has to
    // keep out the "DejaVu Serif" of the server screen.
    preferences.m_strExcludeFonts = "Arial, dejavu serif";
    // The document holds just a pointer, so the preferences must outlive the last collector call
    // that reads them.
    m_document.m_pPreferences = &preferences;
    CScreenListData& client = AddList(m_content.m_ClientData.m_aScreenLists, "Client Screens");
    // The headings font (the third) is embedded first.
    SetFonts(AddScreen(client, "One", kBannerTop),
             {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Sans", "DejaVu Sans"},
             400);
    SetFonts(AddScreen(client, "Same fonts", kBannerTop),
             {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans", "DejaVu Sans", "DejaVu Sans"}, 400);
    AddScreen(client, "Own fonts off", kBannerTop).m_Style.m_aFonts[0].m_strFaceName =
        "DejaVu Serif Condensed";
    // Server screens are gathered after the client's, which is why the bold font comes last in the
    // expected list.
    CScreenListData& server = AddList(m_content.m_ServerData.m_aScreenLists, "Server Screens");
    SetFonts(AddScreen(server, "Bold", kBannerTop),
             {"DejaVu Serif", "DejaVu Sans", "DejaVu Sans", "DejaVu Sans", "DejaVu Sans"}, 700);

    ASSERT_EQ(m_collector.CollectFonts(), 0);

    std::vector<std::string> collected;
    for (const auto& font : m_content.m_EmbeddedFonts.GetFonts()) {
        collected.push_back(font->m_strFaceName + "/" + std::to_string(font->m_nWeight));
        EXPECT_FALSE(font->m_FontData.empty());
    }
    // Traced through: screen One gives Mono/400 from its third font and then Sans/400, the next
    // two screens give nothing new, and Bold gives Sans/700 after its Serif is excluded.
    EXPECT_EQ(collected, (std::vector<std::string>{"DejaVu Sans Mono/400", "DejaVu Sans/400",
                                                    "DejaVu Sans/700"}));
    EXPECT_EQ(m_builder.m_aLines.front(), "Collecting fonts...");
    EXPECT_TRUE(m_builder.Numbered().empty());
}

// The cancel stays requested, so two steps called one after the other each return 1000 and log the
// error once, two errors in total. With two screens in the list, a step that reported the cancel
// per screen would log more.
TEST_F(ClientContentCollectorTest, ACancelStopsTheStepWithOneError)
{
    CScreenListData& client = AddList(m_content.m_ClientData.m_aScreenLists, "Client Screens");
    AddScreen(client, "One", kBannerTop);
    AddScreen(client, "Two", kBannerTop);
    m_builder.m_bCancel = true;

    EXPECT_EQ(m_collector.CollectFonts(), 1000);
    EXPECT_EQ(m_collector.BuildImages(P("tmp")), 1000);
    EXPECT_EQ(m_builder.Numbered(), (std::vector<std::string>{"Error 1000: Build cancelled by user",
                                                              "Error 1000: Build cancelled by user"}));
    EXPECT_EQ(m_builder.GetErrorCount(), 2);
}

// ---- images ----

TEST_F(ClientContentCollectorTest, ImagesAreCollectedCheckedAndPreparedOnce)
{
    // Only the two images that should be prepared are written; unused_side.bmp and gone.bmp stay
    // absent so that each fails at a different stage.
    Write("top.bmp", BmpBytes(40, 30, 24, 30));
    Write("body.bmp", BmpBytes(20, 10, 24, 10));
    // Leftovers of an earlier build, in the letter case the preparer writes them.
    Write("tmp/QMIMG7.JPG", "old");
    Write("tmp/qmimg8.bmp", "old");
    Write("tmp/keep.bmp", "not ours");
    CScreenListData& client = AddList(m_content.m_ClientData.m_aScreenLists, "Client Screens");
    // This one screen covers two cases: it has no title banner image, which gives warning 7000,
    // and it names a side image that its top banner style does not show.
    CVYXScreenBase& top = AddScreen(client, "Top", kBannerTop);
    top.m_Style.m_strSideBannerImage = P("unused_side.bmp"); // not shown: listed all the same
    top.m_Style.m_strBodyImage = P("body.bmp");
    top.m_Style.m_bBodyImageFill = true;
    // Here the missing file is the banner that is shown, so it is caught while collecting (error
    // 2053) and never listed. The missing side image of the first screen is not checked there and
    // fails only when it is prepared (error 2057).
    AddScreen(client, "Side", kBannerSide).m_Style.m_strSideBannerImage = P("gone.bmp");
    // Two screens, one on the client and one on the server, share this path; the expected list has
    // it once.
    AddScreen(client, "Again", kBannerTop).m_Style.m_strTitleBannerImage = P("top.bmp");
    CScreenListData& server = AddList(m_content.m_ServerData.m_aScreenLists, "Server Screens");
    AddScreen(server, "Also", kBannerTop).m_Style.m_strTitleBannerImage = P("top.bmp");

    // A missing image does not stop the step: the result is 0 even though two errors are logged.
    // The folder is passed with a trailing backslash.
    ASSERT_EQ(m_collector.BuildImages(P("tmp") + "\\"), 0);

    std::vector<std::string> listed;
    for (const auto& image : m_content.m_Images.GetImages())
        listed.push_back(image->GetSourcePath() + " " + std::to_string(image->GetKind()) + " " +
                         (image->GetPreparedPath().empty() ? "-" : "prepared"));
    // The order is that of first use: the side and body images of the first screen, then top.bmp
    // from the third. The middle number is the kind of image, and "-" marks the one that could not
    // be prepared.
    EXPECT_EQ(listed, (std::vector<std::string>{P("unused_side.bmp") + " 2 -",
                                                P("body.bmp") + " 4 prepared",
                                                P("top.bmp") + " 1 prepared"}));
    // One temporary file per prepared image. The unprepared first image has none, so the first
    // temporary file belongs to the second image.
    ASSERT_EQ(m_content.m_aTempFiles.size(), 2u);
    EXPECT_EQ(m_content.m_aTempFiles[0], m_content.m_Images.GetImages()[1]->GetPreparedPath());
    // The paths are built on a folder given with a backslash, so they are converted to native form
    // before the file system is asked.
    for (const std::string& file : m_content.m_aTempFiles)
        EXPECT_TRUE(std::filesystem::exists(ToNativePath(file))) << file;
    // Files the build did not make are never deleted, whatever their names.
    EXPECT_TRUE(Exists("tmp/QMIMG7.JPG"));
    EXPECT_TRUE(Exists("tmp/qmimg8.bmp"));
    EXPECT_TRUE(Exists("tmp/keep.bmp"));

    std::vector<std::string> numbered = m_builder.Numbered();
    // Collecting runs over the screens before preparing starts, so the warning and error 2053 come
    // ahead of error 2057. The last line is compared by its beginning only, leaving the reason
    // after the "::" open.
    ASSERT_EQ(numbered.size(), 3u);
    EXPECT_EQ(numbered[0],
              "Warning 7000: Screen \"Top\" uses top banner style but no image file specified");
    EXPECT_EQ(numbered[1], "Error 2053: Image file not found (screen: Side): " + P("gone.bmp"));
    EXPECT_EQ(numbered[2].rfind("Error 2057: Error saving converted image: " +
                                    P("unused_side.bmp") + " :: ", 0),
              0u)
        << numbered[2];
    EXPECT_TRUE(m_builder.HasLine("> Collecting images from Client Screens"));
    EXPECT_TRUE(m_builder.HasLine(">> Image: " + P("top.bmp")));
}

// A null list is an error of its own (1010) and leaves the log untouched, without even a heading
// line. That has to be checked before the second call, which does log. A warning alone leaves the
// result at 0.
TEST_F(ClientContentCollectorTest, SideBannerWithoutImageWarnsAndANullListIsRefused)
{
    CScreenList screens;
    screens.push_back(std::make_unique<CVYXScreenBase>());
    screens.back()->m_strName = "Edge";
    screens.back()->m_nBannerStyle = kBannerSide;

    EXPECT_EQ(m_collector.CollectScreenImages(nullptr, "None"), 1010);
    EXPECT_TRUE(m_builder.m_aLines.empty());
    EXPECT_EQ(m_collector.CollectScreenImages(&screens, "Mine"), 0);
    EXPECT_EQ(m_builder.Numbered(),
              (std::vector<std::string>{
                  "Warning 7001: Screen \"Edge\" uses side banner style but no image file "
                  "specified"}));
}

// ---- languages ----

TEST_F(ClientContentCollectorTest, LanguagesWithoutAUsableDefaultStopTheBuild)
{
    struct Case {
        const char* name;
        bool hasDefault;
        const char* msgFile; // below the temporary folder; "" for none
        int32_t result;
        std::string line;
    };
    // The three conditions are tested in order: a language marked as default, a message file named
    // for it, and that file being readable. The first case names a good file, so the missing flag
    // alone must cause its error.
    const std::vector<Case> cases = {
        {"no default", false, "en.xml", 2080,
         "Error 2080: There is no default language specified for the project."},
        {"no message file", true, "", 2081,
         "Error 2081: Default language \"English\" does not have a messages file specified."},
        {"unreadable message file", true, "missing.xml", 2082,
         "Error 2082: Failed to read default messages file: " + P("missing.xml") + "."},
    };
    WriteMessages("en.xml", "English", 9, "<IDS_A>Alpha</IDS_A>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own builder and content, because the numbered lines and language
        // files of one case would otherwise show up in the next.
        CRecordingBuilder builder;
        CBuildContent content;
        CClientContentCollector collector(builder, content, m_document);
        // A left-over language file must be gone even when the step fails, so the list is expected
        // to be empty after each of the errors.
        content.m_aLanguageFiles.push_back(std::make_unique<CVYXLanguageFile>()); // from before
        auto language = std::make_unique<CVYXLanguageMap>();
        language->m_strName = "English";
        language->m_bDefault = c.hasDefault;
        language->m_strMsgFile = *c.msgFile ? P(c.msgFile) : "";
        content.m_aProjectLanguages.push_back(std::move(language));

        EXPECT_EQ(collector.ProcessLanguages(P("tmp")), c.result);
        EXPECT_EQ(builder.Numbered(), std::vector<std::string>{c.line});
        EXPECT_TRUE(content.m_aLanguageFiles.empty());
    }
}

// The default language moves to the front whatever its place in the project; the others keep their
// order. German, English, French and Spanish thus become English, German, French.
TEST_F(ClientContentCollectorTest, EveryLanguageGetsItsOwnTextsOrTheDefaultOnes)
{
    const std::string en =
        WriteMessages("en.xml", "English", 9, "<IDS_A>Alpha</IDS_A><IDS_B>Beta</IDS_B>");
    const std::string de = WriteMessages("de.xml", "German", 7, "<IDS_A>Anfang</IDS_A>");
    AddLanguage("German", 7, false, de);
    AddLanguage("English", 9, true, en);
    // A missing message file is fatal for the default language only. French takes over both
    // default messages but keeps its own primary and secondary values, its right-to-left flag and
    // a default flag of 0, and no error is logged.
    CVYXLanguageMap& french = AddLanguage("French", 12, false, P("fr.xml")); // file missing
    french.m_aSecondary = {1, 2};
    french.m_bRTL = 1;
    AddLanguage("Spanish", 10, true, en); // a second default is left out

    ASSERT_EQ(m_collector.ProcessLanguages(P("tmp")), 0);

    const auto& files = m_content.m_aLanguageFiles;
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0]->m_Language.m_strName, "English");
    EXPECT_EQ(files[0]->m_Language.m_bDefault, 1);
    EXPECT_EQ(files[1]->m_Language.m_strName, "German");
    EXPECT_EQ(files[1]->m_Language.m_bDefault, 0);
    // German has only IDS_A in its file and stays that way: single missing messages are not filled
    // in from the default language.
    ASSERT_EQ(files[1]->m_aMessages.size(), 1u);
    EXPECT_EQ(files[1]->m_aMessages[0].m_strText, "Anfang");
    EXPECT_EQ(files[2]->m_Language.m_strName, "French");
    EXPECT_EQ(files[2]->m_Language.m_nPrimary, 12);
    EXPECT_EQ(files[2]->m_Language.m_aSecondary, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(files[2]->m_Language.m_bRTL, 1);
    EXPECT_EQ(files[2]->m_Language.m_bDefault, 0);
    ASSERT_EQ(files[2]->m_aMessages.size(), 2u);
    EXPECT_EQ(files[2]->m_aMessages[1].m_strID, "IDS_B");
    EXPECT_EQ(files[2]->m_aMessages[1].m_strText, "Beta");
    EXPECT_EQ(m_builder.m_aLines,
              (std::vector<std::string>{"Processing language modules...",
                                        "> Default language added: English (" + en + ")",
                                        "> Language added: German (" + de + ")",
                                        "> Language added: French (Using default language strings)"}));
}

// ---- global scripts and constants ----

TEST_F(ClientContentCollectorTest, GlobalScriptsAreLoadedByNameOrFromTheScriptsFolder)
{
    Write("own.lua", "own()\r\n");
    Write("prog/Includes/Scripts/lib.lua", "lib()\r\n");
    auto add = [this](const std::string& name) {
        auto entry = std::make_unique<CGlobalIncludeLuaFile>();
        entry->m_strFilename = name;
        m_content.m_IncludeList.GetFiles().push_back(std::move(entry));
    };
    // The first entry is a full path, the second a bare name found in Includes/Scripts below the
    // program folder, and the third exists in neither place.
    add(P("own.lua"));
    add("lib.lua");
    add("absent.lua");
    // The same file as the first entry, so it could be loaded; if its script stays empty, the
    // failure before it ended the step.
    add(P("own.lua"));

    EXPECT_EQ(m_collector.IncludeGlobalScripts(), 1022);

    const auto& files = m_content.m_IncludeList.GetFiles();
    EXPECT_EQ(files[0]->m_strScript, "own()\r\n");
    EXPECT_EQ(files[1]->m_strScript, "lib()\r\n");
    // The entry keeps the name it was given and does not take on the path where the script was
    // found.
    EXPECT_EQ(files[1]->m_strFilename, "lib.lua");
    EXPECT_TRUE(files[3]->m_strScript.empty()); // not reached
    EXPECT_EQ(m_builder.m_aLines,
              (std::vector<std::string>{"Including global script files...",
                                        "> Script file included: " + P("own.lua"),
                                        "> Script file included: lib.lua",
                                        "Error 1022: Failed to load global include file: absent.lua (No such file or directory)"}));
}

// The constants file is required and the control IDs file is optional: without the first the step
// fails with 1023, while a missing or malformed second file is passed over without a log line.
TEST_F(ClientContentCollectorTest, ConstantsComeFirstFromBothConstantsFiles)
{
    struct Case {
        const char* name;
        const char* constants;  // null: no file
        const char* controlIds; // null: no file
        int32_t result;
        const char* script;
    };
    // Entries lacking a name or a value are skipped, so two of these four remain. Values are
    // copied as written, quotes included: B with "two" becomes the line B="two"; ending in a
    // carriage return and line feed.
    const char* constants = "<Constants><Constant><Name>A</Name><Value>1</Value></Constant>"
                            "<Constant><Name>NO_VALUE</Name></Constant>"
                            "<Constant><Value>7</Value></Constant>"
                            "<Constant><Name>B</Name><Value>\"two\"</Value></Constant></Constants>";
    const char* ids = "<Constants><Constant><Name>ID_X</Name><Value>100</Value></Constant>"
                      "</Constants>";
    const std::vector<Case> cases = {
        {"both files", constants, ids, 0, "A=1;\r\nB=\"two\";\r\nID_X=100;\r\n"},
        {"no control ids", constants, nullptr, 0, "A=1;\r\nB=\"two\";\r\n"},
        {"malformed control ids", constants, "<Other/>", 0, "A=1;\r\nB=\"two\";\r\n"},
        {"no constants", nullptr, ids, 1023, nullptr},
        {"constants of another root", "<Other><Constant/></Other>", ids, 1023, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files of the case before, which would otherwise stand in for those that a
        // case leaves out on purpose.
        std::filesystem::remove_all(m_root / "prog");
        if (c.constants)
            Write("prog/Data/_constants.xml", c.constants);
        if (c.controlIds)
            Write("prog/Data/_ctrl_IDs.xml", c.controlIds);
        CRecordingBuilder builder;
        CBuildContent content;
        // An entry that is there beforehand shows where the constants go: they are inserted ahead
        // of it, so the scripts that follow can use them. On failure it must still be the sole
        // entry.
        content.m_IncludeList.GetFiles().push_back(std::make_unique<CGlobalIncludeLuaFile>());
        content.m_IncludeList.GetFiles().back()->m_strFilename = "first.lua";
        CClientContentCollector collector(builder, content, m_document);

        ASSERT_EQ(collector.IncludeConstants(), c.result);

        const auto& files = content.m_IncludeList.GetFiles();
        if (c.result != 0) {
            // A file with the wrong root element gives the same message as a file that is not
            // there.
            EXPECT_EQ(builder.Numbered(),
                      std::vector<std::string>{"Error 1023: Could not locate constants file: " +
                                               P("prog/Data/_constants.xml")});
            ASSERT_EQ(files.size(), 1u);
            continue;
        }
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0]->m_strFilename, "Constant Definitions");
        EXPECT_EQ(files[0]->m_strScript, c.script);
        EXPECT_EQ(files[1]->m_strFilename, "first.lua");
        EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"Including constants for build..."});
    }
}

} // namespace

// Banners made in other programs, as Photoshop files, Windows and enhanced metafiles and Photo CD
// images, go into the client as pictures it reads; a damaged enhanced metafile gets the image
// error.
TEST_F(ClientContentCollectorTest, PhotoshopMetafileAndPhotoCdBannersArePreparedForTheClient)
{
    Write("banner.psd", PsdBytes(3, 2, 3, std::vector<uint8_t>(18, 0x80)));
    Write("banner.wmf", WmfBytes());
    Write("photo.pcd", PhotoCdBytes());
    Write("banner.emf", EmfBytes());
    // Cut to its first 88 bytes, so that the file is found but its picture cannot be loaded.
    Write("damaged.emf", EmfBytes().substr(0, 88));
    CScreenListData& client = AddList(m_content.m_ClientData.m_aScreenLists, "Client Screens");
    for (const char* name : {"banner.psd", "banner.wmf", "photo.pcd", "banner.emf"})
        AddScreen(client, name, kBannerTop).m_Style.m_strTitleBannerImage = P(name);
    // The build's own folder: without it the copies would go to the system's temporary folder.
    std::filesystem::create_directories(P("tmp"));

    ASSERT_EQ(m_collector.BuildImages(P("tmp") + "\\"), 0);
    const auto& images = m_content.m_Images.GetImages();
    // Must hold before the loop, which uses the image index to look up one of the four expected
    // sizes.
    ASSERT_EQ(images.size(), 4u);
    const std::pair<uint32_t, uint32_t> sizes[] = {{3, 2}, {72, 36}, {497, 362}, {72, 36}};
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i]->GetSourcePath());
        CRasterImage prepared;
        // Shows that the copies went to the folder passed in and not to some other temporary
        // folder.
        EXPECT_EQ(std::filesystem::path(ToNativePath(images[i]->GetPreparedPath())).parent_path().string(), P("tmp"));
        ASSERT_EQ(prepared.LoadFile(images[i]->GetPreparedPath()), kImageOk);
        EXPECT_EQ(prepared.GetFormat(), kFormatBmp);
        EXPECT_EQ(prepared.GetWidth(), sizes[i].first);
        EXPECT_EQ(prepared.GetHeight(), sizes[i].second);
    }
    EXPECT_TRUE(m_builder.Numbered().empty());

    // The second run passes over the four good screens again too, so the single numbered line also
    // shows that collecting them twice raises no error. The clean log has to be checked before
    // this screen is added.
    AddScreen(client, "Damaged", kBannerTop).m_Style.m_strTitleBannerImage = P("damaged.emf");
    m_collector.BuildImages(P("tmp") + "\\");
    const std::vector<std::string> numbered = m_builder.Numbered();
    ASSERT_EQ(numbered.size(), 1u);
    EXPECT_EQ(numbered[0], "Error 2057: Error saving converted image: " + P("damaged.emf") +
                               " :: Failed to load image: the picture's data is corrupt or truncated.");
}
