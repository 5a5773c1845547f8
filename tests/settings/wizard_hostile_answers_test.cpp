// Every road through the wizard, with answers made to break generated Lua (quotes, backslashes,
// long brackets, lone CR and LF, "\999", code after a line break): the scripts of the new project
// hold none of the markers and tokens the road fills, and compile.
#include "lua_chunk_check.h"
#include "scripted_sheet_view.h"
#include "settings/new_project_wizard.h"
#include "settings_fixture.h"

#include "screens/qm_event.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each piece breaks a Lua string in its own way when inserted raw: quotes end it, a line break
// cuts it off, and "\999" is a decimal escape above 255, which does not compile. The text after
// the CR LF would become a statement on its own line.
const std::string kHostile = "q\"uo'te \\ end]] [[ \r\nos.exit() -- \rlone\nlf \\999 \t\a\b\x7f \"..'";

// Every text answer becomes hostile; numbers stay as the road needs them.
void MakeHostile(CProjectWizardAnswers& a)
{
    // The table holds pointers to members, and text is null for an answer that is not text. The
    // key is appended so that each answer differs and a printed script shows which one went where.
    for (const SWizardAnswerKey& entry : WizardAnswerKeys()) {
        if (entry.text)
            a.*entry.text = kHostile + entry.key;
    }
    // Set after the loop and without a key, because the test later compares the encryption key
    // with kHostile itself.
    a.m_strServerFilesPrefix = kHostile;
    a.m_strEncKey = kHostile;
}

struct SRoad {
    int interfaceType;
    int silent;
    int updateMethod;
    int patchMethod;
    int versionMethod;
    int valueType;

    std::string Name() const
    {
        std::ostringstream out;
        out << "interface " << interfaceType << " silent " << silent << " update " << updateMethod << " patch "
            << patchMethod << " version " << versionMethod << " type " << valueType;
        return out.str();
    }
};

std::vector<SRoad> AllRoads()
{
    std::vector<SRoad> roads;
    // Pairs of version method and value type: three types for method 0, five for method 1, three
    // for method 2 and one for method 3, twelve in all.
    const std::pair<int, int> versions[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3},
                                            {1, 4}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
    // Update method 0 is combined with all four patch methods, update method 1 with patch method 0
    // alone. That gives 3 * 2 * (4 + 1) * 12 = 360 roads, the count the test insists on.
    for (int interfaceType = 0; interfaceType < 3; ++interfaceType)
        for (int silent = 0; silent < 2; ++silent)
            for (int updateMethod = 0; updateMethod < 2; ++updateMethod)
                for (int patch = 0; patch < (updateMethod == 0 ? 4 : 1); ++patch)
                    for (auto [method, type] : versions)
                        roads.push_back({interfaceType, silent, updateMethod, patch, method, type});
    return roads;
}

} // namespace

class WizardHostileAnswersTest : public SettingsTest {};

TEST_F(WizardHostileAnswersTest, EveryRoadGivesScriptsThatCompile)
{
    CScriptedSheetView view;
    // One wizard, one view and one fixture document serve all the roads, so anything a run leaves
    // behind meets the next one.
    CNewProjectWizard wizard([this] { return m_doc.get(); }, &view);
    const std::vector<SRoad> roads = AllRoads();
    ASSERT_EQ(roads.size(), 360u);
    int index = 0;
    for (const SRoad& road : roads) {
        SCOPED_TRACE(road.Name());
        // Cycles through 0 to 3 to vary server type, upload method and registry main key without
        // multiplying the roads; road 5 gets 1.
        const int spread = index++ % 4;
        view.m_answer = [&road, spread](int page, CProjectWizardAnswers& a, const ProjectTemplateList& templates) {
            if (page == kPageGeneralInfo) {
                MakeHostile(a);
                a.m_nInterfaceType = road.interfaceType;
                a.m_bSilentUntilUpdateAvailable = road.silent;
                a.m_nServerType = spread;
                a.m_nUploadMethod = spread;
                a.m_nUpdateMethod = road.updateMethod;
                a.m_nPatchDownloadMethod = road.patchMethod;
                a.m_nVersionIdMethod = road.versionMethod;
                // The same type goes to all three fields, whichever of them the version method
                // uses.
                a.m_nRegValueType = a.m_nINIValueType = a.m_nFileValueType = road.valueType;
                a.m_nRegMainKey = spread;
                a.m_bPatchWaitForReturn = a.m_bPatchUseReturnCode = 1;
                a.m_nReturnCode = -3;
            }
            if (page == kPageServerFilesPrefix || page == kPagePatchSettings)
                MakeHostile(a); // after the pages' own proposals
            // Kind 4 needs a number; 4294967295 is the largest value of 32 unsigned bits and would
            // not fit a signed int.
            if (page == kPageTargetVersion)
                a.m_strTargetValue = a.m_nTargetKind == 4 ? "4294967295" : kHostile;
            if (page == kPageSelectTemplate && !templates.empty())
                a.m_pSelectedTemplate = templates.front().get();
        };
        ASSERT_EQ(wizard.Run(nullptr), 0) << (view.m_aRefusals.empty() ? "" : view.m_aRefusals.back());
        // The streamed text is evaluated on failure alone, so front() is not called on an empty
        // list.
        ASSERT_TRUE(m_notifier.m_shownMessages.empty()) << m_notifier.m_shownMessages.front().text;

        for (const char* name : {"Client Script", "Server Script"}) {
            const std::string& script = m_doc->Scripts().FindScript(name)->m_strScript;
            EXPECT_EQ(LuaCompileError(script, name), "") << script;
            EXPECT_EQ(script.find("__QM_INSERT"), std::string::npos) << name << ":\n" << script;
            EXPECT_EQ(script.find("<<QM_INSERT"), std::string::npos) << name << ":\n" << script;
            // Compiling is not enough, since a script with this line broken out may still be valid
            // Lua. Correctly escaped, the text before os.exit() is a backslash and a letter, not a
            // real line feed.
            EXPECT_EQ(script.find("\nos.exit()"), std::string::npos) << name;
        }
        if (road.interfaceType == 0 && road.updateMethod == 0) {
            std::vector<std::string> screens;
            m_doc->ScreenLists().GetScreenNamesOfList(screens, "Download Patch");
            // Indexed by patch method: 0 and 1 share the HTTP screen, 2 keeps FTP and 3 keeps LAN.
            static const char* const kKept[] = {"Download File (HTTP)", "Download File (HTTP)",
                                                "Download File (FTP)", "Download File (LAN)"};
            EXPECT_EQ(screens, (std::vector<std::string>{"Update Available", kKept[road.patchMethod]}));
        }
        // The key is stored as data and not as Lua text, so it must come through without escaping.
        EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_strEncKey, kHostile);
    }
}
