/*
 * Checks that EnsureProjectLanguage leaves a project with exactly one usable default language. It
 * works on the project's own list and consults the installed language maps held by the
 * environment, so each test prepares both before the call. Failure shows up as a message to the
 * user and an unchanged list.
 */
#include "design_doc_fixture.h"

// The project languages of a new project (English only) with the installed language maps.
using ProjectLanguagesTest = DesignDocTest;

TEST_F(ProjectLanguagesTest, EnsureProjectLanguageGivesEveryProjectADefaultLanguage)
{
    m_doc->Languages().List().clear();
    m_doc->Languages().EnsureProjectLanguage();
    ASSERT_EQ(m_doc->Languages().List().size(), 1u);
    EXPECT_EQ(m_doc->Languages().List()[0]->m_nPrimary, 9);
    EXPECT_EQ(m_doc->Languages().List()[0]->m_bDefault, 1);

    // Unmarked languages: the first becomes the default; installed ones are refreshed.
    auto german = std::make_unique<CVYXLanguageMap>();
    // The outdated name shows the refresh: the entry is recognised by its language numbers and
    // takes the installed name "German".
    german->m_strName = "Deutsch (old name)";
    german->m_nPrimary = 7;
    german->m_aSecondary = {1};
    auto klingon = std::make_unique<CVYXLanguageMap>();
    klingon->m_strName = "Klingon";
    // No installed map has this number, so the entry must be kept with its own name rather than
    // dropped.
    klingon->m_nPrimary = 200;
    m_doc->Languages().List().clear();
    m_doc->Languages().List().push_back(std::move(german));
    m_doc->Languages().List().push_back(std::move(klingon));
    m_doc->Languages().EnsureProjectLanguage();
    ASSERT_EQ(m_doc->Languages().List().size(), 2u);
    EXPECT_EQ(m_doc->Languages().List()[0]->m_strName, "German");
    EXPECT_EQ(m_doc->Languages().List()[0]->m_bDefault, 1);
    EXPECT_EQ(m_doc->Languages().List()[1]->m_strName, "Klingon");
    EXPECT_EQ(m_doc->Languages().List()[1]->m_bDefault, 0);
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST_F(ProjectLanguagesTest, WithoutEnglishInstalledAProjectWithoutLanguagesStaysSoWithAnError)
{
    // Both lists must be empty to reach the error: with no installed maps there is nothing to
    // create the default from.
    m_doc->Environment().LanguageMaps().GetLanguages().clear();
    m_doc->Languages().List().clear();
    m_doc->Languages().EnsureProjectLanguage();
    EXPECT_TRUE(m_doc->Languages().List().empty());
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error");
    EXPECT_EQ(m_notifier.m_shownMessages[0].text,
              "There are no languages in your project and the English language map\r\ncould not "
              "be found. Please re-install Vyxworks and try again.");
}
