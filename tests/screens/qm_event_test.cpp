#include "screens/qm_event.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document whose root "Events" holds the given markup, with the cursor on the root so that
// its first child can be looked for.
CXmlDocument EventsOf(const std::string& markup)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText("<Events>" + markup + "</Events>"));
    doc.FindElement("Events");
    return doc;
}

// An empty root "Events" as the system writes it, ready for events to be added.
CXmlDocument NewEvents()
{
    CXmlDocument doc;
    doc.AddElement("Events");
    return doc;
}

std::string Stored(CQMEvent& event)
{
    std::string bytes;
    CArchive ar(bytes);
    event.Serialize(ar);
    return bytes;
}

CQMEvent SampleEvent()
{
    CQMEvent event;
    event.m_strName = "On Ctrl Message";
    event.m_strArgs = "number e_CtrlID, number e_MsgID, table e_Details";
    event.m_strScript = "if e_MsgID < 115 and x > 1 then\r\n\tApplication.Exit();\r\nend";
    event.m_aBookmarks = {1, 258};
    return event;
}

} // namespace

TEST(QMEvent, WritesEveryFieldAsAChildElement)
{
    CXmlDocument doc = NewEvents();
    CQMEvent event = SampleEvent();
    ASSERT_TRUE(event.SaveXML(doc));
    EXPECT_EQ(doc.GetChildElementName(), "Event");
    EXPECT_EQ(doc.GetDocumentText(),
              "<Events>\r\n<Event>\r\n"
              "<Name>On Ctrl Message</Name>\r\n"
              "<Args>number e_CtrlID, number e_MsgID, table e_Details</Args>\r\n"
              "<Script>if e_MsgID &lt; 115 and x &gt; 1 then\r\n\tApplication.Exit();\r\nend"
              "</Script>\r\n"
              "<BookMarks count=\"2\">\r\nAQAAAAIBAAA=\r\n</BookMarks>\r\n"
              "</Event>\r\n</Events>\r\n");

    // A second event lands after the first.
    CQMEvent second;
    second.m_strName = "On Next";
    ASSERT_TRUE(second.SaveXML(doc));
    EXPECT_NE(doc.GetDocumentText().find("</Event>\r\n<Event>\r\n<Name>On Next</Name>"),
              std::string::npos);
}

TEST(QMEvent, EventWithoutBookmarksStillWritesTheirElement)
{
    CXmlDocument doc = NewEvents();
    CQMEvent event;
    ASSERT_TRUE(event.SaveXML(doc));
    EXPECT_NE(doc.GetDocumentText().find("<BookMarks count=\"0\">"), std::string::npos);
}

TEST(QMEvent, SaveWithoutAnElementFails)
{
    CXmlDocument doc;
    CQMEvent event;
    EXPECT_FALSE(event.SaveXML(doc));
}

TEST(QMEvent, XmlRoundTripIsExactOnTheSecondSave)
{
    CXmlDocument first = NewEvents();
    CQMEvent event = SampleEvent();
    event.SaveXML(first);

    CXmlDocument loaded;
    ASSERT_TRUE(loaded.SetDocumentText(first.GetDocumentText()));
    loaded.FindElement("Events");
    loaded.FindChildElement("Event");
    CQMEvent copy;
    ASSERT_TRUE(copy.LoadXML(loaded));
    EXPECT_EQ(copy.m_strName, event.m_strName);
    EXPECT_EQ(copy.m_strArgs, event.m_strArgs);
    EXPECT_EQ(copy.m_strScript, event.m_strScript);
    EXPECT_EQ(copy.m_aBookmarks, event.m_aBookmarks);

    CXmlDocument second = NewEvents();
    copy.SaveXML(second);
    EXPECT_EQ(second.GetDocumentText(), first.GetDocumentText());
}

TEST(QMEvent, LoadsFromTheChildPositionOrInPlace)
{
    // The child position on the second "Event": that one is read.
    CXmlDocument doc = EventsOf("<Event><Name>A</Name><Script>a</Script></Event>"
                                "<Event><Name>B</Name><Script>b</Script></Event>");
    doc.FindChildElement("Event");
    doc.FindChildElement("Event");
    CQMEvent event;
    ASSERT_TRUE(event.LoadXML(doc));
    EXPECT_EQ(event.m_strName, "B");
    EXPECT_EQ(doc.GetNodeName(), "Events"); // came out again
    EXPECT_EQ(doc.GetChildElementName(), "Event");

    // The current element itself an "Event".
    CXmlDocument inPlace;
    inPlace.SetDocumentText("<Event><Script>s</Script><Name>N</Name></Event>");
    inPlace.FindElement("Event");
    CQMEvent other;
    ASSERT_TRUE(other.LoadXML(inPlace));
    EXPECT_EQ(other.m_strName, "N");
    EXPECT_EQ(other.m_strScript, "s");
    EXPECT_EQ(inPlace.GetNodeName(), "Event");

    // Neither: an "Event" elsewhere among the children is not looked for.
    CXmlDocument neither = EventsOf("<Other/><Event><Name>A</Name><Script>a</Script></Event>");
    CQMEvent untouched;
    EXPECT_FALSE(untouched.LoadXML(neither));
    EXPECT_EQ(untouched.m_strName, "");
}

TEST(QMEvent, LoadXmlFieldCases)
{
    struct Case {
        const char* markup; // children of "Event"
        bool bResult;
        const char* name;
        const char* args;
        const char* script;
        std::vector<uint32_t> bookmarks;
    };
    // Every case starts from this event.
    const std::vector<uint32_t> before = {5, 6, 7, 8};
    const Case cases[] = {
        // Without "Args" and "BookMarks" both keep their values.
        {"<Name>N</Name><Script>S</Script>", true, "N", "old args", "S", before},
        // Fields in any order.
        {"<BookMarks count=\"1\">CQAAAA==</BookMarks><Script>S</Script><Args>A</Args>"
         "<Name>N</Name>",
         true, "N", "A", "S", {9}},
        // A field given twice is read from its first child; other children are passed over.
        {"<Name>N</Name><Other>O</Other><Script>S</Script><Name>M</Name><Script>T</Script>"
         "<Args>A</Args><Args>B</Args>",
         true, "N", "A", "S", before},
        // Missing "Name": nothing read.
        {"<Args>A</Args><Script>S</Script>", false, "old name", "old args", "old script", before},
        // Missing "Script": Name and Args keep what was read.
        {"<Name>N</Name><Args>A</Args><BookMarks count=\"0\"/>", false, "N", "A", "old script",
         before},
        // A count with empty text resizes: kept entries stay, new ones are zero.
        {"<Name>N</Name><Script>S</Script><BookMarks count=\"6\"/>", true, "N", "old args", "S",
         {5, 6, 7, 8, 0, 0}},
        {"<Name>N</Name><Script>S</Script><BookMarks count=\"2\"/>", true, "N", "old args", "S",
         {5, 6}},
        // count="0" clears whatever the text holds.
        {"<Name>N</Name><Script>S</Script><BookMarks count=\"0\">BwAAAAgAAAAJAAAA</BookMarks>",
         true, "N", "old args", "S", {}},
        // No count attribute reads as 0.
        {"<Name>N</Name><Script>S</Script><BookMarks>BwAAAAgAAAAJAAAA</BookMarks>", true, "N",
         "old args", "S", {}},
        // Decoded bytes beyond count * 4 are dropped; fewer overwrite only the start.
        {"<Name>N</Name><Script>S</Script><BookMarks count=\"2\">BwAAAAgAAAAJAAAA</BookMarks>",
         true, "N", "old args", "S", {7, 8}},
        {"<Name>N</Name><Script>S</Script><BookMarks count=\"5\">BwAAAAgAAAAJAAAA</BookMarks>",
         true, "N", "old args", "S", {7, 8, 9, 8, 0}},
        // A count that no document of this size could hold, or a negative one, is ignored.
        {"<Name>N</Name><Script>S</Script><BookMarks count=\"2000000000\"/>", true, "N",
         "old args", "S", before},
        {"<Name>N</Name><Script>S</Script><BookMarks count=\"-1\">AQAAAA==</BookMarks>", true,
         "N", "old args", "S", before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        CXmlDocument doc = EventsOf(std::string("<Event>") + c.markup + "</Event>");
        CQMEvent event;
        event.m_strName = "old name";
        event.m_strArgs = "old args";
        event.m_strScript = "old script";
        event.m_aBookmarks = before;
        doc.FindChildElement("Event");
        EXPECT_EQ(event.LoadXML(doc), c.bResult);
        EXPECT_EQ(event.m_strName, c.name);
        EXPECT_EQ(event.m_strArgs, c.args);
        EXPECT_EQ(event.m_strScript, c.script);
        EXPECT_EQ(event.m_aBookmarks, c.bookmarks);
        EXPECT_EQ(doc.GetNodeName(), "Events");
    }
}

TEST(QMEvent, BinaryFormHasNoBookmarks)
{
    CQMEvent event;
    event.m_strArgs = "a";
    event.m_strName = "On Next";
    event.m_strScript = "x=1";
    event.m_aBookmarks = {3};
    const std::string golden("\x01\x00\x00\x00"
                             "\x01" "a"
                             "\x07" "On Next"
                             "\x03" "x=1",
                             4 + 2 + 8 + 4);
    EXPECT_EQ(Stored(event), golden);

    CQMEvent copy;
    copy.m_aBookmarks = {4, 5};
    CArchive in{std::string_view(golden)};
    copy.Serialize(in);
    ASSERT_TRUE(in.IsOk());
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(copy.m_strArgs, "a");
    EXPECT_EQ(copy.m_strName, "On Next");
    EXPECT_EQ(copy.m_strScript, "x=1");
    EXPECT_EQ(copy.m_aBookmarks, (std::vector<uint32_t>{4, 5}));
}

TEST(QMEvent, BinaryReadIgnoresTheVersionAndReportsShortData)
{
    std::string bytes("\x07\x00\x00\x00\x00\x01N\x01S", 10);
    CQMEvent event;
    CArchive in{std::string_view(bytes)};
    event.Serialize(in);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(event.m_strName, "N");
    EXPECT_EQ(event.m_strScript, "S");

    std::string cut = bytes.substr(0, 7);
    CArchive shortIn{std::string_view(cut)};
    CQMEvent other;
    other.Serialize(shortIn);
    EXPECT_FALSE(shortIn.IsOk());
}

TEST(QMEvent, TravelsAsATaggedObject)
{
    CQMEvent event = SampleEvent();
    std::string bytes;
    {
        CArchive out(bytes);
        out.WriteObject(&event);
    }
    CArchive in{std::string_view(bytes)};
    std::unique_ptr<CQMEvent> copy = in.ReadObjectAs<CQMEvent>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_strName, event.m_strName);
    EXPECT_EQ(copy->m_strScript, event.m_strScript);
    EXPECT_TRUE(copy->m_aBookmarks.empty());
}
