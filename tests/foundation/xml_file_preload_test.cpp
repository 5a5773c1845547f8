#include "foundation/xml_file_preload.h"

#include "tests/support/scratch_folder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// A document large enough that its text comes from the kept storage of large texts.
std::string LargeDocument()
{
    std::string text = "<Root>\n";
    for (int i = 0; text.size() < 3u << 20; ++i)
        text += "<Item n=\"" + std::to_string(i) + "\">text &amp; more</Item>\n";
    return text + "</Root>\n";
}

// What a load of the file by itself makes of it.
std::string LoadedText(const std::string& path)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.LoadFile(path));
    return doc.GetDocumentText();
}

} // namespace

TEST(XmlFilePreload, ALoadOfTheSameFileTakesTheParsedDocumentOnce)
{
    CScratchFolder folder("xml_preload");
    const std::string path = folder.Write("a b é/Project.rv2", LargeDocument());
    const std::string other = folder.Write("other.xml", "<Other/>");
    CXmlFilePreload preload(path);

    CXmlDocument doc;
    EXPECT_FALSE(CXmlFilePreload::Take(other, doc)); // another file: the preload waits for its own
    EXPECT_FALSE(CXmlFilePreload::Take(folder.PathOf("missing.xml"), doc));
    // The same file by another name is the same file.
    ASSERT_TRUE(CXmlFilePreload::Take(folder.PathOf("a b é/../a b é/Project.rv2"), doc));
    EXPECT_EQ(doc.GetDocumentText(), LoadedText(path));
    ASSERT_TRUE(doc.FindElement("Root"));
    ASSERT_TRUE(doc.FindChildElement("Item"));
    EXPECT_EQ(doc.GetChildAttribute("n"), "0");

    CXmlDocument again;
    EXPECT_FALSE(CXmlFilePreload::Take(path, again)); // spent
}

TEST(XmlFilePreload, NothingIsTakenFromAChangedBadOrDroppedPreload)
{
    CScratchFolder folder("xml_preload");
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Kept/>"));

    const std::string changed = folder.Write("changed.xml", LargeDocument());
    {
        CXmlFilePreload preload(changed);
        // Rewritten in place, the same file: whether it was read before or after, it changed.
        std::ofstream(changed, std::ios::binary | std::ios::trunc) << "<Changed/>";
        EXPECT_FALSE(CXmlFilePreload::Take(changed, doc));
    }
    const std::string bad = folder.Write("bad.xml", "<Open>");
    {
        CXmlFilePreload preload(bad);
        EXPECT_FALSE(CXmlFilePreload::Take(bad, doc));
    }
    const std::string dropped = folder.Write("dropped.xml", "<Dropped/>");
    { CXmlFilePreload preload(dropped); }
    EXPECT_FALSE(CXmlFilePreload::Take(dropped, doc));
    {
        CXmlFilePreload preload(folder.PathOf("missing.xml"));
        CXmlFilePreload folderPreload(folder.Path().string());
        EXPECT_FALSE(CXmlFilePreload::Take(folder.PathOf("missing.xml"), doc));
        EXPECT_FALSE(CXmlFilePreload::Take(folder.Path().string(), doc));
    }
    // The caller's document is left as it was by every refusal.
    EXPECT_EQ(doc.GetDocumentText(), "<Kept/>");
}

// A start that began reading the project early asks whether a preload is active, so that no
// second reading of the file starts beside it.
TEST(XmlFilePreload, IsActiveFromItsStartToItsEndForAFileOnly)
{
    CScratchFolder folder("xml_preload");
    const std::string path = folder.Write("Project.rv2", "<Project/>");
    EXPECT_FALSE(CXmlFilePreload::IsActive());
    {
        CXmlFilePreload missing(folder.PathOf("missing.xml"));
        EXPECT_FALSE(CXmlFilePreload::IsActive());
        CXmlFilePreload preload(path);
        EXPECT_TRUE(CXmlFilePreload::IsActive());
        CXmlDocument doc;
        ASSERT_TRUE(CXmlFilePreload::Take(path, doc));
        EXPECT_TRUE(CXmlFilePreload::IsActive()); // spent, and active until it goes
    }
    EXPECT_FALSE(CXmlFilePreload::IsActive());
}

namespace {

// What a follow-up saw: the root's name and the thread it ran on.
class CSeen final : public CXmlPreloadResult {
public:
    CSeen(std::string root, std::thread::id thread) : m_strRoot(std::move(root)), m_Thread(thread) {}
    std::string m_strRoot;
    std::thread::id m_Thread;
};

std::unique_ptr<CXmlPreloadResult> SeeRoot(const CXmlDocument& doc)
{
    CXmlDocument cursor(doc);
    if (!cursor.FindElement())
        return nullptr;
    return std::make_unique<CSeen>(cursor.GetNodeName(), std::this_thread::get_id());
}

} // namespace

TEST(XmlFilePreload, AFollowUpRunsOnTheReadingThreadAndItsResultGoesWithTheDocument)
{
    CScratchFolder folder("xml_preload");
    const std::string path = folder.Write("project.rv2", LargeDocument());
    CXmlFilePreload preload(path, &SeeRoot);
    CXmlDocument doc;
    std::unique_ptr<CXmlPreloadResult> result;
    ASSERT_TRUE(CXmlFilePreload::Take(path, doc, &result));
    const auto* seen = dynamic_cast<const CSeen*>(result.get());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->m_strRoot, "Root");
    EXPECT_NE(seen->m_Thread, std::this_thread::get_id());
    // The follow-up's walk left the taker's cursor where a fresh load leaves it.
    CXmlDocument fresh;
    ASSERT_TRUE(fresh.LoadFile(path));
    int parent = 0, current = 0, child = 0, freshParent = 0, freshCurrent = 0, freshChild = 0;
    doc.GetPosition(parent, current, child);
    fresh.GetPosition(freshParent, freshCurrent, freshChild);
    EXPECT_EQ(std::tie(parent, current, child), std::tie(freshParent, freshCurrent, freshChild));
}

TEST(XmlFilePreload, AFollowUpThatFailsOrComesWithARefusedDocumentHandsNothingOver)
{
    CScratchFolder folder("xml_preload");
    const std::string good = folder.Write("good.xml", "<Good/>");
    const std::string bad = folder.Write("bad.xml", "<Open>");
    std::atomic<int> calls{0};
    auto counted = [&calls](const CXmlDocument& doc) {
        ++calls;
        return SeeRoot(doc);
    };
    CXmlDocument doc;
    std::unique_ptr<CXmlPreloadResult> result;
    {
        // A file that does not parse is never given to the follow-up.
        CXmlFilePreload preload(bad, counted);
        EXPECT_FALSE(CXmlFilePreload::Take(bad, doc, &result));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(result, nullptr);
    {
        // A follow-up that throws: the document comes without a result.
        CXmlFilePreload preload(good, [](const CXmlDocument&) -> std::unique_ptr<CXmlPreloadResult> {
            throw std::runtime_error("follow-up failed");
        });
        ASSERT_TRUE(CXmlFilePreload::Take(good, doc, &result));
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(doc.FindElement("Good"));
    }
    {
        // A file changed after the preload looked: neither the document nor the result.
        CXmlFilePreload preload(good, counted);
        std::ofstream(good, std::ios::binary | std::ios::trunc) << "<Changed/>";
        EXPECT_FALSE(CXmlFilePreload::Take(good, doc, &result));
        EXPECT_EQ(result, nullptr);
    }
}
