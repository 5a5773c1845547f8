/*
 * Tests the loading of code templates from an XML file, both as a whole list and one element at a
 * time. The list tests write a file into a temporary folder, load it and look at which templates
 * were kept and how they were numbered. The last test works on CCodeTemplate directly and checks
 * where LoadXML leaves the document's position, because a search over several templates depends on
 * it.
 */
#include "project/code_template_list.h"

#include "foundation/xml_document.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CodeTemplateListTest : public TempTree {
protected:
    std::string Path() const { return P("Data/_code_templates.xml"); }

    // Loads into the caller's list, so a test can load the same list repeatedly and see what an
    // earlier load leaves behind.
    std::vector<std::string> LoadedNames(CCodeTemplateList& list) const
    {
        list.Load(Path());
        std::vector<std::string> names;
        for (const auto& codeTemplate : list.GetTemplates())
            names.push_back(codeTemplate->m_strName);
        return names;
    }
};

} // namespace

TEST_F(CodeTemplateListTest, TemplatesWithoutNameOrTopAreSkippedAndNumberedOn)
{
    // The two templates in the middle lack a top or a name. They use up no command number, so the
    // fourth one gets 20001 right after 20000.
    Write("Data/_code_templates.xml",
          "<QMCodeTemplates>\r\n"
          "<Template><Name>If</Name><Type>wrap</Type><Top>if x then</Top><Bottom>end</Bottom></Template>\r\n"
          "<Template><Name>No top</Name><Bottom>end</Bottom></Template>\r\n"
          "<Template><Top>-- no name</Top></Template>\r\n"
          "<Template><Name>Loop &amp; more</Name><Type>Wrap</Type><Top>for i=1,3 do</Top></Template>\r\n"
          "</QMCodeTemplates>\r\n");
    CCodeTemplateList list;
    list.Load(Path());

    ASSERT_EQ(list.GetTemplates().size(), 2u);
    const CCodeTemplate& first = *list.GetTemplates()[0];
    EXPECT_EQ(first.m_strName, "If");
    EXPECT_EQ(first.m_nWrap, 1);
    EXPECT_EQ(first.m_strTop, "if x then");
    EXPECT_EQ(first.m_strBottom, "end");
    EXPECT_EQ(first.m_nCommandID, 20000);
    const CCodeTemplate& second = *list.GetTemplates()[1];
    EXPECT_EQ(second.m_strName, "Loop & more");
    EXPECT_EQ(second.m_nWrap, 0); // only the exact text "wrap" wraps
    EXPECT_EQ(second.m_strTop, "for i=1,3 do");
    EXPECT_EQ(second.m_strBottom, "");
    EXPECT_EQ(second.m_nCommandID, 20001);
}

TEST_F(CodeTemplateListTest, UnusableFilesLeaveTheListEmpty)
{
    const std::vector<std::string> files = {
        "<QMCodeTemplates><Template><Name>A</Name><Top>t</Top></Template>", // broken
        "<Templates><Template><Name>A</Name><Top>t</Top></Template></Templates>",
        "<QMCodeTemplates><Other/></QMCodeTemplates>",
        "",
    };
    CCodeTemplateList list;
    EXPECT_TRUE(LoadedNames(list).empty()); // no file at all
    for (const std::string& text : files) {
        // A good file is loaded first each time, so an empty list afterwards proves that the
        // failed load cleared the old template.
        Write("Data/_code_templates.xml",
              "<QMCodeTemplates><Template><Name>Old</Name><Top>t</Top></Template></QMCodeTemplates>");
        ASSERT_EQ(LoadedNames(list), std::vector<std::string>{"Old"});
        Write("Data/_code_templates.xml", text);
        EXPECT_TRUE(LoadedNames(list).empty()) << text;
    }
}

TEST(CodeTemplate, ReadsFromTheChildPositionOrFromTheElementItself)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Root><Template><Name>A</Name><Top>t</Top></Template>"
                                    "<Template><Name>B</Name><Top>u</Top></Template></Root>"));
    ASSERT_TRUE(doc.FindElement("Root"));
    ASSERT_TRUE(doc.FindChildElement("Template"));
    CCodeTemplate fromChild;
    // The document stands on the root here, with the first template as its child position.
    ASSERT_TRUE(fromChild.LoadXML(doc));
    EXPECT_EQ(fromChild.m_strName, "A");

    // Either way the template is left behind as the child position, so the search goes on.
    ASSERT_TRUE(doc.FindChildElement("Template"));
    // Steps into the second template, so LoadXML now starts on the element itself and has to step
    // back out to the root when done.
    ASSERT_TRUE(doc.IntoElement());
    CCodeTemplate onElement;
    ASSERT_TRUE(onElement.LoadXML(doc));
    EXPECT_EQ(onElement.m_strName, "B");
    EXPECT_EQ(doc.GetNodeName(), "Root");
    // Had the position been lost, this search could find a template again; instead it reports that
    // there are no more.
    EXPECT_FALSE(doc.FindChildElement("Template"));

    CXmlDocument other;
    // The name and top are both present, so it is the element's own name that makes the load fail.
    ASSERT_TRUE(other.SetDocumentText("<Root><Other><Name>A</Name><Top>t</Top></Other></Root>"));
    ASSERT_TRUE(other.FindElement("Root"));
    ASSERT_TRUE(other.FindChildElement("Other"));
    CCodeTemplate none;
    EXPECT_FALSE(none.LoadXML(other));
}
