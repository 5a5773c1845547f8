// The sweep of the importer's window: the "Import Ravolin 1.0 Project" dialog empty and filled in
// (the password box then on), over the main frame as Open shows it, swept with real right-clicks
// and keys and then ended with Esc.
#include "import_v1/server_file_key.h"
#include "import_v1/ui/import_legacy_project_dlg.h"
#include "tests/import_v1/fixture_tool/sample_fixtures.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/ui/placed_window_sweeps.h"
#include "tests/support/ui/ui_test_support.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// The least each window's sweep reaches, by the window's name, measured from good sweeps on the
// 1366x768 test screen.
const UiTest::CWindowSweep::Floors kFloors = {
    {"import_dialog_empty", {.windows = 1, .keys = 59, .textBoxes = 3}},
    {"import_dialog_empty_esc", {.keys = 1, .dialogsEnded = 1}},
    {"import_dialog_filled", {.windows = 1, .keys = 65, .textBoxes = 4}},
    {"import_dialog_filled_esc", {.keys = 1, .dialogsEnded = 1}},
};

class ImportWindowSweep : public DesignDocTest, public testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        DesignDocTest::TearDown();
        // The sweep's leftover queued work runs before the summary.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the sweep's queued work never ran";
        std::printf("import sweep: %s\n", m_Sweep.Summary().c_str());
    }

    // The dialog over a frame standing for the main frame, swept inside its loop, then Esc.
    void SweepDialog(const CLegacyImportChoice& choice, const std::string& name)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Ravolin", wxPoint(40, 40), wxSize(700, 500));
        frame->Show();
        {
            CImportLegacyProjectDlg dialog(frame, choice, P("projects"));
            dialog.CallAfter([&] {
                EXPECT_TRUE(m_Sweep.Sweep(&dialog, name));
                EXPECT_TRUE(m_Sweep.EndWithEsc(dialog, name));
            });
            EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << name;
        }
        frame->Destroy();
        ASSERT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
    }

    CLegacyImportChoice FilledChoice()
    {
        std::filesystem::create_directories(P("in"));
        std::filesystem::create_directories(P("out"));
        std::string error;
        EXPECT_TRUE(CV1SampleFixtures::WriteSamples(P("in"), GetServerFileKey(), &error)) << error;
        CLegacyImportChoice choice;
        choice.m_strClientProject = P("in") + "/" + CV1SampleFixtures::kProjectFileName;
        choice.m_strServerFile = P("in") + "/" + CV1SampleFixtures::kServerFileName;
        choice.m_bPasswordProtected = true;
        choice.m_strPassword = "secret";
        choice.m_strOutputPath = P("out") + "/New.rv2";
        return choice;
    }

    UiTest::CPlacedWindowSweeps m_Sweep{kFloors};
};

TEST_P(ImportWindowSweep, TheImportDialogTakesMenusKeysAndTextAndEscEndsIt)
{
    if (GetParam() == 0)
        SweepDialog(CLegacyImportChoice{}, "import_dialog_empty");
    else
        SweepDialog(FilledChoice(), "import_dialog_filled");
    EXPECT_GT(m_Sweep.Counts().windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, ImportWindowSweep, testing::Values(0, 1));

} // namespace
