/*
 * Checks that CScreenFileCollector finds the files named in the message tables of screens, lists
 * them as support files and rewrites the messages to the path used on the client. A test puts
 * screens into the client or server lists of the fixture's CBuildContent, gives them message
 * tables and then calls Collect(). The outcome is read from the support file list, the message
 * texts and the lines kept by the recording builder. The last test checks the path rewriting
 * alone, without screens.
 */
#include "builder/build_content.h"
#include "builder/screen_file_collector.h"
#include "project/screen_list_data.h"
#include "recording_builder.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_custom.h"
#include "screens/vyx_screen_license_agreement.h"
#include "screens/vyx_screen_scrolling_text.h"
#include "screens/vyx_screen_static_text.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using CMessages = std::vector<std::pair<std::string, std::string>>;

// Appends a message table with the messages (id, text).
void AddLanguage(CVYXScreenBase& screen, const CMessages& messages)
{
    auto file = std::make_unique<CVYXLanguageFile>();
    for (const auto& [id, text] : messages)
        file->m_aMessages.emplace_back(id, text);
    screen.m_aLanguageFiles.push_back(std::move(file));
}

// Both indexes count from 0 in the order of adding and are not checked: Text(screen, 1, 0) is the
// first message of the table from the second AddLanguage call.
std::string Text(CVYXScreenBase& screen, size_t language, size_t message)
{
    return screen.m_aLanguageFiles[language]->m_aMessages[message].m_strText;
}

// Screens added to the same vector share one list, made on first use. Tables the new screen
// already has are cleared, so that the first AddLanguage call fills table 0. The returned
// reference outlives the move, since only the pointer changes hands.
template <class Kind> Kind& AddScreen(CScreenListVector& lists)
{
    if (lists.empty())
        lists.push_back(std::make_unique<CScreenListData>());
    auto screen = std::make_unique<Kind>();
    Kind& added = *screen;
    added.m_aLanguageFiles.clear();
    lists.back()->m_aScreens.push_back(std::move(screen));
    return added;
}

// The scrolling-text screens show the text of their message unless told to show a file.
void ShowFile(CVYXScreenBase& screen)
{
    auto* text = dynamic_cast<CVYXCtrlScrollingText*>(screen.FindControlByID(400));
    // A failure here leaves only this helper; the calling test runs on.
    ASSERT_NE(text, nullptr);
    text->m_nSpecifyType = 0;
}

const char* const kFileID = "IDS_CTRL_SCROLLTEXT_FILE";

} // namespace

class ScreenFileCollectorTest : public TempTree {
protected:
    // "missing.rtf" is not among the files written, so a test can name a file that does not exist.
    void SetUp() override
    {
        TempTree::SetUp();
        for (const char* name : {"eula.rtf", "readme.txt", "one.txt", "two.txt", "other.txt"})
            Write(std::string("Texts/") + name, name);
    }
    // A path to a file of the folder in the stored form, with backslashes.
    std::string Stored(const std::string& name) const { return m_root.string() + "\\Texts\\" + name; }
    std::string Native(const std::string& name) const { return P("Texts/" + name); }

    int32_t Collect()
    {
        // The collector works on m_content in place, so the tests compare its texts and file list
        // after this call.
        return CScreenFileCollector(m_builder, m_content).CollectScreenFiles();
    }

    CRecordingBuilder m_builder;
    CBuildContent m_content;
    // These references point into m_content and must stay declared below it, because members are
    // initialised in the order of declaration.
    CClientData& m_client = m_content.m_ClientData;
    CServerFileData& m_server = m_content.m_ServerData;
    std::vector<std::string>& m_files = m_content.m_aSupportFiles;
};

TEST_F(ScreenFileCollectorTest, AFileShownByAScrollingTextScreenIsCollectedAndRenamedForTheClient)
{
    auto& screen = AddScreen<CVYXScreenScrollingText>(m_client.m_aScreenLists);
    ShowFile(screen);
    AddLanguage(screen, {{"IDS_HEADER_TEXT", Stored("other.txt")}, {kFileID, Stored("eula.rtf")}});
    // Only the first file message of a table counts, even when its file is missing.
    AddLanguage(screen, {{kFileID, Stored("missing.rtf")}, {kFileID, Stored("one.txt")}});

    // A missing file does not fail the collection: the result is 0, and the heading is the only
    // line written.
    EXPECT_EQ(Collect(), 0);

    EXPECT_EQ(Text(screen, 0, 1), "%TempLaunchFolder%\\eula.rtf");
    EXPECT_EQ(Text(screen, 0, 0), Stored("other.txt"));
    EXPECT_EQ(Text(screen, 1, 0), Stored("missing.rtf"));
    EXPECT_EQ(Text(screen, 1, 1), Stored("one.txt"));
    // The list keeps the path as the message had it, backslashes included; only the message text
    // changes.
    EXPECT_EQ(m_files, std::vector<std::string>{Stored("eula.rtf")});
    EXPECT_EQ(m_builder.m_aLines, std::vector<std::string>{"Collecting extra screen files..."});
}

TEST_F(ScreenFileCollectorTest, ScreensShowingTheirMessageTextAndOtherKindsAreSkipped)
{
    // No ShowFile call follows for this screen or the licence screen, so their files stay
    // uncollected although they exist on disk.
    auto& scrolling = AddScreen<CVYXScreenScrollingText>(m_client.m_aScreenLists);
    AddLanguage(scrolling, {{kFileID, Native("one.txt")}});
    auto& licence = AddScreen<CVYXScreenLicenseAgreement>(m_client.m_aScreenLists);
    AddLanguage(licence, {{kFileID, Native("two.txt")}});
    // This kind of screen is passed over even though its message has the same id and names an
    // existing file.
    auto& statics = AddScreen<CVYXScreenStaticText>(m_server.m_aScreenLists);
    AddLanguage(statics, {{kFileID, Native("eula.rtf")}});

    EXPECT_EQ(Collect(), 0);

    EXPECT_TRUE(m_files.empty());
    EXPECT_EQ(Text(scrolling, 0, 0), Native("one.txt"));
    EXPECT_EQ(Text(licence, 0, 0), Native("two.txt"));
    EXPECT_EQ(Text(statics, 0, 0), Native("eula.rtf"));
}

TEST_F(ScreenFileCollectorTest, CustomScreensHaveEveryFileCollectedAndServerScreensComeLast)
{
    // The server screen is added first, yet its file is expected last, so the order of adding does
    // not decide the order of the list.
    auto& server = AddScreen<CVYXScreenCustom>(m_server.m_aScreenLists);
    AddLanguage(server, {{"IDS_CTRL_SCROLLTEXT_FILE_01", Native("other.txt")}});
    auto& custom = AddScreen<CVYXScreenCustom>(m_client.m_aScreenLists);
    // A custom screen needs no ShowFile call. The ids decide: both numbered FILE messages are
    // taken from one table, while the BODY message keeps its text although it names an existing
    // file.
    AddLanguage(custom, {{"IDS_CTRL_SCROLLTEXT_FILE_01", Native("one.txt")},
                         {"IDS_CTRL_SCROLLTEXT_BODY_01", Native("eula.rtf")},
                         {"IDS_CTRL_SCROLLTEXT_FILE_02", Stored("two.txt")}});
    auto& licence = AddScreen<CVYXScreenLicenseAgreement>(m_client.m_aScreenLists);
    ShowFile(licence);
    AddLanguage(licence, {{kFileID, Native("readme.txt")}});

    EXPECT_EQ(Collect(), 0);

    EXPECT_EQ(m_files, (std::vector<std::string>{Native("one.txt"), Stored("two.txt"),
                                                 Native("readme.txt"), Native("other.txt")}));
    EXPECT_EQ(Text(custom, 0, 0), "%TempLaunchFolder%\\one.txt");
    EXPECT_EQ(Text(custom, 0, 1), Native("eula.rtf"));
    EXPECT_EQ(Text(custom, 0, 2), "%TempLaunchFolder%\\two.txt");
    EXPECT_EQ(Text(licence, 0, 0), "%TempLaunchFolder%\\readme.txt");
    EXPECT_EQ(Text(server, 0, 0), "%TempLaunchFolder%\\other.txt");
}

TEST_F(ScreenFileCollectorTest, TheClientPathIsTheFileNameInTheTemporaryLaunchFolder)
{
    // The name starts after the last separator of either kind, so "Texts/sub\eula.rtf" loses both
    // folders. A path without a separator comes back unchanged, with no launch folder put before
    // it.
    const struct {
        const char* path;
        const char* client;
    } cases[] = {
        {"C:\\Texts\\eula.rtf", "%TempLaunchFolder%\\eula.rtf"},
        {"/home/ann/Texts/eula.rtf", "%TempLaunchFolder%\\eula.rtf"},
        {"Texts/sub\\eula.rtf", "%TempLaunchFolder%\\eula.rtf"},
        {"eula.rtf", "eula.rtf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CScreenFileCollector::MakeClientPath(c.path), c.client) << c.path;
}
