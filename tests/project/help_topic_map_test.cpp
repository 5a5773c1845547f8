/*
 * Loads help maps from small XML texts written to a temporary tree and checks lookup by key, the
 * message shown for each kind of failed load, and the help pages given for actions. The fixture
 * installs a recording notifier as the INotifier service, so messages shown by CHelpTopicMap can
 * be read from its list, and an empty list means silence. The last test loads the map from the
 * source tree instead and checks its keys and paths.
 */
#include "tests/support/test_paths.h"
#include "project/help_topic_map.h"

#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "project/action_template_list.h"
#include "tests/foundation/temp_tree.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class HelpTopicMap : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
    }
    void TearDown() override
    {
        TempTree::TearDown();
    }

    bool LoadMap(const std::string& text)
    {
        Write("Data/_help_map.xml", text);
        return m_map.Load(P("Data/_help_map.xml"), "Ravolin.chm", P("Docs/Ravolin.chm"));
    }

    CRecordingNotifier m_notifier;
    // Declared after the notifier it registers, so it is destroyed first and the registration ends
    // while the recorder still exists.
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CHelpTopicMap m_map;
};

std::string Topic(const std::string& id, const std::string& path)
{
    return "<Topic><ID>" + id + "</ID><Path>" + path + "</Path></Topic>";
}

TEST_F(HelpTopicMap, FindsTheFirstTopicOfAKeyExactly)
{
    // Four topics count here: both UPLOAD entries are kept and so is the one without an ID, while
    // Other is passed over. Lookup of UPLOAD must give the first path, not /Second.htm.
    ASSERT_TRUE(LoadMap("<RV20TopicIDMap>" + Topic("CONTENTS", "/Introduction/Introduction.htm") +
                        Topic("UPLOAD", "/Build/Upload.htm") + Topic("UPLOAD", "/Second.htm") +
                        "<Other><ID>X</ID></Other><Topic><Path>/NoId.htm</Path></Topic>"
                        "</RV20TopicIDMap>"));
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
    EXPECT_EQ(m_map.GetTopics().size(), 4u);
    EXPECT_EQ(m_map.GetHelpFileName(), "Ravolin.chm");
    EXPECT_EQ(m_map.GetHelpFilePath(), P("Docs/Ravolin.chm"));
    const struct {
        const char* key;
        const char* path; // null: not found
    } cases[] = {
        {"CONTENTS", "/Introduction/Introduction.htm"},
        {"UPLOAD", "/Build/Upload.htm"},
        {"upload", nullptr},
        {"X", nullptr},
        {"", "/NoId.htm"},
    };
    for (const auto& c : cases) {
        const CHelpTopic* topic = m_map.FindTopic(c.key);
        // Both sides are reduced to found or not found, so a miss is compared without touching the
        // null pointer.
        ASSERT_EQ(topic != nullptr, c.path != nullptr) << c.key;
        if (topic) {
            EXPECT_EQ(topic->m_strPath, c.path);
        }
    }
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST_F(HelpTopicMap, AMapWithoutTopicsLoads)
{
    EXPECT_TRUE(LoadMap("<RV20TopicIDMap/>"));
    EXPECT_EQ(m_map.FindTopic("CONTENTS"), nullptr);
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST_F(HelpTopicMap, FailuresAreReportedAndEmptyTheMap)
{
    // A good map is loaded first, so the first failing load has a topic to clear away.
    ASSERT_TRUE(LoadMap("<RV20TopicIDMap>" + Topic("A", "/a.htm") + "</RV20TopicIDMap>"));
    // This text closes the root while Topic is still open and does not parse; other.xml parses but
    // has the wrong root element, which gives a different message.
    Write("bad.xml", "<RV20TopicIDMap><Topic></RV20TopicIDMap>");
    Write("other.xml", "<TopicMap>" + Topic("A", "/a.htm") + "</TopicMap>");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"", "Help topic ID filename is empty"},
        {P("missing.xml"), "Help topic ID file does not exist: " + P("missing.xml")},
        {P("bad.xml"), "Invalid XML file: " + P("bad.xml")},
        {P("other.xml"), "Invalid help topic ID file: " + P("other.xml")},
    };
    for (const auto& c : cases) {
        // The recorder keeps adding to its list, so it is cleared for each case; otherwise the
        // count of one would hold only for the first.
        m_notifier.m_shownMessages.clear();
        EXPECT_FALSE(m_map.Load(c.file, "Other.chm", "/docs/Other.chm"));
        ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
        EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error");
        EXPECT_EQ(m_notifier.m_shownMessages[0].text, c.message);
        EXPECT_TRUE(m_map.GetTopics().empty());
        // The help file name and path are taken over even when the load fails.
        EXPECT_EQ(m_map.GetHelpFileName(), "Other.chm");
        EXPECT_EQ(m_map.GetHelpFilePath(), "/docs/Other.chm");
    }
}

TEST_F(HelpTopicMap, ActionPagesOfBuiltInActionsOnly)
{
    CActionTemplateList catalogue;
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<ActionTemplates><Action><Name>Dialog.Message</Name></Action>"
                                    "</ActionTemplates>"));
    catalogue.AppendFromXml(doc, kActionOriginFile, {});
    ASSERT_TRUE(doc.SetDocumentText("<ActionTemplates><Action><Name>Plug.Run</Name></Action>"
                                    "</ActionTemplates>"));
    catalogue.AppendFromXml(doc, kActionOriginPlugin, "Plug.lmd");

    // No map is loaded in this test, so the page address comes from the action's name and not from
    // a topic.
    EXPECT_EQ(m_map.GetActionHelpUrl("Dialog.Message", catalogue),
              "/Program_Reference/Actions/Dialog.Message.htm");
    EXPECT_EQ(m_map.GetActionHelpUrl("Plug.Run", catalogue), "");
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());

    // Names are matched by exact case. An unknown name is reported, whereas the plug-in action
    // above is known and passes without a message.
    EXPECT_EQ(m_map.GetActionHelpUrl("dialog.message", catalogue), "");
    ASSERT_EQ(m_notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error");
    EXPECT_EQ(m_notifier.m_shownMessages[0].text,
              "The action \"dialog.message\" does not have a help topic");
}

// The map the program ships answers every key its dialogs name.
TEST(ShippedHelpTopicMap, HoldsTheKeysOfTheDialogs)
{
    CHelpTopicMap map;
    ASSERT_TRUE(map.Load(TestSourceDir() + "/data/Data/_help_map.xml", "Ravolin.chm",
                         TestSourceDir() + "/data/Docs/Ravolin.chm"));
    std::set<std::string> ids;
    for (const CHelpTopic& topic : map.GetTopics()) {
        // FindTopic gives the first match, so a repeated key would hide its later page; insert
        // reports the repeat through its second value.
        EXPECT_TRUE(ids.insert(topic.m_strID).second) << "twice: " << topic.m_strID;
        EXPECT_EQ(topic.m_strPath.substr(0, 1), "/") << topic.m_strID;
        EXPECT_EQ(topic.m_strPath.substr(topic.m_strPath.size() - 4), ".htm") << topic.m_strID;
    }
    // The check runs one way: a topic with a key outside this list passes.
    for (const char* key : {"CONTENTS", "WHATS_NEW", "PROJ_WIZ_THEME", "CODE_SIGNING", "UPLOAD",
                            "PREFERENCES_BUILD", "PUBLISH_WIZ_UPLOAD", "ACTION_PLUGINS",
                            "STATIC_TEXT_PROPERTIES", "CUSTOM_SCREEN_PROPERTIES", "RAVOLIN_SERVERS",
                            "SESSION_VARIABLES", "UPLOAD_LOCATION_SFTP", "IMPORTER", "WELCOME"})
        EXPECT_NE(map.FindTopic(key), nullptr) << key;
}

} // namespace
