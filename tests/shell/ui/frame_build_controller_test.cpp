// While a build runs, every command goes through the frame's command state: the menus' path is
// gated (the document's commands refused), and a command reached with a state that did not come
// through the gate fails the debug check.
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/wx_command_id.h"
#include "tests/shell/ui/shown_main_frame.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/event.h>

using namespace MainFrameCommand;

namespace {

class FrameBuildControllerTest : public ShownMainFrame {
protected:
    // A state that says no build runs, as one made up beside the gate would.
    static CCommandState MadeUpState()
    {
        CCommandState state;
        state.m_bHasDocument = true;
        state.m_bModified = true;
        return state;
    }

    void InstallCountingSave()
    {
        m_Commands.Install(kFileSave, [this] { ++m_nSaves; });
    }

    int m_nSaves = 0;
};

TEST_F(FrameBuildControllerTest, WhileABuildRunsTheMenusPathRefusesTheDocumentsCommands)
{
    InstallCountingSave();
    m_pFrame->Builds().BeginWizardBuild([] {});
    EXPECT_TRUE(m_pFrame->GetCommandState().m_bBuildRunning);
    wxCommandEvent menu(wxEVT_MENU, WxIdOfCommand(kFileSave));
    m_pFrame->ProcessWindowEvent(menu);
    EXPECT_FALSE(m_Commands.Run(kFileSave, m_pFrame->GetCommandState()));
    EXPECT_EQ(m_nSaves, 0);
    m_pFrame->Builds().EndWizardBuild();
    m_Doc.SetModifiedFlag(true);
    EXPECT_TRUE(m_Commands.Run(kFileSave, m_pFrame->GetCommandState()));
    EXPECT_EQ(m_nSaves, 1);
}

TEST_F(FrameBuildControllerTest, ACommandReachedBesideTheGateWhileABuildRunsFailsTheCheck)
{
    InstallCountingSave();
    m_pFrame->Builds().BeginWizardBuild([] {});
    EXPECT_NONFATAL_FAILURE(m_Commands.Run(kFileSave, MadeUpState()), "without the frame's command state");
    m_pFrame->Builds().EndWizardBuild();
    // With no build running there is nothing to bypass.
    EXPECT_TRUE(m_Commands.Run(kFileSave, MadeUpState()));
}

TEST_F(FrameBuildControllerTest, ADocumentJobIsGatedAsABuildIs)
{
    InstallCountingSave();
    bool bypassFailed = false;
    const int result = m_pFrame->Builds().RunDocumentJob([&] {
        m_pFrame->CallAfter([&] {
            EXPECT_TRUE(m_pFrame->GetCommandState().m_bBuildRunning);
            EXPECT_FALSE(m_Commands.Run(kFileSave, m_pFrame->GetCommandState()));
            EXPECT_NONFATAL_FAILURE(m_Commands.Run(kFileSave, MadeUpState()), "without the frame's command state");
            bypassFailed = true;
        });
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(bypassFailed);
    EXPECT_FALSE(m_pFrame->GetCommandState().m_bBuildRunning);
}

} // namespace
