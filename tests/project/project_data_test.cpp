/*
 * Checks how the project data record and the project template record start out, are saved and are
 * read back. Project data goes through two forms, a binary archive and XML under a ProjectData
 * element, and the tests pin both layouts exactly before feeding the output back into a fresh
 * record. Fill supplies recognisable values, and StoreBytes doubles as a quick way to compare
 * whole records. Template data has only an XML form here, with a root element of its own.
 * Incomplete or foreign input must leave the existing values alone.
 */
#include "project/project_data.h"

#include "project/project_template_data.h"
#include "record_test_helpers.h"
#include "tests/screens/binary_helpers.h"
#include "tests/screens/fake_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A record with a value of its own in every field.
void Fill(CProjectData& data)
{
    data.m_strProjectTheme = "Dark & Wide";
    data.m_BuildData.m_strCliFilename = "Client.exe";
    data.m_BuildData.m_strEncKey = "0B3C8E21-7D5A-4F7B-9C1E-2A6D4E8F0A1B";
    data.m_strCurrentScript = "Server Script";
    data.m_strProjFileDesc = "d";
    data.m_strProjFileAuthor = "au";
    data.m_strProjFileCompany = "co";
    data.m_strProjFileCopyright = "(c) <2024>";
    data.m_strProjFileURL = "http://example.com";
    data.m_strProjFileEmail = "a@example.com";
    data.m_strProjFileNotes = "line 1\r\nline 2";
    data.m_strProjFileCreatedVer = "3.0.0.0";
    data.m_strProjFileSavedVer = "3.0.1.0";
}

// Saves into a fresh document from RecordDoc, so the text includes the surrounding Rec element. A
// failed save is reported, but the text is still returned for the caller to compare.
std::string SavedXml(const CProjectData& data)
{
    CXmlDocument doc = RecordDoc();
    EXPECT_TRUE(data.SaveXML(doc));
    return doc.GetDocumentText();
}

// Builds a string as the archive stores it: one length byte, then the characters. "Dark & Wide"
// has 11 characters, so it becomes the byte 0B followed by the text. One byte is enough only for
// short strings, so keep the values in Fill short.
std::string Text(const std::string& text)
{
    return std::string(1, static_cast<char>(text.size())) + text;
}

} // namespace

TEST(ProjectData, Defaults)
{
    CProjectData data;
    EXPECT_EQ(data.m_strProjectTheme, "Ravolin Default");
    EXPECT_EQ(data.m_strCurrentScript, "Client Script");
    EXPECT_EQ(data.m_BuildData.m_strCliFilename, "Update.exe");
    for (const std::string* text : {&data.m_strProjFileDesc, &data.m_strProjFileAuthor,
                                    &data.m_strProjFileCompany, &data.m_strProjFileCopyright,
                                    &data.m_strProjFileURL, &data.m_strProjFileEmail,
                                    &data.m_strProjFileNotes, &data.m_strProjFileCreatedVer,
                                    &data.m_strProjFileSavedVer})
        EXPECT_TRUE(text->empty());

    // Every default is overwritten first, otherwise the checks after ResetDefaults would pass even
    // if it did nothing.
    Fill(data);
    CFakeDocument withoutPreferences;
    data.ResetDefaults(withoutPreferences);
    EXPECT_EQ(data.m_strProjectTheme, "Ravolin Default");
    EXPECT_EQ(data.m_strCurrentScript, "Client Script");
    EXPECT_EQ(data.m_BuildData.m_strCliFilename, "Update.exe");
    EXPECT_TRUE(data.m_strProjFileNotes.empty());
    EXPECT_TRUE(data.m_strProjFileSavedVer.empty());
}

TEST(ProjectData, BinaryFormHasNoVersionWordAndNoCurrentScript)
{
    CProjectData data;
    Fill(data);
    // The order of the pieces is the file format. The notes come after the e-mail here, whereas
    // the XML form puts them right after the company, so neither order can be derived from the
    // other.
    const std::string expected = Text("Dark & Wide") + StoreBytes(data.m_BuildData) + Text("d") +
                                 Text("au") + Text("co") + Text("(c) <2024>") +
                                 Text("http://example.com") + Text("a@example.com") +
                                 Text("line 1\r\nline 2") + Text("3.0.0.0") + Text("3.0.1.0");
    const std::string bytes = StoreBytes(data);
    EXPECT_EQ(BytesToHex(bytes), BytesToHex(expected));
    EXPECT_EQ(bytes.find("Server Script"), std::string::npos);

    CProjectData copy;
    ASSERT_TRUE(LoadBytes(copy, bytes));
    // Storing the copy again compares every field the binary form carries, including the nested
    // build data, without naming each one.
    EXPECT_EQ(StoreBytes(copy), bytes);
    EXPECT_EQ(copy.m_strProjFileNotes, "line 1\r\nline 2");
    EXPECT_EQ(copy.m_BuildData.m_strEncKey, "0B3C8E21-7D5A-4F7B-9C1E-2A6D4E8F0A1B");
    EXPECT_EQ(copy.m_strCurrentScript, "Client Script") << "not carried by the binary form";
}

TEST(ProjectData, XmlLayoutAndRoundTrip)
{
    CProjectData data;
    Fill(data);
    const std::string xml = SavedXml(data);
    // A search backwards from position 0 can only match at the very start, so this is a prefix
    // test. It stops at the opening BuildData tag because the contents of that element are not
    // pinned here.
    EXPECT_EQ(xml.rfind("<Rec>\r\n<ProjectData>\r\n<Theme>\r\n"
                        "<ProjectTheme>Dark &amp; Wide</ProjectTheme>\r\n</Theme>\r\n<BuildData>",
                        0),
              0u)
        << xml;
    // Continues from the closing BuildData tag to the end of the record. The line break inside the
    // notes is written as it is, not as a character reference.
    EXPECT_NE(xml.find("</BuildData>\r\n<Environment>\r\n<CurrentScript>Server Script"
                       "</CurrentScript>\r\n</Environment>\r\n"
                       "<ProjFileDesc>d</ProjFileDesc>\r\n<ProjFileAuthor>au</ProjFileAuthor>\r\n"
                       "<ProjFileCompany>co</ProjFileCompany>\r\n"
                       "<ProjFileNotes>line 1\r\nline 2</ProjFileNotes>\r\n"
                       "<ProjFileCopyright>(c) &lt;2024&gt;</ProjFileCopyright>\r\n"
                       "<ProjFileURL>http://example.com</ProjFileURL>\r\n"
                       "<ProjFileEmail>a@example.com</ProjFileEmail>\r\n"
                       "<ProjFileCreatedVer>3.0.0.0</ProjFileCreatedVer>\r\n"
                       "<ProjFileSavedVer>3.0.1.0</ProjFileSavedVer>\r\n</ProjectData>\r\n"),
              std::string::npos)
        << xml;

    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(xml));
    // The record is a child of Rec, so the reparsed document is moved to that element before
    // LoadXML looks for ProjectData.
    doc.FindElement("Rec");
    CProjectData loaded;
    ASSERT_TRUE(loaded.LoadXML(doc));
    EXPECT_EQ(SavedXml(loaded), xml);
    // Equal bytes prove the build data survived too. The current script needs its own check below,
    // since the bytes do not contain it.
    EXPECT_EQ(StoreBytes(loaded), StoreBytes(data));
    EXPECT_EQ(loaded.m_strCurrentScript, "Server Script");
}

TEST(ProjectData, MissingValuesKeepTheirDefaults)
{
    // The theme and script stand directly under ProjectData instead of inside Theme and
    // Environment, so they must be ignored. The author is in its proper place and is read.
    CXmlDocument doc = RecordDoc("<ProjectData><ProjectTheme>not in Theme</ProjectTheme>"
                                 "<CurrentScript>not in Environment</CurrentScript>"
                                 "<ProjFileAuthor>me</ProjFileAuthor></ProjectData>");
    CProjectData data;
    // The document has no BuildData element, so the nested record must come out byte for byte as
    // it was constructed.
    const std::string buildBefore = StoreBytes(data.m_BuildData);
    ASSERT_TRUE(data.LoadXML(doc));
    EXPECT_EQ(data.m_strProjectTheme, "Ravolin Default");
    EXPECT_EQ(data.m_strCurrentScript, "Client Script");
    EXPECT_EQ(data.m_strProjFileAuthor, "me");
    EXPECT_TRUE(data.m_strProjFileSavedVer.empty());
    EXPECT_EQ(StoreBytes(data.m_BuildData), buildBefore);
}

TEST(ProjectData, NoProjectDataElementIsFalseAndChangesNothing)
{
    CXmlDocument doc = RecordDoc("<ClientData/>");
    CProjectData data;
    // A filled record is used because a load that wrongly reset to defaults would go unnoticed on
    // a new one.
    Fill(data);
    const std::string before = StoreBytes(data);
    EXPECT_FALSE(data.LoadXML(doc));
    EXPECT_EQ(StoreBytes(data), before);
}

TEST(ProjectData, DamagedBinaryFormsFailTheArchive)
{
    CProjectData data;
    Fill(data);
    const std::string bytes = StoreBytes(data);
    // The cuts are an empty archive, one that ends inside the first string (its length byte and 4
    // of 11 characters), one cut halfway, and one that lacks only the last character of the saved
    // version.
    for (size_t cut : {size_t{0}, size_t{5}, bytes.size() / 2, bytes.size() - 1}) {
        CProjectData loaded;
        EXPECT_FALSE(LoadBytes(loaded, bytes.substr(0, cut))) << cut;
    }
}

TEST(ProjectTemplateData, AFileOfItsOwnRoundTrips)
{
    CProjectTemplateData data;
    EXPECT_TRUE(data.m_strName.empty());
    data.m_strName = "Wizard & Co";
    data.m_strDescription = "Steps <1-3>";
    data.m_strWizardFile = "wizard.rv2";
    data.m_strDialogFile = "dialog.rv2";
    data.m_strSilentFile = "silent.rv2";

    CXmlDocument doc;
    ASSERT_TRUE(data.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<RavolinProjectTemplate>\r\n<Name>Wizard &amp; Co</Name>\r\n"
              "<Description>Steps &lt;1-3&gt;</Description>\r\n"
              "<WizardFile>wizard.rv2</WizardFile>\r\n<DialogFile>dialog.rv2</DialogFile>\r\n"
              "<SilentFile>silent.rv2</SilentFile>\r\n</RavolinProjectTemplate>\r\n");

    CXmlDocument read;
    ASSERT_TRUE(read.SetDocumentText(doc.GetDocumentText()));
    CProjectTemplateData loaded;
    // The path has no element in the saved text, so a value set before loading must still be there
    // afterwards.
    loaded.m_strPath = "t.xml";
    ASSERT_TRUE(loaded.LoadXML(read));
    EXPECT_EQ(loaded.m_strName, "Wizard & Co");
    EXPECT_EQ(loaded.m_strDescription, "Steps <1-3>");
    EXPECT_EQ(loaded.m_strWizardFile, "wizard.rv2");
    EXPECT_EQ(loaded.m_strDialogFile, "dialog.rv2");
    EXPECT_EQ(loaded.m_strSilentFile, "silent.rv2");
    EXPECT_EQ(loaded.m_strPath, "t.xml");
}

TEST(ProjectTemplateData, AnotherRootIsFalseAndMissingChildrenKeepTheirValues)
{
    CXmlDocument other;
    // The root differs from the expected one only by its missing prefix, and its Name child must
    // not be picked up.
    ASSERT_TRUE(other.SetDocumentText("<ProjectTemplate><Name>x</Name></ProjectTemplate>"));
    CProjectTemplateData data;
    data.m_strName = "kept";
    EXPECT_FALSE(data.LoadXML(other));
    EXPECT_EQ(data.m_strName, "kept");

    CXmlDocument partial;
    ASSERT_TRUE(partial.SetDocumentText("<RavolinProjectTemplate><DialogFile>d.rv2</DialogFile>"
                                        "</RavolinProjectTemplate>"));
    // Loads into the same object, whose name is still "kept": a root with only some children
    // succeeds and overwrites just those.
    ASSERT_TRUE(data.LoadXML(partial));
    EXPECT_EQ(data.m_strName, "kept");
    EXPECT_EQ(data.m_strDialogFile, "d.rv2");
}
