#include "project/screen_lists_ahead.h"

#include "project/client_data.h"
#include "project/rv_doc_serializer.h"
#include "project/server_file_data.h"
#include "tests/support/test_paths.h"

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

CXmlDocument EveryScreenKind()
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.LoadFile(TestDataDir() + "/every_screen_kind.rv2"));
    return doc;
}

// The same with its first screen of a kind no program knows, which its reader leaves out.
CXmlDocument WithAScreenLeftOut()
{
    std::string text = EveryScreenKind().GetDocumentText();
    text.replace(text.find("<Type>100</Type>"), 16, "<Type>999</Type>");
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(text));
    return doc;
}

// Stands the cursor on the record's screen-list element, as the record's reader does.
void StandOnLists(CXmlDocument& doc, const char* record)
{
    doc.SetPosition(0, 0, 0);
    ASSERT_TRUE(doc.FindElement(CRVDocSerializer::kRootElement));
    ASSERT_TRUE(doc.FindFirstChildElement(record));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindFirstChildElement(CClientData::kScreenListsElement));
}

// The lists as the file holds them once written again: what a reader made of them.
std::string Written(const CScreenListVector& lists)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText("<Out/>"));
    EXPECT_TRUE(doc.FindElement("Out"));
    EXPECT_TRUE(XMLWriteScreenLists(doc, &lists, "Lists"));
    return doc.GetDocumentText();
}

using Position = std::tuple<int, int, int>;

Position PositionOf(const CXmlDocument& doc)
{
    int parent = 0, current = 0, child = 0;
    doc.GetPosition(parent, current, child);
    return {parent, current, child};
}

// The lists as a reader of its own reads them, and where it leaves its cursor.
std::string ReadByItself(CXmlDocument doc, const char* record, std::vector<std::string>& problems, Position& end)
{
    StandOnLists(doc, record);
    CScreenListVector lists;
    EXPECT_TRUE(XMLReadScreenLists(doc, &lists, CClientData::kScreenListsElement, &problems));
    end = PositionOf(doc);
    return Written(lists);
}

} // namespace

// The reader takes the client's and the server's lists read ahead: the screens it would have read,
// the same problems after those it had, and its cursor where its own read would leave it.
TEST(ScreenListsAhead, TheReaderTakesTheListsItWouldHaveRead)
{
    const struct {
        CXmlDocument doc;
        size_t clientProblems; // with the one before
    } cases[] = {{EveryScreenKind(), 1}, {WithAScreenLeftOut(), 2}};
    for (const auto& c : cases) {
        const CXmlDocument& doc = c.doc;
        std::unique_ptr<CXmlPreloadResult> ahead;
        std::thread([&] { ahead = CScreenListsAhead::Read(doc); }).join();
        ASSERT_NE(ahead, nullptr);
        auto* pAhead = dynamic_cast<CScreenListsAhead*>(ahead.get());
        ASSERT_NE(pAhead, nullptr);
        for (const char* record : {CClientData::kElement, CServerFileData::kElement}) {
            CXmlDocument reader(doc);
            StandOnLists(reader, record);
            CScreenListVector lists;
            std::vector<std::string> problems{"earlier"};
            ASSERT_TRUE(XMLReadScreenLists(reader, &lists, CClientData::kScreenListsElement, &problems, {.pAhead = pAhead}));
            CScreenListVector none;
            EXPECT_FALSE(pAhead->Take(reader, none, nullptr)) << record << ": not taken by the reader";

            std::vector<std::string> alone{"earlier"};
            Position end;
            EXPECT_EQ(Written(lists), ReadByItself(doc, record, alone, end)) << record;
            EXPECT_EQ(problems, alone) << record;
            EXPECT_EQ(problems.size(), record == CClientData::kElement ? c.clientProblems : 1u) << record;
            EXPECT_EQ(PositionOf(reader), end) << record;
        }
    }
}

// Lists read ahead go to a reader of the same parsed document standing on the element they came
// from, once; every other reader reads for itself.
TEST(ScreenListsAhead, OnlyAReaderOfTheSameDocumentAndElementTakesThemOnce)
{
    const CXmlDocument doc = EveryScreenKind();
    std::unique_ptr<CXmlPreloadResult> ahead = CScreenListsAhead::Read(doc);
    auto* pAhead = dynamic_cast<CScreenListsAhead*>(ahead.get());
    ASSERT_NE(pAhead, nullptr);
    CScreenListVector lists;

    CXmlDocument sameText = EveryScreenKind(); // parsed again: another document with the same text
    StandOnLists(sameText, CClientData::kElement);
    CXmlDocument otherElement(doc);
    StandOnLists(otherElement, CClientData::kElement);
    otherElement.SetChildPosition(otherElement.GetChildPosition() - 1);
    CXmlDocument reader(doc);
    StandOnLists(reader, CClientData::kElement);

    // A reader not handed them reads for itself and leaves them.
    CXmlDocument notHanded(reader);
    CScreenListVector own;
    ASSERT_TRUE(XMLReadScreenLists(notHanded, &own, CClientData::kScreenListsElement));
    EXPECT_FALSE(own.empty());
    EXPECT_FALSE(pAhead->Take(sameText, lists, nullptr));
    EXPECT_FALSE(pAhead->Take(otherElement, lists, nullptr));
    EXPECT_TRUE(lists.empty());
    EXPECT_TRUE(pAhead->Take(reader, lists, nullptr));
    EXPECT_FALSE(lists.empty());
    CScreenListVector again;
    EXPECT_FALSE(pAhead->Take(reader, again, nullptr));
}
