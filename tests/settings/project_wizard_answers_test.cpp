// The remembered answers: their defaults, the profile round trip of every key, the passwords
// kept enciphered and the profile readable by its owner only.
#include "settings/project_wizard_answer_store.h"
#include "settings/project_wizard_answers.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace {

// The groups the tests load and stage in turn. A group left out here would keep its keys at their
// filled values in the empty profile test and fail it.
constexpr EWizardAnswerGroup kGroups[] = {
    EWizardAnswerGroup::GeneralInfo, EWizardAnswerGroup::InterfaceType, EWizardAnswerGroup::Theme,
    EWizardAnswerGroup::UpdateServer, EWizardAnswerGroup::Upload,       EWizardAnswerGroup::VersionId,
    EWizardAnswerGroup::UpdateMethod, EWizardAnswerGroup::Patch,
};

// Every remembered answer set to a value unlike its default, distinct per key.
void FillDistinct(CProjectWizardAnswers& answers)
{
    // One counter runs over numbers and texts alike, so no two keys share a value and an answer
    // stored under the wrong key shows up.
    int n = 0;
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        ++n;
        if (entry.number)
            answers.*entry.number = 1000 + n;
        else
            answers.*entry.text = std::string("v") + std::to_string(n) + " \\ \"q\" 'é' ;=[x]";
    }
}

} // namespace

class ProjectWizardAnswersTest : public SettingsTest {};

TEST_F(ProjectWizardAnswersTest, DefaultsFollowTheTable)
{
    CProjectWizardAnswers answers;
    std::set<std::string> keys;
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        // insert reports false in "second" when the key is already there, so this catches two
        // entries sharing one key.
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
        EXPECT_EQ(std::string(entry.key).rfind("LastProjWiz_", 0), 0u) << entry.key;
        // The two comparisons must differ, which means exactly one of the member pointers is set.
        // The loops of the other tests choose their branch by "number" and rely on this.
        EXPECT_NE(entry.text == nullptr, entry.number == nullptr) << entry.key;
    }
    // Adding a key to the table or removing one means changing this count too.
    EXPECT_EQ(keys.size(), 57u);
    EXPECT_EQ(answers.m_strCompany, "Your Company");
    EXPECT_EQ(answers.m_strProductName, "Your Product");
    EXPECT_EQ(answers.m_nRegMainKey, 3);
    EXPECT_EQ(answers.m_strRegSubKey, "Software\\%ProductName%");
    EXPECT_EQ(answers.m_strFTPServerUserName, "anonymous");
    EXPECT_EQ(answers.m_strFTPPatchPassword, "pluto@");
    EXPECT_EQ(answers.m_nFTPServerPort, 21);
    EXPECT_EQ(answers.m_nWebPatchPort, 80);
    EXPECT_EQ(answers.m_bFTPUploadUsePassiveMode, 1);
    EXPECT_EQ(answers.m_strPatchFullPath, "%TempFolder%\\Patches\\patch.exe");
    // Four backslashes in the source are two in the text: the default folder is a network path.
    EXPECT_EQ(answers.m_strLocalServerFolder.rfind("\\\\", 0), 0u);
    EXPECT_TRUE(answers.m_strLocalServerFolder.ends_with("\\Ravolin\\"));
    EXPECT_TRUE(answers.m_strWebServerURL.ends_with("/ravolin/"));
    EXPECT_EQ(answers.m_strWebServerURL.find("://"), std::string::npos);
    EXPECT_TRUE(answers.m_strFTPPatchAddress.ends_with("/patches/patch.exe"));
    EXPECT_EQ(answers.m_nReturnCode, 0);
    EXPECT_EQ(answers.m_nTargetKind, -1);
}

TEST_F(ProjectWizardAnswersTest, EmptyProfileGivesDefaultsAndTheThemeGiven)
{
    CProjectWizardAnswers answers;
    // Filled first, so a default found afterwards must have been put there by Load and cannot be
    // left from construction.
    FillDistinct(answers);
    CProjectWizardAnswerStore store;
    for (EWizardAnswerGroup group : kGroups)
        store.Load(group, answers, "Project Look");
    CProjectWizardAnswers defaults;
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        if (entry.number) {
            EXPECT_EQ(answers.*entry.number, defaults.*entry.number) << entry.key;
        } else if (entry.group != EWizardAnswerGroup::Theme) {
            EXPECT_EQ(answers.*entry.text, defaults.*entry.text) << entry.key;
        }
    }
    EXPECT_EQ(answers.m_strTheme, "Project Look");
}

TEST_F(ProjectWizardAnswersTest, EveryKeyRoundTripsInOneWrite)
{
    CProjectWizardAnswers written;
    FillDistinct(written);
    written.m_strFTPUploadPassword.clear(); // an empty password stays empty, not the default
    written.m_strFTPServerUserName.clear();
    CProjectWizardAnswerStore store;
    for (EWizardAnswerGroup group : kGroups)
        store.Stage(group, written);
    // Stage collects values in the store and leaves the profile file alone; Commit writes all
    // groups together.
    EXPECT_EQ(Profile().find("LastProjWiz_"), std::string::npos) << "nothing before Commit";
    std::string error;
    ASSERT_TRUE(store.Commit(&error)) << error;

    // A fresh store and fresh answers, so what is read can come from nowhere but the profile. The
    // theme was written as well, so the fallback "unused" must not appear in it.
    CProjectWizardAnswers read;
    CProjectWizardAnswerStore again;
    for (EWizardAnswerGroup group : kGroups)
        again.Load(group, read, "unused");
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        if (entry.number)
            EXPECT_EQ(read.*entry.number, written.*entry.number) << entry.key;
        else
            EXPECT_EQ(read.*entry.text, written.*entry.text) << entry.key;
    }

    const std::string profile = Profile();
    EXPECT_NE(profile.find("[Preferences]"), std::string::npos);
    EXPECT_NE(profile.find("LastProjWiz_Company=" + written.m_strCompany), std::string::npos);
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        // Empty passwords are skipped because searching for an empty text succeeds at position 0
        // and would be reported as a password in clear.
        if (entry.password && !(written.*entry.text).empty()) {
            EXPECT_EQ(profile.find(written.*entry.text), std::string::npos) << entry.key << " in clear";
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat(AppContext().GetProfilePath().c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. 0600 is read and write for the
    // owner and nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProjectWizardAnswersTest, OtherProfileKeysAndUnstorableTextsKeepTheirValues)
{
    ASSERT_TRUE(AppContext().WriteProfileString("Prefs", "Other", "kept"));
    ASSERT_TRUE(AppContext().WriteProfileString("Preferences", "LastProjWiz_Company", "Before Inc"));
    CProjectWizardAnswers answers;
    // A line break cannot stand in the value of a one-line profile entry. The store passes over
    // this key and keeps the earlier "Before Inc", while Commit succeeds and writes the product
    // name of the same group.
    answers.m_strCompany = "Line\r\nBreak";
    answers.m_strProductName = "Gadget";
    CProjectWizardAnswerStore store;
    store.Stage(EWizardAnswerGroup::GeneralInfo, answers);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(AppContext().GetProfileString("Prefs", "Other", ""), "kept");
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "LastProjWiz_Company", ""), "Before Inc");
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "LastProjWiz_ProductName", ""), "Gadget");
}

TEST_F(ProjectWizardAnswersTest, AnUndecipherablePasswordGivesItsDefault)
{
    // "plain" was not written by the store's enciphering, so it cannot be read back as a password
    // and the default takes its place.
    ASSERT_TRUE(AppContext().WriteProfileString("Preferences", "LastProjWiz_FTPPatch_Password", "plain"));
    ASSERT_TRUE(AppContext().WriteProfileString("Preferences", "LastProjWiz_WebServer_Port", "8080x"));
    CProjectWizardAnswers answers;
    CProjectWizardAnswerStore store;
    store.Load(EWizardAnswerGroup::Patch, answers);
    store.Load(EWizardAnswerGroup::UpdateServer, answers);
    EXPECT_EQ(answers.m_strFTPPatchPassword, "pluto@");
    // A number is read from its leading digits, so "8080x" gives 8080 and not the default port.
    EXPECT_EQ(answers.m_nWebServerPort, 8080);
}
