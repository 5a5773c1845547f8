#include "project/screen_piece_sink.h"

#include "../foundation/temp_tree.h"
#include "foundation/unique_fd.h"
#include "project/screen_list_values.h"
#include "record_test_helpers.h"
#include "screen_list_test_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class ScreenPieceSinkTest : public TempTree {
protected:
    ScreenPieceSinkTest() { RegisterScreenModelKinds(); }

    // A record holding two screen lists around another element, as a project's screen lists
    // stand: the second list empty, the first with a screen of each of two kinds.
    static void WriteLists(CXmlDocument& doc, const CScreenListData& list, CScreenPieceSink* pSink = nullptr)
    {
        CScreenList empty;
        XMLWriteObList(doc, &list.m_aScreens, "RV20Screens", {.pSink = pSink});
        doc.AddElement("Between", "a < b", false, true);
        XMLWriteObList(doc, &empty, "RV20Screens", {.pSink = pSink});
    }

    // The text of a record written whole, in memory.
    static std::string WrittenWhole(const CScreenListData& list)
    {
        CXmlDocument doc = RecordDoc();
        WriteLists(doc, list);
        return doc.GetDocumentText();
    }

};

} // namespace

TEST_F(ScreenPieceSinkTest, TheFileHoldsTheTextOfTheDocumentWrittenWhole)
{
    const std::unique_ptr<CScreenListData> list = TwoKindScreenList();
    const std::string whole = WrittenWhole(*list);
    {
        CUniqueFd fd(::open(P("piece.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        CXmlDocument doc = RecordDoc();
        CScreenPieceSink sink(fd.Get(), doc);
        WriteLists(doc, *list, &sink);
        EXPECT_EQ(doc.GetDocumentText().find("<Type>"), std::string::npos);
        ASSERT_TRUE(sink.Finish());
    }
    EXPECT_EQ(Read("piece.xml"), whole);
    EXPECT_NE(whole.find("<Name>Finish</Name>"), std::string::npos);
}

// What was written before a placeholder cannot be taken back: a document changed there fails the
// sink rather than giving a file that differs from it.
TEST_F(ScreenPieceSinkTest, AnEditBeforeWhatWasWrittenFailsTheSink)
{
    const std::unique_ptr<CScreenListData> list = TwoKindScreenList();
    CUniqueFd fd(::open(P("piece.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    CXmlDocument doc = RecordDoc();
    CScreenPieceSink sink(fd.Get(), doc);
    WriteLists(doc, *list, &sink);
    ASSERT_TRUE(doc.SetAttribute(1, "late", "x")); // on the root's start tag
    EXPECT_FALSE(sink.Finish());
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(ScreenPieceSinkTest, AFileThatTakesNothingFailsTheSinkWithItsError)
{
    const std::unique_ptr<CScreenListData> list = TwoKindScreenList();
    CUniqueFd fd(::open("/dev/full", O_WRONLY));
    ASSERT_GE(fd.Get(), 0);
    CXmlDocument doc = RecordDoc();
    CScreenPieceSink sink(fd.Get(), doc);
    WriteLists(doc, *list, &sink);
    EXPECT_FALSE(sink.Finish());
    EXPECT_EQ(errno, ENOSPC);
}

// A large project is synced in the background as it is written; a sync that fails there fails
// the sink with its error even though every write went through. A pipe takes the writes but
// cannot be synced.
TEST_F(ScreenPieceSinkTest, ABackgroundSyncThatFailsFailsTheSink)
{
    CScreenListData list;
    list.m_aScreens.push_back(NamedScreen<CVYXScreenStaticText>("Screen"));
    const size_t nScreens = 3 * 1024 * 1024 / WrittenWhole(list).size() + 1;
    while (list.m_aScreens.size() < nScreens)
        list.m_aScreens.push_back(NamedScreen<CVYXScreenStaticText>("Screen"));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    CUniqueFd readEnd(ends[0]);
    CUniqueFd writeEnd(ends[1]);
    std::string received;
    std::thread reader([&] {
        char buffer[65536];
        for (ssize_t n; (n = ReadRetrying(readEnd.Get(), buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<size_t>(n));
    });
    bool bFinished = true;
    int nError = 0;
    {
        CXmlDocument doc = RecordDoc();
        CScreenPieceSink sink(writeEnd.Get(), doc);
        WriteLists(doc, list, &sink);
        bFinished = sink.Finish();
        nError = errno;
    }
    writeEnd.Close();
    reader.join();
    EXPECT_FALSE(bFinished);
    EXPECT_EQ(nError, EINVAL);
    EXPECT_EQ(received, WrittenWhole(list));
}
