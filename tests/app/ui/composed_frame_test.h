#pragma once
// The main frame as the program composes it (the session's services, the document host, the
// notifier) over a scratch folder that stands for the user's home, for window tests that drive the
// whole design environment.
#include "app/gui_session_services.h"
#include "foundation/notifier.h"
#include "foundation/scoped_service.h"
#include "project/design_doc.h"
#include "foundation/main_frame_command_table.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <wx/gdicmn.h>

class ComposedFrameTest : public testing::Test {
protected:
    explicit ComposedFrameTest(const char* scratchName);

    // The program's data folder, the home folder and the session's services; m_pDoc is then a
    // document of its own, to be opened or made new before the frame shows.
    void StartSession();
    // Builds the frame over m_pDoc as the program does, at place when one is given, shows it and
    // waits until the window manager has placed it.
    testing::AssertionResult ShowFrame(const wxRect& place = wxRect());
    // Closes the frame unchanged if it is still open and waits for every window to go.
    void TearDown() override;

    CScratchFolder m_scratch;
    const std::filesystem::path m_Temp = m_scratch.Path();
    CScopedEnv m_Home{"HOME", (m_Temp / "home").c_str()};
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    std::unique_ptr<CGuiSessionServices> m_pServices;
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
};
