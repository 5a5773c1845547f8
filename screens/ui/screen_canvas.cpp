/*
 * Hosts one screen at a time. ShowScreen drops the previous screen, loads the new one's images,
 * lays it out and makes its control windows; after that OnSize lays it out again and OnPaint draws
 * it. PaintBackground draws the same screen for a window lying on the canvas, through the same
 * painter and images. The screen pointer is borrowed, and is null while nothing is shown.
 */
#include "screens/ui/screen_canvas.h"

#include "screens/screen_tab_order.h"
#include "screens/ui/screen_canvas_windows.h"
#include "screens/ui/screen_paint.h"
#include "screens/ui/wx_ctrl_windows.h"
#include "screens/vyx_screen_base.h"

#include <wx/dcbuffer.h>

CScreenCanvas::CtrlWindowsMaker CScreenCanvas::ControlWindows()
{
    return [](CScreenCanvas& canvas) { return std::make_unique<CWxCtrlWindows>(&canvas); };
}

CScreenCanvas::CScreenCanvas(wxWindow* parent, EMode mode, CtrlWindowsMaker makeCtrlWindows,
                             wxSize size)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE),
      m_Mode(mode)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinClientSize(size);
    if (makeCtrlWindows)
        m_pCtrlWindows = makeCtrlWindows(*this);
    // Catches an empty maker as well as one that returned null, because CtrlWindows dereferences
    // the pointer without a check.
    if (!m_pCtrlWindows)
        m_pCtrlWindows = std::make_unique<CScreenCanvasWindows>(this);
    Bind(wxEVT_PAINT, &CScreenCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &CScreenCanvas::OnSize, this);
}

CScreenCanvas::~CScreenCanvas()
{
    // Set before the screen's windows are destroyed, so that IsWindow already answers false to
    // calls that come back during the teardown.
    m_bDestroying = true;
    HideScreen();
}

void CScreenCanvas::ShowScreen(CVYXScreenBase* screen)
{
    HideScreen();
    m_pScreen = screen;
    m_bPainted = false;
    if (!m_pScreen)
        return;
    m_StyleImages.LoadStyleImages(*m_pScreen);
    LayOut();
    CScreenTabOrder::CreateControlWindows(*m_pScreen, this, {}, {});
    Refresh();
}

void CScreenCanvas::HideScreen()
{
    if (m_pScreen)
        m_pScreen->DestroyWindows();
    m_StyleImages.FreeStyleImages();
    m_pScreen = nullptr;
}

void CScreenCanvas::LayOut()
{
    if (m_pScreen)
        m_pScreen->Layout(this, m_Mode == EMode::Design, GetClientRect(), 0);
}

void CScreenCanvas::SetSelectionHandler(std::function<void(int32_t)> handler)
{
    m_SelectionHandler = std::move(handler);
}

bool CScreenCanvas::IsWindow() const
{
    return !m_bDestroying && !IsBeingDeleted();
}

CRect CScreenCanvas::GetClientRect() const
{
    const wxSize size = GetClientSize();
    return {0, 0, size.GetWidth(), size.GetHeight()};
}

void CScreenCanvas::PostSelectionMessage(int32_t nCtrlID)
{
    // Posted, never sent: the selection is shown after the control has finished its change.
    CallAfter([this, nCtrlID] {
        // Looked up when the posted call runs, so a handler exchanged in the meantime is the one
        // that hears of the selection.
        if (m_SelectionHandler)
            m_SelectionHandler(nCtrlID);
    });
}

void CScreenCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    if (!m_pScreen) {
        dc.SetBackground(GetBackgroundColour());
        dc.Clear();
        return;
    }
    // The first painting of a shown screen puts its control list into tab order.
    if (!m_bPainted) {
        m_bPainted = true;
        CScreenTabOrder::SortControlsByTabOrder(*m_pScreen);
    }
    CScreenPaint::Paint(dc, *m_pScreen, m_StyleImages.Images(), {}, m_ControlPainter,
                        CScreenPaint::EControls::WithoutWindow);
    if (m_PaintHook)
        m_PaintHook(dc);
}

void CScreenCanvas::PaintBackground(wxDC& dc, const wxRect& hostRect, wxPoint at)
{
    const wxRect target(at, hostRect.GetSize());
    if (!m_pScreen) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(target);
        return;
    }
    wxDCClipper clip(dc, target);
    // Shifts the screen so that the host's part at hostRect lands on at. For a window at (40, 30)
    // drawing at (0, 0), the origin is (-40, -30), and the clip keeps the rest of the screen out.
    const wxPoint origin = at - hostRect.GetPosition();
    CScreenPaint::Paint(dc, *m_pScreen, m_StyleImages.Images(), {origin.x, origin.y},
                        m_ControlPainter, CScreenPaint::EControls::Beneath);
}

void CScreenCanvas::OnSize(wxSizeEvent& event)
{
    LayOut();
    Refresh();
    event.Skip();
}
