/*
 * Builds and takes down the main frame for window tests. StartSession must come before ShowFrame,
 * which builds the frame over the document and services made there, and TearDown releases them in
 * the reverse order once the windows have gone.
 */
#include "tests/app/ui/composed_frame_test.h"

#include "foundation/app_context.h"
#include "foundation/ui/frame_services.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/project/test_design_doc.h"

#include <chrono>
#include <wx/toplevel.h>

ComposedFrameTest::ComposedFrameTest(const char* scratchName) : m_scratch(scratchName) {}

void ComposedFrameTest::StartSession()
{
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    std::filesystem::create_directories(m_Temp / "home");
    m_pServices = std::make_unique<CGuiSessionServices>();
    m_pDoc = std::make_unique<CTestDesignDoc>();
}

testing::AssertionResult ComposedFrameTest::ShowFrame(const wxRect& place)
{
    // wxWidgets deletes a top-level window itself after it closes, so the pointer is not owned
    // here.
    m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
    m_Host.SetFrame(m_pFrame);
    m_pServices->FrameSetup()(*m_pFrame);
    m_pFrame->DocumentLife().OnDocumentChanged();
    if (!place.IsEmpty())
        m_pFrame->SetSize(place);
    m_pFrame->Show();
    if (!UiTest::WaitUntilPlaced(m_pFrame))
        return testing::AssertionFailure() << "the main frame was not placed on the screen";
    return testing::AssertionSuccess();
}

void ComposedFrameTest::TearDown()
{
    // A test may have closed the frame itself: then the pointer is stale and no frame is left.
    if (m_pFrame && wxTopLevelWindows.Find(m_pFrame)) {
        // The flag is cleared so that no unsaved changes stand in the way of closing.
        m_pDoc->SetModifiedFlag(false);
        EXPECT_TRUE(m_pFrame->Close());
    }
    // Closing only schedules the frame's deletion; the document it refers to must outlive it.
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(10)));
    m_pDoc.reset();
    m_pServices.reset();
}
