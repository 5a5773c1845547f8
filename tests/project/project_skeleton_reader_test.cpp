// A build opens a project by reading its screens one at a time from the file; what it reads, and
// how a bad file fails, must be what the ordinary whole-file open gives.
#include "tests/support/test_paths.h"
#include "design_doc_fixture.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "project/project_skeleton_reader.h"
#include "project/screen_piece_source.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// text with the first what after the first after replaced by with; the test fails when either is
// missing.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with,
                         const std::string& after = {})
{
    // An empty after is found at 0, so by default the search covers the whole text. When after is
    // missing, npos is passed on as at, so one expectation reports both kinds of miss.
    const size_t from = text.find(after);
    const size_t at = from == std::string::npos ? from : text.find(what, from);
    EXPECT_NE(at, std::string::npos) << what;
    // std::string::replace throws when the position lies beyond the text, so after a miss the text
    // goes back unchanged and the expectation above is what fails the test.
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

std::string ReadWhole(const std::string& path)
{
    // Binary mode keeps CR LF pairs and zero bytes as they are in the file. A file that cannot be
    // opened gives an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Pinned()
{
    return ReadWhole(TestDataDir() + "/every_screen_kind.rv2");
}

} // namespace

class ProjectSkeletonReaderTest : public DesignDocTest {
protected:
    // What one open left behind, in a form that can be compared with that of another open. After a
    // failed open saved and binary stay empty, so only the result and the messages count.
    struct Opened {
        bool bOpened = false;
        std::vector<std::string> shown; // caption and text of each message
        std::string saved;              // the project saved again, when it opened
        std::string binary;             // its binary form, as a build copies it
    };

    Opened Open(const std::string& name, bool bBuildMode)
    {
        MakeDocument();
        m_host.m_bBuildMode = bBuildMode;
        Opened opened;
        opened.bOpened = m_doc->OnOpenDocument(P(name));
        // Build mode covers the open alone. Both opens are saved and serialized in the ordinary
        // mode, so a difference between the results comes from the reading and not from the
        // writing.
        m_host.m_bBuildMode = false;
        for (const CRecordingNotifier::Message& message : m_notifier.m_shownMessages)
            opened.shown.push_back(message.caption + ": " + message.text);
        // A failed open leaves a new project, whose keys are drawn at random.
        if (!opened.bOpened)
            return opened;
        if (m_doc->SaveProject(P("saved.rv2"), false))
            opened.saved = Read("saved.rv2");
        // An archive made over a std::string stores into it, so Serialize writes the records here
        // instead of reading them.
        CArchive ar(opened.binary);
        m_doc->Serialize(ar);
        return opened;
    }

    // Reads the file with the given block size; the skeleton, or "refused".
    std::string Skeleton(const std::string& name, size_t nBlockSize)
    {
        CScreenPieceSource source(P(name));
        CProjectSkeletonReader reader(nBlockSize);
        if (!reader.Read(source))
            return "refused";
        // With the piece count appended, one string comparison covers both the skeleton's text and
        // the number of screens cut out of it.
        return reader.GetSkeleton() + " pieces " + std::to_string(source.GetPieceCount());
    }
};

TEST_F(ProjectSkeletonReaderTest, ABuildOpensEveryFileAsTheOrdinaryOpenDoes)
{
    const std::string base = Pinned();
    ASSERT_FALSE(base.empty());
    // The 9 is the length of "</Screen>", so the cut includes the end tag. Subtracting the start
    // turns the end offset into the length that substr takes.
    const std::string firstScreen = base.substr(base.find("<Screen>"),
                                                base.find("</Screen>") + 9 - base.find("<Screen>"));
    // A case gives no expected result, because the ordinary open of the same content supplies it.
    // The bookmark counts are taken from the file's size, once within it and once beyond it. The
    // NUL case passes the length 7, one zero byte and the six of "<Type>", since a plain literal
    // would end at the zero.
    struct Case {
        std::string name;
        std::string content;
    } cases[] = {
        {"as saved", base},
        {"the shipped sample",
         ReadWhole(TestSourceDir() + "/data/Samples/Sample Product/Sample Product.rv2")},
        {"a screen without a type", ReplaceFirst(base, "<Type>100</Type>", "")},
        {"a screen of no kind", ReplaceFirst(base, "<Type>100</Type>", "<Type>101</Type>")},
        {"an empty screen element", ReplaceFirst(base, "<RV20Screens>", "<RV20Screens><Screen/>")},
        {"a second screens element in a list",
         ReplaceFirst(base, "</RV20Screens>", "</RV20Screens><RV20Screens>" + firstScreen +
                                                  "</RV20Screens>")},
        {"a screen element elsewhere",
         ReplaceFirst(base, "<ScreenDataLists>", "<ScreenDataLists>" + firstScreen)},
        {"a screen tag with attributes",
         ReplaceFirst(base, "<Screen>", "<Screen BuildPiece=\"3\">")},
        {"a placeholder in the file",
         ReplaceFirst(base, "<Screen>", "<Screen BuildPiece=\"0\"/><Screen>")},
        {"a bookmark count beyond its screen's text",
         ReplaceFirst(base, "<BookMarks count=\"0\">",
                      "<BookMarks count=\"" + std::to_string(base.size() / 2) + "\">", "<Screen>")},
        {"a bookmark count beyond the file",
         ReplaceFirst(base, "<BookMarks count=\"0\">",
                      "<BookMarks count=\"" + std::to_string(base.size() * 2) + "\">", "<Screen>")},
        {"text after the root", base + "<Trailing>"},
        {"a declaration", "<?xml version=\"1.0\"?>\r\n" + base},
        {"a comment in a screen", ReplaceFirst(base, "<Type>", "<!-- <Screen> --><Type>")},
        {"an end tag with a blank", ReplaceFirst(base, "</Screen>", "</Screen >")},
        {"a mismatched end tag in a screen",
         ReplaceFirst(base, "</BannerStyle>", "</BannerStyles>")},
        {"a NUL byte in a screen", ReplaceFirst(base, "<Type>", std::string("\0<Type>", 7))},
        {"cut short in a screen",
         base.substr(0, base.find("</Screen>", base.find("</Screen>") + 1))},
        {"cut short after the screens", base.substr(0, base.find("<ProjectData>"))},
        {"a mismatched end tag outside the screens",
         ReplaceFirst(base, "</ProjectData>", "</ProjectDatum>")},
        {"no root end tag", base.substr(0, base.rfind("</DocumentData>"))},
        {"not XML", "this is not XML"},
        {"another root", "<Project><ProductID>x</ProductID></Project>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("case.rv2", c.content);
        const Opened ordinary = Open("case.rv2", false);
        const Opened build = Open("case.rv2", true);
        EXPECT_EQ(build.bOpened, ordinary.bOpened);
        EXPECT_EQ(build.shown, ordinary.shown);
        // A plain comparison inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print
        // both projects in full.
        EXPECT_TRUE(build.saved == ordinary.saved) << "the records read differ";
        EXPECT_TRUE(build.binary == ordinary.binary) << "the records' binary forms differ";
    }
}

// The text of the screens never reaches the skeleton, wherever the blocks end.
TEST_F(ProjectSkeletonReaderTest, ScreensAreCutOutWhereverTheBlocksEnd)
{
    // The name holds a blank and a two-byte UTF-8 letter, so the path handling is exercised too.
    // The blank also ends the escape \xA9, which would otherwise swallow the hex digit c of
    // "copy".
    const std::string name = "pinned \xC3\xA9 copy.rv2";
    Write(name, Pinned());
    const std::string whole = Skeleton(name, CProjectSkeletonReader::kBlockSize);
    ASSERT_NE(whole, "refused");
    // 14 client screens, then the server's.
    EXPECT_NE(whole.find("<RV20Screens>\r\n<Screen BuildPiece=\"14\"/>\r\n</RV20Screens>"),
              std::string::npos);
    // Placeholders are numbered from 0 across the whole file: the 14 client screens take 0 to 13,
    // the server's takes 14, and the count is therefore 15.
    EXPECT_TRUE(whole.ends_with("</DocumentData> pieces 15"));
    // This name hides the file's name inside the loop only; the calls after it use the file's name
    // again.
    for (const char* name : {"Kind 1", "Finish"})
        EXPECT_EQ(whole.find(name), std::string::npos) << name;
    EXPECT_LT(whole.size() * 4, Pinned().size());
    // With blocks of 1 byte every tag is split at each of its characters, while 2, 7 and 4096 put
    // the block ends elsewhere. The skeleton must come out the same to the byte.
    for (size_t nBlock : {1, 2, 7, 4096})
        EXPECT_EQ(Skeleton(name, nBlock), whole) << nBlock;
}

TEST_F(ProjectSkeletonReaderTest, PiecesOfAFileChangedSinceItWasReadFail)
{
    const std::string base = Pinned();
    Write("changed.rv2", base);
    CScreenPieceSource source(P("changed.rv2"));
    CProjectSkeletonReader reader;
    // The source has to be read before any piece is opened, because the placeholders that Open is
    // given come from this pass.
    ASSERT_TRUE(reader.Read(source));
    CXmlDocument skeleton;
    ASSERT_TRUE(skeleton.SetDocumentText(reader.GetSkeleton()));
    ASSERT_TRUE(
        skeleton.FindElement("DocumentData/ClientData/ScreenDataLists/ScreenList/RV20Screens"));
    // Open and IsPlaceholder look at the document's current child, so the position must stand on a
    // placeholder before either is called.
    ASSERT_TRUE(skeleton.FindChildElement("Screen"));
    ASSERT_TRUE(source.IsPlaceholder(skeleton));
    CXmlDocument piece;
    ASSERT_TRUE(source.Open(skeleton, piece));
    EXPECT_EQ(piece.GetChildElementName(), "Screen");
    // Checked before the file changes, so that the failure seen below can only stem from the
    // rewriting.
    EXPECT_FALSE(source.HasFailed());

    // Rewritten in place, shorter: the screens are no longer where they were.
    std::ofstream(P("changed.rv2"), std::ios::binary | std::ios::trunc) << base.substr(0, 100);
    // The temporary stream is closed at the end of its statement, so the file already holds just
    // 100 bytes. The placeholder is the one that opened without trouble a moment ago.
    EXPECT_FALSE(source.Open(skeleton, piece));
    EXPECT_TRUE(source.HasFailed());
}

// Each screen comes as the file holds it, however many the file holds and however long one is,
// whether asked for once or twice in a row.
TEST_F(ProjectSkeletonReaderTest, EveryPieceHoldsTheScreenTheFileHolds)
{
    const std::string base = Pinned();
    // The 13 is the length of "<RV20Screens>", so the cut starts right behind the start tag.
    const size_t listStart = base.find("<RV20Screens>") + 13;
    const std::string screens = base.substr(listStart, base.find("</RV20Screens>") - listStart);
    std::string many;
    while (many.size() < 3 * 1024 * 1024)
        many += screens;
    // The inner call appends the copies to the first screen list. The outer one puts 1.5 MiB of
    // text before the first "</Name>" that follows the first "</Screen>", so a single element is
    // that long.
    const std::string content =
        ReplaceFirst(ReplaceFirst(base, "</RV20Screens>", many + "</RV20Screens>"), "</Name>",
                     std::string(1536 * 1024, 'x') + "</Name>", "</Screen>");
    Write("many.rv2", content);
    for (const int asks : {1, 2}) {
        SCOPED_TRACE(asks);
        CScreenPieceSource source(P("many.rv2"));
        CProjectSkeletonReader reader;
        ASSERT_TRUE(reader.Read(source));
        CXmlDocument skeleton;
        ASSERT_TRUE(skeleton.SetDocumentText(reader.GetSkeleton()));
        ASSERT_TRUE(
            skeleton.FindElement("DocumentData/ClientData/ScreenDataLists/ScreenList/RV20Screens"));
        size_t expectedStart = 0;
        size_t count = 0;
        while (skeleton.FindChildElement("Screen")) {
            // The expected text is found by plain searching, independent of the reader. Each
            // search starts where the last screen ended, so the pieces must also come in file
            // order.
            expectedStart = content.find("<Screen>", expectedStart);
            const size_t expectedEnd = content.find("</Screen>", expectedStart) + 9;
            const std::string expected = content.substr(expectedStart, expectedEnd - expectedStart);
            expectedStart = expectedEnd;
            for (int i = 0; i < asks; ++i) {
                CXmlDocument piece;
                ASSERT_TRUE(source.Open(skeleton, piece)) << count;
                ASSERT_EQ(piece.GetChildMarkupView(), expected) << count;
            }
            ++count;
        }
        // The text in many is a whole number of copies, so the quotient is that number. Without
        // this check a skeleton holding no placeholders would pass, as the loop would never run.
        EXPECT_GT(count, many.size() / screens.size());
        EXPECT_FALSE(source.HasFailed());
    }
}

// A build undoes nothing: its open keeps no snapshot of the project beside the records.
TEST_F(ProjectSkeletonReaderTest, OnlyTheOrdinaryOpenKeepsAnUndoSnapshot)
{
    Write("pinned.rv2", Pinned());
    for (bool bBuildMode : {false, true}) {
        MakeDocument();
        m_host.m_bBuildMode = bBuildMode;
        ASSERT_TRUE(m_doc->OnOpenDocument(P("pinned.rv2")));
        // The ordinary open leaves exactly one undo step, the build open none, and neither leaves
        // anything to redo.
        EXPECT_EQ(m_doc->GetUndoCount(), bBuildMode ? 0u : 1u);
        EXPECT_EQ(m_doc->GetRedoCount(), 0u);
    }
    m_host.m_bBuildMode = false;
}
