/*
 * Checks CSessionVarList, an ordered list of named values, from four sides: expanding names inside
 * a text, looking up and changing variables, the XML form and the binary form. List order is part
 * of the behaviour, since expansion applies the variables one after another and a lookup returns
 * the first match. The XML and binary tests compare exact text and bytes, so a change to element
 * order, line endings or field widths shows up here. Loading is tested with damaged input too, and
 * what the list holds after a failure differs between the ways of loading.
 */
#include "screens/session_var_list.h"

#include "binary_helpers.h"
#include "foundation/xml_document.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using VarTable = std::vector<std::pair<std::string, std::string>>;

// Appends straight to the vector instead of calling SetVar, which would change the value of a name
// already held. The table therefore reaches the list in its own order, which the expansion cases
// depend on.
void Fill(CSessionVarList& list, const VarTable& vars)
{
    for (const auto& [name, value] : vars)
        list.GetVars().push_back(std::make_unique<CSessionVar>(name, value, kSessionVarProject));
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A document holding only an empty root, its cursor on the root.
CXmlDocument ProjectDocument()
{
    CXmlDocument doc;
    doc.AddElement("Project");
    return doc;
}

} // namespace

TEST(SessionVarListExpand, Cases)
{
    struct Case {
        const char* what;
        VarTable vars;
        std::string text;
        std::string expected;
    };
    // One pass goes through the variables in list order and replaces each name throughout the
    // text; passes repeat until one changes nothing or kMaxExpandPasses is reached. With %A%=a
    // before %B%=%A%more, the text %B% becomes %A%more in the first pass and amore in the second;
    // with the order swapped, one pass is enough. In the growing cycle each pass turns %A% into
    // ([%A%]), so the brackets on either side count the passes. In the cycle that does not grow,
    // %A% becomes %B% and then %A% again within one pass, which counts as no change.
    const Case cases[] = {
        {"empty text", {{"%A%", "x"}}, "", ""},
        {"plain replacement", {{"%ProductName%", "Foo"}}, "Install %ProductName% now",
         "Install Foo now"},
        {"every occurrence", {{"%A%", "1"}}, "%A%-%A%", "1-1"},
        {"value names an earlier variable: second pass", {{"%A%", "a"}, {"%B%", "%A%more"}},
         "%B%", "amore"},
        {"value names a later variable: same pass", {{"%B%", "%A%more"}, {"%A%", "a"}}, "%B%",
         "amore"},
        {"names match with case", {{"%A%", "x"}}, "%a% %A%", "%a% x"},
        {"an empty name replaces nothing", {{"", "x"}}, "abc", "abc"},
        {"list order decides overlapping names", {{"%A", "1"}, {"%AB%", "2"}}, "%AB%", "1B%"},
        {"the other order", {{"%AB%", "2"}, {"%A", "1"}}, "%AB%", "2"},
        {"a cycle that does not grow ends when a pass changes nothing",
         {{"%A%", "%B%"}, {"%B%", "%A%"}}, "%A%", "%A%"},
        {"a value naming itself stops after the last pass", {{"%A%", "x%A%"}}, "%A%",
         Repeat("x", CSessionVarList::kMaxExpandPasses) + "%A%"},
        {"a growing cycle through two variables stops after the last pass",
         {{"%A%", "(%B%)"}, {"%B%", "[%A%]"}}, "%A%",
         Repeat("([", CSessionVarList::kMaxExpandPasses) + "%A%" +
             Repeat("])", CSessionVarList::kMaxExpandPasses)},
    };
    for (const Case& c : cases) {
        CSessionVarList list;
        Fill(list, c.vars);
        EXPECT_EQ(list.Expand(c.text), c.expected) << c.what;
    }
}

TEST(SessionVarListExpand, DoublingValueStopsBeforeTheSizeBound)
{
    CSessionVarList list;
    Fill(list, {{"%A%", "%A%%A%"}});
    std::string result = list.Expand("%A%");
    // Each pass doubles the text; the first doubling beyond the bound is not made.
    size_t expected = 3;
    // The text starts as the 3 characters of %A% and grows to 6, 12, 24 and so on. The comparison
    // is inclusive: a size exactly at the bound is still reached, and only a doubling that would
    // pass it is left out.
    while (expected * 2 <= CSessionVarList::kMaxExpandedBytes)
        expected *= 2;
    ASSERT_EQ(result.size(), expected);
    EXPECT_EQ(result.substr(0, 9), "%A%%A%%A%");
}

TEST(SessionVarList, LookupSetAndRemove)
{
    CSessionVarList list;
    list.GetVars().push_back(
        std::make_unique<CSessionVar>("%WindowsFolder%", "C:\\Windows", kSessionVarBuiltIn));
    // The first call adds %A% and the second finds it, changing the value but not the type. The
    // built-in variable pushed above likewise takes a new value and stays built-in, so the list
    // ends with two entries rather than four.
    list.SetVar("%A%", "1", kSessionVarProject);
    list.SetVar("%A%", "2", kSessionVarBuiltIn);
    list.SetVar("%WindowsFolder%", "D:\\Win", kSessionVarProject);

    ASSERT_EQ(list.GetVars().size(), 2u);
    EXPECT_EQ(list.GetValue("%A%"), "2");
    EXPECT_EQ(list.Find("%A%")->m_nType, kSessionVarProject) << "setting keeps the type";
    EXPECT_EQ(list.Find("%WindowsFolder%")->m_nType, kSessionVarBuiltIn);
    EXPECT_EQ(list.GetValue("%WindowsFolder%"), "D:\\Win");
    // A name that is not held comes back as itself, not as an empty string.
    EXPECT_EQ(list.GetValue("%Missing%"), "%Missing%");
    EXPECT_EQ(list.Find("%a%"), nullptr);

    list.Remove("%Missing%");
    list.Remove("%A%");
    ASSERT_EQ(list.GetVars().size(), 1u);
    list.RemoveAll();
    EXPECT_TRUE(list.GetVars().empty());
}

TEST(SessionVarList, ExpandValuesWithAnotherList)
{
    CSessionVarList constants;
    Fill(constants, {{"#VER#", "1.2"}});
    CSessionVarList vars;
    Fill(vars, {{"%Title%", "Foo #VER#"}, {"%Plain%", "none"}});
    // The values of vars are rewritten using the names held in constants. A value that mentions
    // none of them stays as it was.
    vars.ExpandValues(constants);
    EXPECT_EQ(vars.GetValue("%Title%"), "Foo 1.2");
    EXPECT_EQ(vars.GetValue("%Plain%"), "none");
}

TEST(SessionVarListXml, SavesProjectVariablesOnly)
{
    CSessionVarList list;
    list.GetVars().push_back(std::make_unique<CSessionVar>("%Temp%", "/tmp", kSessionVarBuiltIn));
    list.GetVars().push_back(std::make_unique<CSessionVar>("%A&B%", "<x>", kSessionVarProject));
    // Type 3 is neither the project type, written as 10, nor the built-in one. It is saved with
    // its own number, so of the three variables here only the built-in one is dropped. Its empty
    // value is written as an empty element rather than left out.
    list.GetVars().push_back(std::make_unique<CSessionVar>("%Empty%", "", 3));
    CXmlDocument doc = ProjectDocument();
    ASSERT_TRUE(list.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Project>\r\n<RV2SessionVars>\r\n"
              "<SessionVar>\r\n<Name>%A&amp;B%</Name>\r\n<Value>&lt;x&gt;</Value>\r\n"
              "<Type>10</Type>\r\n</SessionVar>\r\n"
              "<SessionVar>\r\n<Name>%Empty%</Name>\r\n<Value/>\r\n<Type>3</Type>\r\n"
              "</SessionVar>\r\n"
              "</RV2SessionVars>\r\n</Project>\r\n");
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    EXPECT_EQ(doc.GetChildElementName(), "RV2SessionVars");

    // With nothing to save, the list element is still written, just without children.
    CSessionVarList builtInOnly;
    builtInOnly.SetVar("%Temp%", "/tmp", kSessionVarBuiltIn);
    CXmlDocument empty = ProjectDocument();
    ASSERT_TRUE(builtInOnly.SaveXML(empty));
    EXPECT_EQ(empty.GetDocumentText(), "<Project>\r\n<RV2SessionVars/>\r\n</Project>\r\n");

    // A document without any element gives the list no parent to be added to, so saving reports
    // false.
    CXmlDocument noElement;
    EXPECT_FALSE(list.SaveXML(noElement));
}

TEST(SessionVarListXml, RoundTripIsByteIdentical)
{
    CSessionVarList list;
    Fill(list, {{"%ProductName%", "Caf\xE9 & Bar"}, {"%Path%", "C:\\a\\%ProductName%"}});
    // A type number without a named constant here must survive saving and loading unchanged.
    list.Find("%Path%")->m_nType = 42;
    CXmlDocument first = ProjectDocument();
    ASSERT_TRUE(list.SaveXML(first));

    CSessionVarList readBack;
    CXmlDocument source;
    // No cursor is placed after the text is set; LoadXML finds the list element below the root by
    // itself.
    ASSERT_TRUE(source.SetDocumentText(first.GetDocumentText()));
    ASSERT_TRUE(readBack.LoadXML(source, true));
    ASSERT_EQ(readBack.GetVars().size(), 2u);
    EXPECT_EQ(readBack.GetValue("%ProductName%"), "Caf\xE9 & Bar");
    EXPECT_EQ(readBack.Find("%Path%")->m_nType, 42);

    CXmlDocument second = ProjectDocument();
    ASSERT_TRUE(readBack.SaveXML(second));
    EXPECT_EQ(second.GetDocumentText(), first.GetDocumentText());
}

TEST(SessionVarListXml, LoadAppendsClearsAndReadsInPlace)
{
    // The first variable has its fields out of the usual order, an unknown element stands between
    // the two, and the second has neither value nor type. None of this may stop the reading.
    const std::string text = "<Project>\r\n<Other/>\r\n<RV2SessionVars>\r\n"
                             "<SessionVar><Type>3</Type><Name>%A%</Name><Value>new</Value>"
                             "</SessionVar>\r\n"
                             "<Junk/>\r\n"
                             "<SessionVar><Name>%B%</Name></SessionVar>\r\n"
                             "</RV2SessionVars>\r\n</Project>\r\n";
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(text));

    CSessionVarList list;
    list.SetVar("%A%", "old", kSessionVarProject);
    ASSERT_TRUE(list.LoadXML(doc, false));
    ASSERT_EQ(list.GetVars().size(), 3u) << "a name already held is appended again";
    EXPECT_EQ(list.Find("%A%")->m_strValue, "old") << "Find returns the first";
    EXPECT_EQ(list.GetVars()[1]->m_strValue, "new");
    EXPECT_EQ(list.GetVars()[1]->m_nType, 3);
    EXPECT_EQ(list.GetVars()[2]->m_strValue, "");
    EXPECT_EQ(list.GetVars()[2]->m_nType, kSessionVarProject) << "absent fields keep defaults";
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    EXPECT_EQ(iCurrent, 0) << "the caller's cursor does not move";

    // The cursor standing on the element itself reads it in place.
    ASSERT_TRUE(doc.FindElement("Project"));
    ASSERT_TRUE(doc.FindChildElement("RV2SessionVars"));
    ASSERT_TRUE(doc.IntoElement());
    // The flag true empties the list first, so the three entries held so far give way to the two
    // in the document.
    ASSERT_TRUE(list.LoadXML(doc, true));
    EXPECT_EQ(list.GetVars().size(), 2u);

    CXmlDocument other;
    ASSERT_TRUE(other.SetDocumentText("<Project><Else/></Project>"));
    EXPECT_FALSE(list.LoadXML(other, true));
    EXPECT_TRUE(list.GetVars().empty()) << "cleared before the element was looked for";
}

class SessionVarListFile : public TempTree {};

TEST_F(SessionVarListFile, LoadsFilesAndRefusesOthers)
{
    Write("vars.xml", "<RV2SessionVars>\r\n<SessionVar>\r\n<Name>%A%</Name>\r\n"
                      "<Value>1</Value>\r\n<Type>10</Type>\r\n</SessionVar>\r\n"
                      "</RV2SessionVars>\r\n");
    Write("broken.xml", "<RV2SessionVars><SessionVar>");
    // The list element is present here but is not the root, and that is enough for LoadFile to
    // refuse the file.
    Write("other.xml", "<Other><RV2SessionVars/></Other>");

    CSessionVarList list;
    list.SetVar("%Keep%", "k", kSessionVarProject);
    EXPECT_TRUE(list.LoadFile(P("vars.xml"), false));
    EXPECT_EQ(list.GetVars().size(), 2u);
    EXPECT_EQ(list.GetValue("%A%"), "1");

    // An empty path, a missing file, markup that ends too early, a foreign root and a folder are
    // all refused. LoadFile is asked to clear the list here, yet both variables stay. LoadXML on a
    // document without the element behaves differently: it has already emptied the list when it
    // returns false.
    for (const std::string& path : {std::string(), P("missing.xml"), P("broken.xml"),
                                    P("other.xml"), m_root.string()}) {
        EXPECT_FALSE(list.LoadFile(path, true)) << path;
        EXPECT_EQ(list.GetVars().size(), 2u) << "a file that fails changes nothing: " << path;
    }
}

TEST(SessionVarBinary, GoldenBytes)
{
    CSessionVar var("%A%", "x", kSessionVarProject);
    // Strings are stored as a length byte and their text, so the three characters of %A% follow an
    // 03. The version and the type take four bytes each, lowest byte first.
    EXPECT_EQ(BytesToHex(StoreBytes(var)), "01000000" "03254125" "0178" "0a000000");

    CSessionVarList list;
    list.SetVar("%A%", "x", kSessionVarProject);
    list.SetVar("%B%", "", kSessionVarBuiltIn);
    // The class name is spelled out for the first object only; the second refers back to it by
    // index. Changing the registered name or schema of CSessionVar would therefore break files
    // already stored.
    const std::string expected = "0200"                        // count
                                 "ffff" "0100" "0b00"          // new class, schema 1, name length
                                 "4353657373696f6e566172"      // "CSessionVar"
                                 "01000000" "03254125" "0178" "0a000000"
                                 "0180"                        // the class seen at index 1
                                 "01000000" "03254225" "00" "00000000";
    std::string bytes = StoreBytes(list);
    EXPECT_EQ(BytesToHex(bytes), expected);

    CSessionVarList readBack;
    readBack.SetVar("%Old%", "gone", kSessionVarProject);
    ASSERT_TRUE(LoadBytes(readBack, bytes));
    ASSERT_EQ(readBack.GetVars().size(), 2u) << "reading deletes the variables first";
    EXPECT_EQ(readBack.GetVars()[1]->m_strName, "%B%");
    EXPECT_EQ(readBack.GetVars()[1]->m_nType, kSessionVarBuiltIn);
    // Storing what was just read has to give the same bytes, including the reference back to the
    // class.
    EXPECT_EQ(StoreBytes(readBack), bytes);
}

TEST(SessionVarBinary, BadCountsAndCutDataFailCleanly)
{
    // The third case gets as far as the fields of a variable: its name announces five bytes, but
    // only two follow. The cases thus fail at different depths, from the count down to a string
    // inside an object.
    const std::string cases[] = {
        HexToBytes("ffff ffffff7f"),                 // a count no data could fill
        HexToBytes("0500 ffff0100"),                 // cut short in the class name
        HexToBytes("0100 ffff 0100 0b00 4353657373696f6e566172 01000000 05 2541"),
        HexToBytes("0100 ffff 0100 0700 434f626a656374"), // a class nobody registered
    };
    for (const std::string& bytes : cases) {
        CSessionVarList list;
        EXPECT_FALSE(LoadBytes(list, bytes)) << BytesToHex(bytes);
        // No partly read variable may stay in the list after a failed read.
        EXPECT_TRUE(list.GetVars().empty()) << BytesToHex(bytes);
    }
}
