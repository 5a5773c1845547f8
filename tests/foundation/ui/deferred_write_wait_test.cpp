// While an undo base is written on a worker, events that only draw pass at once, and input, timers
// and posted calls reach their handlers only after the write has ended.
#include "foundation/ui/deferred_write_wait.h"

#include "foundation/archive.h"
#include "foundation/snapshot_undo.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <mutex>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace {

// An owner whose state is written only once its gate is open (or after a long bound, so that a
// wait for it that should not happen fails the test instead of hanging it).
class CGatedOwner : public CSnapshotUndo {
public:
    ~CGatedOwner() override
    {
        Open();
        WaitForDeferredWrites();
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            return;
        std::unique_lock<std::mutex> lock(m_lock);
        m_Changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_bOpen; });
        m_bWritten = m_bOpen;
        ar << uint32_t{7};
    }
    void ResetBeforeLoad() override {}

    void Open()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bOpen = true;
        m_Changed.notify_all();
    }
    bool Written()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_bWritten;
    }
    void StartBase()
    {
        DeferCheckpoint();
        StartDeferredCheckpoint();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_Changed;
    bool m_bOpen = false;
    bool m_bWritten = false;
};

} // namespace

TEST(DeferredWriteWait, DrawingGoesOnWhileABaseIsWritten)
{
    CDeferredWriteWait filter;
    CGatedOwner owner;
    owner.StartBase();
    for (wxEventType type : std::initializer_list<wxEventType>{wxEVT_PAINT, wxEVT_ERASE_BACKGROUND, wxEVT_SIZE, wxEVT_MOVE, wxEVT_IDLE, wxEVT_UPDATE_UI,
                             wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_SET_CURSOR}) {
        wxCommandEvent event(type);
        EXPECT_EQ(filter.FilterEvent(event), wxEventFilter::Event_Skip);
        EXPECT_TRUE(CSnapshotUndo::IsAnyDeferredWriteStarted()) << type;
    }
    EXPECT_FALSE(owner.Written());
    owner.Open();
    wxCommandEvent focus(wxEVT_SET_FOCUS);
    EXPECT_EQ(filter.FilterEvent(focus), wxEventFilter::Event_Skip);
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    EXPECT_TRUE(owner.Written());
}

// Each source of a change, started right after the write: its handler finds the write waited for.
TEST(DeferredWriteWait, InputTimersAndPostedCallsWaitForTheWrite)
{
    const CDeferredWriteWait filter;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Deferred", wxDefaultPosition, wxSize(300, 200));
    auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    frame->Show();
    // Keys and clicks reach the active window only. The toolkit names the panel as the focus as soon
    // as it is asked to, also while its window is not yet the active one.
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the frame never became the active window";
    panel->SetSize(frame->GetClientSize());
    // The click below goes to the panel's middle on the server: the panel has its size there once
    // the frame has run a frame.
    ASSERT_TRUE(UiTest::WaitForFrame(panel)) << "the frame ran no frame";
    panel->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([panel] { return wxWindow::FindFocus() == panel; })) << "the panel never took the focus";

    int handled = 0;
    bool startedAtHandler = true;
    auto note = [&] {
        startedAtHandler = CSnapshotUndo::IsAnyDeferredWriteStarted();
        ++handled;
    };
    panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { note(); });
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        note();
        event.Skip();
    });
    wxTimer timer(frame);
    frame->Bind(wxEVT_TIMER, [&](wxTimerEvent&) { note(); });

    const std::pair<const char*, std::function<void()>> sources[] = {
        {"key", [] { EXPECT_TRUE(UiTest::CKeyDriver::Press('k')); }},
        {"click",
         [panel] {
             UiTest::MovePointer(panel->GetScreenRect().GetPosition() + panel->GetSize() / 2);
             UiTest::ClickButton(wxMOUSE_BTN_LEFT);
         }},
        {"timer", [&timer] { timer.StartOnce(1); }},
        {"posted call", [&] { frame->CallAfter(note); }},
    };
    for (const auto& [name, source] : sources) {
        CGatedOwner owner;
        owner.Open();
        startedAtHandler = true;
        const int before = handled;
        owner.StartBase();
        source();
        ASSERT_TRUE(UiTest::WaitFor([&] { return handled > before; })) << "the " << name << " never reached its handler";
        EXPECT_FALSE(startedAtHandler) << name;
    }
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}

// Where no filter would make events wait, the base is written at once, on this thread.
TEST(DeferredWriteWait, WithoutTheFilterABaseIsWrittenAtOnce)
{
    {
        CGatedOwner owner;
        owner.Open();
        owner.DeferCheckpoint();
        CDeferredWriteWait::WriteSoon(owner);
        EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
        EXPECT_TRUE(owner.Written());
    }
    const CDeferredWriteWait filter;
    CGatedOwner owner;
    owner.DeferCheckpoint();
    CDeferredWriteWait::WriteSoon(owner);
    EXPECT_TRUE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    owner.Open();
    EXPECT_EQ(owner.GetUndoCount(), 1u);
    EXPECT_TRUE(owner.Written());
}

// The rule the write relies on, checked: a handler of an event that only shows fails the test when
// it begins a change while a write runs. Input may change things (the filter has waited for the
// write by then), and so may any handler when no write runs.
TEST(DeferredWriteWait, AChangeFromAHandlerThatOnlyShowsFailsWhileABaseIsWritten)
{
    const CDeferredWriteWait filter;
    CGatedOwner owner;
    owner.Open();
    wxEvtHandler handler;
    const char* const kBroken = "changed the document while a deferred undo write read it";
    for (wxEventType type : std::initializer_list<wxEventType>{wxEVT_PAINT, wxEVT_SIZE, wxEVT_IDLE, wxEVT_UPDATE_UI}) {
        handler.Bind(wxEventTypeTag<wxCommandEvent>(type), [&](wxCommandEvent&) { owner.SaveCheckpoint(); });
        wxCommandEvent event(type);
        owner.StartBase();
        EXPECT_NONFATAL_FAILURE(handler.ProcessEvent(event), kBroken);
        // Without a write running the same change passes.
        handler.ProcessEvent(event);
    }
    for (wxEventType type : std::initializer_list<wxEventType>{wxEVT_MENU, wxEVT_CHAR, wxEVT_TIMER}) {
        handler.Bind(wxEventTypeTag<wxCommandEvent>(type), [&](wxCommandEvent&) { owner.SaveCheckpoint(); });
        wxCommandEvent event(type);
        owner.StartBase();
        handler.ProcessEvent(event);
        EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted()) << type;
    }
}

// Reading while a write runs is what such handlers do: the Undo command's enabling asks the counts.
TEST(DeferredWriteWait, AHandlerThatOnlyShowsMayReadWhileABaseIsWritten)
{
    const CDeferredWriteWait filter;
    CGatedOwner owner;
    owner.Open();
    wxEvtHandler handler;
    size_t count = 0;
    handler.Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent&) { count = owner.GetUndoCount(); });
    owner.StartBase();
    wxUpdateUIEvent event;
    handler.ProcessEvent(event);
    EXPECT_EQ(count, 1u);
}
