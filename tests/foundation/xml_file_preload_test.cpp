#include "foundation/xml_file_preload.h"

#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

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
