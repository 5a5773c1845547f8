// The screen canvas as a host: it makes control windows through the factory its creator gives,
// paints only the controls without a live window, posts the layout editor's selection, and moves
// the keyboard focus between the control windows.
#include "screen_ui_fixture.h"

#include "screens/screen_tab_order.h"
#include "screens/ui/screen_canvas.h"
#include "screens/ui/screen_canvas_windows.h"
#include "screens/ui/screen_paint.h"
#include "screens/ui/screen_thumbnail.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "tests/screens/input_control_fakes.h"
#include "tests/screens/list_progress_radio_fakes.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

// Makes button and radio-button windows (fakes that only keep their state) and records which
// controls it was asked to focus; measures with wx like the canvas's own factory.
class CButtonAndRadioWindows : public CScreenCanvasWindows {
public:
    explicit CButtonAndRadioWindows(wxWindow* host) : CScreenCanvasWindows(host) {}

    std::unique_ptr<IButtonWindow> CreateButtonWindow(CVYXCtrlButton&,
                                                      const CButtonWindowSpec& desc) override
    {
        ++m_nMade;
        auto window = std::make_unique<CFakeButtonWindow>(desc);
        window->m_pHistory = &m_aHistory;
        return window;
    }
    std::unique_ptr<IRadioButtonWindow>
    CreateRadioButtonWindow(CVYXCtrlRadioButton&, const CRadioButtonWindowSpec&) override
    {
        ++m_nMade;
        return std::make_unique<CFakeRadioWindow>();
    }
    void FocusControl(CVYXCtrlBase& control, LabelFocusKind) override
    {
        m_aFocused.push_back(control.GetID());
    }

    int m_nMade = 0;
    std::vector<std::string> m_aHistory;
    std::vector<int32_t> m_aFocused;
};

// Records the controls it is asked to paint.
class CRecordingPainter : public IScreenCtrlPainter {
public:
    void PaintControl(wxDC&, CVYXCtrlBase& control, CPoint) override
    {
        m_aPainted.push_back(control.GetID());
    }
    std::vector<int32_t> m_aPainted;
};

bool Contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

class ScreenCanvasTest : public ScreenUiFixture {
protected:
    void SetUp() override
    {
        ScreenUiFixture::SetUp();
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Canvas");
        m_pCanvas = new CScreenCanvas(m_pFrame, CScreenCanvas::EMode::Design,
                                      [this](CScreenCanvas& canvas) {
                                          m_pMakerCanvas = &canvas;
                                          auto windows =
                                              std::make_unique<CButtonAndRadioWindows>(&canvas);
                                          m_pWindows = windows.get();
                                          return windows;
                                      });
        m_pFrame->SetClientSize(m_pCanvas->GetSize());
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the canvas's frame was never placed";
    }
    void TearDown() override
    {
        wxFrame* frame = m_pFrame;
        frame->Destroy();
        EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); }))
            << "the canvas's frame was never destroyed";
        ScreenUiFixture::TearDown();
    }

    std::vector<int32_t> PaintedControls(CVYXScreenBase& screen, CScreenPaint::EControls which)
    {
        wxBitmap bitmap(497, 362);
        wxMemoryDC dc(bitmap);
        CRecordingPainter painter;
        CScreenPaint::Paint(dc, screen, {}, {}, painter, which);
        return painter.m_aPainted;
    }

    // The gallery screen shown on the canvas; it lives until the canvas is gone.
    CVYXScreenBase* Show(const std::string& name)
    {
        m_pScreen = LoadGalleryScreen(name);
        m_pCanvas->ShowScreen(m_pScreen.get());
        return m_pScreen.get();
    }

    std::unique_ptr<CVYXScreenBase> m_pScreen;
    wxFrame* m_pFrame = nullptr;
    CScreenCanvas* m_pCanvas = nullptr;
    CScreenCanvas* m_pMakerCanvas = nullptr;
    CButtonAndRadioWindows* m_pWindows = nullptr;
};

TEST_F(ScreenCanvasTest, MakesWindowsThroughTheGivenFactoryAndPaintsTheOthers)
{
    EXPECT_EQ(m_pMakerCanvas, m_pCanvas);
    EXPECT_EQ(&m_pCanvas->CtrlWindows(), m_pWindows);
    CVYXScreenBase* screen = Show("Select Shortcut Folder");
    ASSERT_NE(screen, nullptr);
    // Four navigation buttons (Back, Next, Cancel, Help) and the two radio buttons.
    EXPECT_EQ(m_pWindows->m_nMade, 6);

    // Controls with windows paint themselves; static texts are the screen's; hidden ones are
    // left out. A bitmap gets every visible control.
    CVYXCtrlBase* combo = nullptr;
    for (const auto& control : screen->GetControls())
        if (control->GetType() == kCtrlComboBox)
            combo = control.get();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(PaintedControls(*screen, CScreenPaint::EControls::WithoutWindow),
              std::vector<int32_t>{combo->GetID()});
    const std::vector<int32_t> all = PaintedControls(*screen, CScreenPaint::EControls::All);
    EXPECT_TRUE(Contains(all, kCtrlIDNext));
    EXPECT_TRUE(Contains(all, combo->GetID()));
    EXPECT_FALSE(Contains(all, kCtrlIDTopInstructions));
    combo->SetVisible(false);
    EXPECT_TRUE(PaintedControls(*screen, CScreenPaint::EControls::WithoutWindow).empty());

    // Showing nothing destroys the windows.
    m_pCanvas->ShowScreen(nullptr);
    EXPECT_EQ(std::count(m_pWindows->m_aHistory.begin(), m_pWindows->m_aHistory.end(),
                         std::string("Deleted")),
              4);
    EXPECT_EQ(m_pCanvas->GetScreen(), nullptr);
}

TEST_F(ScreenCanvasTest, SelectionIsPostedNotSent)
{
    CVYXScreenBase* screen = Show("Static Text");
    ASSERT_NE(screen, nullptr);
    std::vector<int32_t> selected;
    m_pCanvas->SetSelectionHandler([&](int32_t nCtrlID) { selected.push_back(nCtrlID); });
    screen->FindControlByID(kCtrlIDNext)->SetSelected(true);
    EXPECT_TRUE(selected.empty());
    ASSERT_TRUE(UiTest::WaitFor([&] { return !selected.empty(); })) << "the selection was never posted";
    EXPECT_EQ(selected, std::vector<int32_t>{kCtrlIDNext});
    screen->FindControlByID(kCtrlIDNext)->SetSelected(false);
    // Negative check: no second selection once the calls queued so far have run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the deselection's queued work never ran";
    EXPECT_EQ(selected.size(), 1u);
}

// Select Shortcut Folder: a row of two radio buttons between the buttons.
TEST_F(ScreenCanvasTest, TabSkipsARowOfRadioButtonsAndEntersItAtTheCheckedOne)
{
    CVYXScreenBase* screen = Show("Select Shortcut Folder");
    ASSERT_NE(screen, nullptr);
    std::vector<CVYXCtrlBase*> items;
    for (CVYXCtrlBase* control : CScreenTabOrder::ControlsInTabOrder(*screen))
        if (control->GetWindow())
            items.push_back(control);
    auto firstRadio = std::find_if(items.begin(), items.end(), [](CVYXCtrlBase* control) {
        return control->GetType() == kCtrlRadioButton;
    });
    ASSERT_NE(firstRadio, items.end());
    ASSERT_TRUE(firstRadio + 1 != items.end() && (*(firstRadio + 1))->GetType() == kCtrlRadioButton);
    auto* first = static_cast<CVYXCtrlRadioButton*>(*firstRadio);
    auto* second = static_cast<CVYXCtrlRadioButton*>(*(firstRadio + 1));
    CVYXCtrlBase* const before = firstRadio == items.begin() ? items.back() : *(firstRadio - 1);
    CVYXCtrlBase* const after = firstRadio + 2 == items.end() ? items.front() : *(firstRadio + 2);

    screen->TabToNextControl(false, first->GetWindow());
    ASSERT_EQ(m_pWindows->m_aFocused.size(), 1u);
    EXPECT_EQ(m_pWindows->m_aFocused.back(), after->GetID());
    EXPECT_EQ(screen->GetFocusWindow(), after->GetWindow());

    second->SetChecked(1);
    screen->TabToNextControl(false, before->GetWindow());
    EXPECT_EQ(m_pWindows->m_aFocused.back(), second->GetID());

    // Arrow keys move the check along the row; the Next button stays the default one.
    screen->MoveRadioSelection(0x26 /* up */, second->GetWindow());
    EXPECT_EQ(m_pWindows->m_aFocused.back(), first->GetID());
    EXPECT_EQ(first->GetChecked(), 1);
    auto* next = dynamic_cast<IButtonWindow*>(screen->FindControlByID(kCtrlIDNext)->GetWindow());
    auto* back = dynamic_cast<IButtonWindow*>(screen->FindControlByID(kCtrlIDBack)->GetWindow());
    ASSERT_TRUE(next && back);
    EXPECT_TRUE(next->IsDefault());
    EXPECT_FALSE(back->IsDefault());

    // A focused navigation button is the default one itself.
    screen->SetFocusWindow(back);
    m_pCanvas->UpdateDefaultButton(*screen);
    EXPECT_TRUE(back->IsDefault());
    EXPECT_FALSE(next->IsDefault());
}

// A thumbnail of a screen the canvas shows keeps the canvas's layout and windows; once hidden,
// the screen no longer points at the canvas and a thumbnail lays it out by itself.
TEST_F(ScreenCanvasTest, ThumbnailsLeaveAShownScreenToItsCanvas)
{
    CVYXScreenBase* screen = Show("Static Text");
    ASSERT_NE(screen, nullptr);
    CVYXCtrlBase* next = screen->FindControlByID(kCtrlIDNext);
    ICtrlWindow* window = next->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(CScreenThumbnail::Paint(*screen).IsOk());
    EXPECT_EQ(screen->GetParentWindow(), m_pCanvas);
    EXPECT_EQ(next->GetWindow(), window);

    m_pCanvas->ShowScreen(nullptr);
    EXPECT_EQ(screen->GetParentWindow(), nullptr);
    const wxBitmap small = CScreenThumbnail::Scale(CScreenThumbnail::Paint(*screen), {124, 90});
    EXPECT_EQ(small.GetSize(), wxSize(124, 90));
    EXPECT_NE(screen->GetParentWindow(), nullptr);
    EXPECT_NE(screen->GetParentWindow(), m_pCanvas);
    EXPECT_EQ(next->GetWindow(), nullptr);
}
