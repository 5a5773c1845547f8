/*
 * Checks the project properties page: the file statistics it shows, the fields it writes back to
 * the document, and the form of its dates. The statistics depend on the document's path: without
 * one they say that the project is unsaved, and with a path whose file is gone the dates become
 * "Unknown". ApplyTo also stores the author and the e-mail address in the profile.
 */
#include "shell/project_file_properties.h"
#include "tests/project/design_doc_fixture.h"

#include <fstream>

class ProjectFilePropertiesTest : public DesignDocTest {};

TEST_F(ProjectFilePropertiesTest, UnsavedProjectSaysSoEverywhere)
{
    m_doc->ProjectData().m_strProjFileAuthor = "Ann";
    const CProjectFileProperties props = CProjectFileProperties::FromDocument(*m_doc);
    for (const std::string* text : {&props.m_strFileName, &props.m_strFileSize, &props.m_strCreated,
                                    &props.m_strModified, &props.m_strAccessed})
        EXPECT_EQ(*text, "Unsaved Document");
    // The author comes from the project data, so it shows even without a file.
    EXPECT_EQ(props.m_strAuthor, "Ann");
}

TEST_F(ProjectFilePropertiesTest, SavedProjectShowsItsFileStatistics)
{
    // The bytes C3 A9 are an e with an acute accent in UTF-8, so the file is looked up under a
    // path that is not plain ASCII.
    const std::string path = P("Proj \xC3\xA9/p.rv2");
    std::filesystem::create_directories(P("Proj \xC3\xA9"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    // Gives the document the path that FromDocument looks up.
    m_doc->SetPathName(path, false);
    const CProjectFileProperties props = CProjectFileProperties::FromDocument(*m_doc);
    EXPECT_EQ(props.m_strFileName, path);
    EXPECT_EQ(props.m_strFileSize, std::to_string(std::filesystem::file_size(path)));
    EXPECT_NE(props.m_strModified, "Unknown");
    EXPECT_NE(props.m_strModified.find(" - "), std::string::npos);

    // The document keeps its path, so this is a missing file and not an unsaved project.
    std::filesystem::remove(path);
    const CProjectFileProperties gone = CProjectFileProperties::FromDocument(*m_doc);
    EXPECT_EQ(gone.m_strCreated, "Unknown");
    EXPECT_EQ(gone.m_strModified, "Unknown");
    EXPECT_EQ(gone.m_strAccessed, "Unknown");
}

TEST_F(ProjectFilePropertiesTest, ApplyCopiesFieldsRemembersAuthorAndMarksModified)
{
    // Starts from the document, since ApplyTo writes the fields back and those not set below
    // should keep their values.
    CProjectFileProperties props = CProjectFileProperties::FromDocument(*m_doc);
    props.m_strTitle = "Title";
    props.m_strAuthor = "Ann";
    props.m_strCompany = "Firm";
    props.m_strURL = "https://firm.example";
    props.m_strEmail = "ann@firm.example";
    props.m_strComments = "Line 1\r\nLine 2";
    const size_t undo = m_doc->GetUndoCount();
    props.ApplyTo(*m_doc);
    EXPECT_EQ(m_doc->ProjectData().m_strProjFileDesc, "Title");
    EXPECT_EQ(m_doc->ProjectData().m_strProjFileNotes, "Line 1\r\nLine 2");
    EXPECT_TRUE(m_doc->IsModified());
    // One undo step covers all the fields together.
    EXPECT_EQ(m_doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "LastAuthor", ""), "Ann");
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "LastEmail", ""), "ann@firm.example");
}

TEST(ProjectFilePropertiesTime, FormatsTheLongLocalDate)
{
    // FormatTime gives local time, so the zone has to be fixed first. In a zone west of Greenwich,
    // time 0 would still fall on December 31, 1969.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(CProjectFileProperties::FormatTime(0), "Thursday, January 01, 1970 - 00:00:00");
}
