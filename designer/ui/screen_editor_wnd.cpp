/*
 * Lets the user lay out a custom screen by mouse, keyboard and menu, as a scrolled window holding
 * a canvas child that shows the screen. The model keeps screen, selection, tool mode and scroll
 * position; the window turns input into model calls and paints the result. Mouse input from window
 * and canvas is brought to window coordinates before it is handled, while control rectangles stay
 * in layout coordinates. A change that needs new control windows goes through ShowScreen, which
 * rebuilds them after the current event. The owner's handlers are mostly called deferred too, with
 * each control pointer checked again first. Create has to succeed after construction before there
 * is a canvas.
 */
#include "designer/ui/screen_editor_wnd.h"

#include "designer/screen_editor_tracker.h"
#include "designer/ui/screen_preview_services.h"
#include "designer/ui/screen_window_frame_painter.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "project/design_doc_host.h"
#include "screens/vyx_ctrl_base.h"
#include "foundation/ui/wx_command_id.h"
#include "screens/vyx_screen_custom.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace {

// wxRect takes a width and a height where CRect stores right and bottom, so the size is worked out
// here: left 10 and right 60 give a width of 50.
wxRect EditorWxRect(const CRect& r)
{
    return wxRect(r.left, r.top, r.Width(), r.Height());
}

CPoint EditorPoint(wxPoint p)
{
    return {p.x, p.y};
}

// Opposite handles share a cursor because they size along the same axis. wxCURSOR_NONE stands for
// "no handle here", and UpdateCursor then decides for itself what to show.
wxStockCursor HandleCursor(int handle)
{
    switch (handle) {
    case CScreenEditorTracker::kHandleTopLeft:
    case CScreenEditorTracker::kHandleBottomRight: return wxCURSOR_SIZENWSE;
    case CScreenEditorTracker::kHandleTopRight:
    case CScreenEditorTracker::kHandleBottomLeft: return wxCURSOR_SIZENESW;
    case CScreenEditorTracker::kHandleTop:
    case CScreenEditorTracker::kHandleBottom: return wxCURSOR_SIZENS;
    case CScreenEditorTracker::kHandleLeft:
    case CScreenEditorTracker::kHandleRight: return wxCURSOR_SIZEWE;
    default: return wxCURSOR_NONE;
    }
}

// wxEventType values are not compile-time constants, so they cannot be switch labels and are
// compared one by one.
CEditorScroller::ERequest ScrollRequestOf(wxEventType type)
{
    if (type == wxEVT_SCROLLWIN_LINEUP)
        return CEditorScroller::kLineUp;
    if (type == wxEVT_SCROLLWIN_LINEDOWN)
        return CEditorScroller::kLineDown;
    if (type == wxEVT_SCROLLWIN_PAGEUP)
        return CEditorScroller::kPageUp;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        return CEditorScroller::kPageDown;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        return CEditorScroller::kThumbTrack;
    if (type == wxEVT_SCROLLWIN_THUMBRELEASE)
        return CEditorScroller::kThumbPosition;
    return CEditorScroller::kEndScroll;
}

} // namespace

// A drag in progress with the mouse captured: the rubber band of a tool, or a selected control's
// tracker (moved or sized by a handle).
class CScreenEditorWnd::CTracking {
public:
    // A rubber band grows from an empty rectangle at the pressed point; a tracker drag starts from
    // the control's present rectangle.
    enum EKind { kRubberBand, kTracker };

    EKind m_Kind = kRubberBand;
    // Where the button went down. Every distance is measured from here and applied to m_rcStart,
    // so rounding or clamping in one step does not add up over a long drag.
    wxPoint m_ptStart;
    // Used by tracker drags; a rubber band keeps kHandleNone and is pulled by its bottom right
    // corner instead.
    int m_nHandle = CScreenEditorTracker::kHandleNone;
    CRect m_rcStart;   // window coordinates
    CRect m_rcCurrent; // window coordinates
    CRect m_rcBounds;  // window coordinates; the tracker's bounds
    // Stays true once the pointer has left the start, even if it comes back to it. Until then the
    // band is not drawn, and releasing a tracker changes nothing.
    bool m_bMoved = false;
    // Not owned. The control may be gone by the time the button is released, so OnLeftUp asks the
    // model about it before using it.
    CVYXCtrlBase* m_pControl = nullptr;

    // Works out the rectangle for the pointer's present position, from the start and not from the
    // last call. A press at (100, 100) followed to (130, 120) gives the distance (30, 20),
    // whatever points came between.
    void Follow(wxPoint point)
    {
        const CPoint distance{point.x - m_ptStart.x, point.y - m_ptStart.y};
        if (distance.x != 0 || distance.y != 0)
            m_bMoved = true;
        if (m_Kind == kTracker) {
            m_rcCurrent = CScreenEditorTracker(m_rcBounds, m_rcStart).Track(m_nHandle, distance);
            return;
        }
        // The band never turns inside out and keeps the tracker's minimum size once dragged.
        m_rcCurrent = m_bMoved ? CScreenEditorTracker(m_rcStart)
                                     .Track(CScreenEditorTracker::kHandleBottomRight, distance)
                               : m_rcStart;
    }
};

// The wx window does not exist yet at this point; Create makes it, together with the canvas.
CScreenEditorWnd::CScreenEditorWnd(CDesignDoc* doc, CVYXScreenCustom* screen, int nClientWidth, int nClientHeight)
    : m_Model(doc, screen, nClientWidth, nClientHeight)
{
    m_Scroller.Attach(this);
}

// The children are destroyed here and not left to wxWindow's destructor, because that one runs
// after m_Model and the other members have been destroyed.
CScreenEditorWnd::~CScreenEditorWnd()
{
    m_Scroller.Detach();
    if (HasCapture())
        ReleaseMouse();
    // The canvas calls back into the model while it takes its windows down.
    DestroyChildren();
    m_pCanvas = nullptr;
}

// Returns false when the window or its canvas cannot be made. In the second case the wx window
// already exists, but nothing is bound to it and no screen is shown.
bool CScreenEditorWnd::Create(wxWindow* parent, wxWindowID id)
{
    // Tells wx that OnPaint covers the whole area, so the background is not erased first and does
    // not flicker; wxAutoBufferedPaintDC relies on this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                          wxBORDER_SUNKEN | wxHSCROLL | wxVSCROLL,
                          "ScreenEdit"))
        return false;
    SetBackgroundColour(*wxWHITE);
    // The factory is a service that may be unset; without it there is no canvas and Create fails.
    const auto& makeCanvas = ScreenPreviewServices().makeDesignCanvas;
    m_pCanvas = makeCanvas ? makeCanvas(this, wxSize(m_Model.GetClientWidth(), m_Model.GetClientHeight()))
                           : nullptr;
    if (!m_pCanvas)
        return false;
    // The canvas reports an id, which may no longer belong to a control of the screen. The owner
    // is told directly, not deferred, and just for a control that exists and is now selected.
    m_pCanvas->SetSelectionHandler([this](int32_t nCtrlID) {
        CVYXScreenCustom* screen = m_Model.GetScreen();
        CVYXCtrlBase* control = screen ? screen->FindControlByID(nCtrlID) : nullptr;
        if (control && control->IsSelected() && m_OnSelectionChanged)
            m_OnSelectionChanged(control);
    });
    m_pCanvas->SetPaintHook([this](wxDC& dc) { PaintCanvasOverlay(dc); });
    // Has to follow the creation of the canvas, because the mouse events are bound on the canvas
    // window without a null check.
    BindEvents();
    m_Scroller.SetDisplaySize(m_Model.GetDisplaySize());
    PlaceCanvas();
    ShowScreen();
    return true;
}

// Null until Create has made the canvas, and again once the window is being destroyed; callers
// that can run at such times have to check.
wxWindow* CScreenEditorWnd::GetCanvasWindow() const
{
    return m_pCanvas ? m_pCanvas->AsWindow() : nullptr;
}

void CScreenEditorWnd::BindEvents()
{
    Bind(wxEVT_PAINT, &CScreenEditorWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CScreenEditorWnd::OnSize, this);
    for (const auto& type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                             wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                             wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
        Bind(type, &CScreenEditorWnd::OnScroll, this);
    // Bound on both windows, since a press over the screen reaches the canvas and one over the
    // frame or margin reaches the editor. The handlers do not call Skip, so default handling such
    // as taking the focus does not follow. A right button release has no branch in HandleMouse and
    // ends there.
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                             wxEVT_RIGHT_UP, wxEVT_MOTION}) {
        Bind(type, &CScreenEditorWnd::OnMouse, this);
        GetCanvasWindow()->Bind(type, &CScreenEditorWnd::OnCanvasMouse, this);
    }
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CScreenEditorWnd::OnCaptureLost, this);
    Bind(wxEVT_CONTEXT_MENU, &CScreenEditorWnd::OnContextMenu, this);
    // One handler serves the whole id range from the first tool to Remove. A new menu command has
    // to lie within that range to arrive here.
    Bind(wxEVT_MENU, &CScreenEditorWnd::OnCommand, this, WxIdOfCommand(CScreenEditorModel::kCmdFirstTool),
         WxIdOfCommand(CScreenEditorModel::kCmdRemove));
    Bind(wxEVT_CHAR_HOOK, &CScreenEditorWnd::OnCharHook, this);
    // OnPaint draws the focus ring depending on who has the focus, so both changes need a repaint.
    // Skip lets wx do its own focus handling as well.
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
        Bind(type, [this](wxFocusEvent& event) {
            event.Skip();
            Refresh();
        });
    Bind(wxEVT_DESTROY, &CScreenEditorWnd::OnDestroy, this);
}

void CScreenEditorWnd::OnDestroy(wxWindowDestroyEvent& event)
{
    // Destroy events travel up from child windows, so the end of a control window or of the canvas
    // can arrive here too. Just the editor's own end may tear things down.
    if (event.GetEventObject() == this) {
        m_Model.LeaveToolMode();
        ShowToolPrompt();
        m_Scroller.Detach();
        // Deferred calls that still run find no canvas and return, as EnsureWindowsReady does.
        m_pCanvas = nullptr;
    }
    event.Skip();
}

// Scrolling --------------------------------------------------------------------------------------

CSize CScreenEditorWnd::GetUsableSize() const
{
    // The client size leaves out the scroll bars that are showing, so their thickness is added
    // back. A client width of 583 beside a 17 pixel vertical bar gives 600. The result therefore
    // does not depend on whether the bars are shown at the moment.
    const wxSize client = GetClientSize();
    CSize size{client.GetWidth(), client.GetHeight()};
    if (m_Scroller.GetPageSize().cy > 0)
        size.cx += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    if (m_Scroller.GetPageSize().cx > 0)
        size.cy += wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    return size;
}

// A range of 0 is how wx is told to take the bar away; position and page mean nothing then.
void CScreenEditorWnd::SetScrollBar(bool bHorizontal, int32_t nPos, int32_t nPage, int32_t nRange,
                                    bool bShown)
{
    const int orient = bHorizontal ? wxHORIZONTAL : wxVERTICAL;
    if (bShown)
        SetScrollbar(orient, nPos, nPage, nRange);
    else
        SetScrollbar(orient, 0, 0, 0);
}

// The distance passed in is ignored. The model takes the scroller's absolute position, so the two
// cannot drift apart, and the canvas is placed anew from it.
void CScreenEditorWnd::ScrollContent(CPoint)
{
    m_Model.SetScrollPos(m_Scroller.GetScrollPos());
    PlaceCanvas();
    Refresh();
}

void CScreenEditorWnd::OnScroll(wxScrollWinEvent& event)
{
    m_Scroller.OnScroll(event.GetOrientation() == wxHORIZONTAL, ScrollRequestOf(event.GetEventType()),
                        event.GetPosition());
}

void CScreenEditorWnd::OnSize(wxSizeEvent& event)
{
    // While the flag is off, a size change leaves the scroll range alone, but the canvas is still
    // placed and the window repainted.
    if (m_bScrollSizesEnabled)
        m_Scroller.SetDisplaySize(m_Model.GetDisplaySize());
    PlaceCanvas();
    Refresh();
    event.Skip();
}

// Puts the canvas where the client area of the painted frame lies after scrolling. With the origin
// at (8, 30) and a scroll of (0, 50) it goes to (8, -20); its size stays that of the whole client
// area, and the editor window clips what sticks out.
void CScreenEditorWnd::PlaceCanvas()
{
    wxWindow* canvas = GetCanvasWindow();
    if (!canvas)
        return;
    const CPoint origin = m_Model.GetClientOrigin();
    const CPoint scroll = m_Model.GetScrollPos();
    canvas->SetSize(origin.x - scroll.x, origin.y - scroll.y, m_Model.GetClientWidth(),
                    m_Model.GetClientHeight());
}

// Showing and painting ---------------------------------------------------------------------------

void CScreenEditorWnd::ShowScreen()
{
    // Several calls within one event cost one rebuild: each queues a call, the first to run sets
    // the flag and the others return at once. The delay also keeps control windows from being
    // replaced while one of them may still be handling the event.
    m_bWindowsReady = false;
    CallAfter([this] { EnsureWindowsReady(); });
}

void CScreenEditorWnd::EnsureWindowsReady()
{
    if (m_bWindowsReady || !m_pCanvas)
        return;
    // Set before the canvas is called, so that a nested call during the rebuild returns at once.
    m_bWindowsReady = true;
    m_pCanvas->ShowScreen(m_Model.GetScreen());
    RedrawAll();
}

// The model switches language first; the control windows follow with the deferred ShowScreen,
// while the frame is repainted straight away.
void CScreenEditorWnd::RefreshLanguage()
{
    m_Model.SelectCurrentLanguage();
    ShowScreen();
    RedrawAll();
}

// Trackers and the drag rectangle are drawn partly by the editor and partly by the canvas, so both
// have to be repainted or old pieces would remain.
void CScreenEditorWnd::RedrawAll()
{
    Refresh();
    if (wxWindow* canvas = GetCanvasWindow())
        canvas->Refresh();
}

void CScreenEditorWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const CPoint scroll = m_Model.GetScrollPos();
    const wxPoint offset(-scroll.x, -scroll.y);
    // The frame painter works in unscrolled coordinates, so the origin is moved for it alone. It
    // is set back before the trackers, which get the same shift through their offset parameter and
    // would otherwise be moved twice.
    dc.SetDeviceOrigin(offset.x, offset.y);
    CScreenWindowFramePainter::Paint(dc, m_Model.GetWindowFrame(), AnsiToWx(m_Model.GetWindowTitle()));
    dc.SetDeviceOrigin(0, 0);
    if (m_Model.IsFrameSelected())
        PaintTracker(dc, m_Model.GetFrameRect(), offset);
    // The parts of the trackers that stick out of the client area; the canvas draws the rest.
    const CPoint origin = m_Model.GetClientOrigin();
    // Layout to window takes two steps: add the client origin, then subtract the scroll. A control
    // at (10, 20) with origin (8, 30) and scroll (0, 50) gets its tracker at (18, 0).
    for (CVYXCtrlBase* control : m_Model.GetSelectedControls())
        PaintTracker(dc, control->GetRect().Offset(origin), offset);
    // The drag rectangle is already in window coordinates and needs no offset here.
    if (m_pTracking && m_pTracking->m_bMoved) {
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(EditorWxRect(m_pTracking->m_rcCurrent));
    }
    // The keyboard focus, just inside the edge.
    if (wxWindow::FindFocus() == this) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        wxRect ring(GetClientSize());
        // A pen two pixels wide is centred on the outline; moving that in by one pixel keeps the
        // outer half from being cut off.
        ring.Deflate(1);
        dc.DrawRectangle(ring);
    }
}

// Drawn by the canvas over the screen, in layout coordinates.
void CScreenEditorWnd::PaintCanvasOverlay(wxDC& dc)
{
    if (m_Model.IsToolMode())
        PaintKeyboardPoint(dc);
    for (CVYXCtrlBase* control : m_Model.GetSelectedControls())
        PaintTracker(dc, control->GetRect(), {0, 0});
    if (m_pTracking && m_pTracking->m_bMoved) {
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Tracking runs in window coordinates and the canvas draws in layout coordinates, so the
        // rectangle is converted back, or the two halves of the outline would not meet.
        dc.DrawRectangle(EditorWxRect(m_Model.WindowToLayout(m_pTracking->m_rcCurrent)));
    }
}

// A cross-hair where Enter places the chosen kind: black arms on a white outline, so that it
// shows on any screen colour.
void CScreenEditorWnd::PaintKeyboardPoint(wxDC& dc) const
{
    constexpr int kArm = 10;
    const CPoint at = m_Model.GetKeyboardPoint();
    // The white lines come first and are three pixels wide, so one white pixel remains on each
    // side of the black ones. DrawLine leaves out its end point, hence the extra 1: around x = 50
    // the arm covers 40 to 60.
    dc.SetPen(wxPen(*wxWHITE, 3));
    dc.DrawLine(at.x - kArm, at.y, at.x + kArm + 1, at.y);
    dc.DrawLine(at.x, at.y - kArm, at.x, at.y + kArm + 1);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(at.x - kArm, at.y, at.x + kArm + 1, at.y);
    dc.DrawLine(at.x, at.y - kArm, at.x, at.y + kArm + 1);
}

// The offset leads from the rectangle's coordinates to those of the DC: the negative scroll
// position for the editor, zero for the canvas. The outline is left unfilled so that the control
// stays visible, and the handles are solid.
void CScreenEditorWnd::PaintTracker(wxDC& dc, const CRect& rect, wxPoint offset) const
{
    const CScreenEditorTracker tracker(rect.Offset({offset.x, offset.y}));
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(EditorWxRect(tracker.GetOutlineRect()));
    dc.SetBrush(*wxBLACK_BRUSH);
    for (const CRect& handle : tracker.GetHandleRects())
        dc.DrawRectangle(EditorWxRect(handle));
}

// Mouse ------------------------------------------------------------------------------------------

void CScreenEditorWnd::OnMouse(wxMouseEvent& event)
{
    HandleMouse(event, event.GetPosition());
}

// From the canvas itself or relayed to it by a control window, in the canvas's coordinates.
void CScreenEditorWnd::OnCanvasMouse(wxMouseEvent& event)
{
    // The canvas position is relative to the editor and may be negative when scrolled. With the
    // canvas at (8, -20), a point (10, 25) on it becomes (18, 5) in the window.
    HandleMouse(event, event.GetPosition() + GetCanvasWindow()->GetPosition());
}

// Expects the point in the editor's window coordinates whichever window sent the event; from the
// event itself it takes just the type and the button state.
void CScreenEditorWnd::HandleMouse(wxMouseEvent& event, wxPoint point)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        OnLeftDown(point);
    else if (type == wxEVT_LEFT_UP)
        OnLeftUp(point);
    else if (type == wxEVT_LEFT_DCLICK)
        OnLeftDClick(point);
    else if (type == wxEVT_RIGHT_DOWN)
        OnRightDown(point);
    else if (type == wxEVT_MOTION)
        OnMotion(point, event.LeftIsDown());
}

// Starts a drag but does not change the selection; a plain click selects on release, in OnLeftUp.
// In tool mode any press starts a band, even one on an existing control.
void CScreenEditorWnd::OnLeftDown(wxPoint point)
{
    SetFocus();
    if (m_Model.IsToolMode()) {
        m_pTracking = std::make_unique<CTracking>();
        m_pTracking->m_ptStart = point;
        m_pTracking->m_rcStart = {point.x, point.y, point.x, point.y};
        m_pTracking->m_rcCurrent = m_pTracking->m_rcStart;
        CaptureMouse();
        return;
    }
    const CScreenEditorModel::SHit hit = m_Model.HitTest(EditorPoint(point));
    if (hit.nCode == CScreenEditorModel::kHitTracker) {
        auto tracking = std::make_unique<CTracking>();
        tracking->m_Kind = CTracking::kTracker;
        tracking->m_ptStart = point;
        tracking->m_pControl = hit.pControl;
        // The screen's client area in window coordinates, the space in which the whole drag is
        // reckoned.
        tracking->m_rcBounds = m_Model.LayoutToWindow(
            {0, 0, m_Model.GetClientWidth(), m_Model.GetClientHeight()});
        tracking->m_rcStart = m_Model.GetWindowRect(*hit.pControl);
        tracking->m_rcCurrent = tracking->m_rcStart;
        tracking->m_nHandle =
            CScreenEditorTracker(tracking->m_rcBounds, tracking->m_rcStart).HitTest(EditorPoint(point));
        // The drag becomes the current one, and the mouse is captured, after a handle has been
        // found; otherwise the release is treated as a plain click.
        if (tracking->m_nHandle != CScreenEditorTracker::kHandleNone) {
            m_pTracking = std::move(tracking);
            CaptureMouse();
        }
    }
    RedrawAll();
}

void CScreenEditorWnd::OnMotion(wxPoint point, bool bLeftDown)
{
    // Without a drag, movement just updates the cursor. With one, a movement without the left
    // button is ignored, and the drag waits for the release or the loss of capture.
    if (!m_pTracking) {
        UpdateCursor(point);
        return;
    }
    if (!bLeftDown)
        return;
    m_pTracking->Follow(point);
    RedrawAll();
}

void CScreenEditorWnd::OnLeftUp(wxPoint point)
{
    if (m_pTracking) {
        // Taken out of the member first, so that events and repaints set off below find no drag in
        // progress, while the data lives until the end of this block.
        std::unique_ptr<CTracking> tracking = std::move(m_pTracking);
        if (HasCapture())
            ReleaseMouse();
        // The release may come at a point for which no motion event arrived, so the final position
        // is taken in as well.
        tracking->Follow(point);
        if (tracking->m_Kind == CTracking::kRubberBand) {
            // A click without movement also places a control: PlaceTool then gets the empty
            // rectangle at the pressed point.
            ShowAdded(m_Model.PlaceTool(tracking->m_rcCurrent));
            ShowToolPrompt();
        } else if (tracking->m_bMoved && m_Model.HasControl(tracking->m_pControl)) {
            m_Model.ApplyTrackedRect(*tracking->m_pControl, tracking->m_rcCurrent);
        }
        RedrawAll();
        return;
    }
    // Tool mode without a drag arises when the capture was lost or a double click dropped the
    // band; that release must not change the selection.
    if (m_Model.IsToolMode())
        return;
    // The cleared selection is told first; a selected control tells its own afterwards.
    PostSelectionChanged(nullptr);
    m_Model.OnLeftUp(EditorPoint(point));
    RedrawAll();
}

// wx expects each window that captures the mouse to handle this event. The capture is already
// gone, so it is not released again. The drag changed just its own rectangle, so dropping it
// leaves the control untouched.
void CScreenEditorWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pTracking.reset();
    RedrawAll();
}

void CScreenEditorWnd::OnLeftDClick(wxPoint point)
{
    if (m_pTracking) {
        m_pTracking.reset();
        if (HasCapture())
            ReleaseMouse();
    }
    // Taken before DeselectAll, so that the hit is judged with the selection the user saw when
    // clicking.
    const CScreenEditorModel::SHit hit = m_Model.HitTest(EditorPoint(point));
    DeselectAll();
    if (hit.nCode == CScreenEditorModel::kHitControl || hit.nCode == CScreenEditorModel::kHitTracker) {
        hit.pControl->SetSelected(true);
        CVYXCtrlBase* control = hit.pControl;
        // The dialog runs after the mouse event is done with.
        CallAfter([this, control] {
            // The control may have been removed between the double click and this call.
            if (m_Model.HasControl(control))
                EditControlProperties(control);
        });
    }
    RedrawAll();
}

void CScreenEditorWnd::OnRightDown(wxPoint point)
{
    SetFocus();
    // Posted ahead of the model call, so that the owner gets this cleared selection before
    // anything posted later.
    PostSelectionChanged(nullptr);
    m_Model.OnRightDown(EditorPoint(point));
    ShowToolPrompt();
    RedrawAll();
    const wxPoint at = point;
    // PopupMenu runs its own event loop, so it waits until the mouse event is finished. The menu
    // is built then too, and its enabled items match the state after the click. PopupMenu does not
    // take ownership, so the unique_ptr frees the menu.
    CallAfter([this, at] {
        std::unique_ptr<wxMenu> menu(MakeContextMenu());
        PopupMenu(menu.get(), at);
    });
}

void CScreenEditorWnd::OnContextMenu(wxContextMenuEvent& event)
{
    // Right clicks open the menu themselves; this is the keyboard's menu key.
    if (event.GetPosition() != wxDefaultPosition)
        return;
    std::unique_ptr<wxMenu> menu(MakeContextMenu());
    // The menu key brings no pointer position, so the menu opens at the point the model keeps from
    // the last right click.
    const CPoint at = m_Model.GetLastRightClick();
    PopupMenu(menu.get(), wxPoint(at.x, at.y));
}

void CScreenEditorWnd::UpdateCursor(wxPoint point)
{
    // A null cursor gives back the default, which remains for a miss and for frame handles that
    // have no sizing cursor.
    wxCursor cursor = wxNullCursor;
    if (m_Model.IsToolMode()) {
        cursor = wxCursor(wxCURSOR_CROSS);
    } else {
        const CPoint at = EditorPoint(point);
        const CScreenEditorModel::SHit hit = m_Model.HitTest(at);
        if (hit.nCode == CScreenEditorModel::kHitControl) {
            cursor = wxCursor(wxCURSOR_HAND);
        } else if (hit.nCode == CScreenEditorModel::kHitTracker) {
            const CScreenEditorTracker tracker(m_Model.GetWindowRect(*hit.pControl));
            const wxStockCursor id = HandleCursor(tracker.HitTest(at));
            // A hit on the tracker that is on no particular handle shows the general sizing
            // cursor.
            cursor = wxCursor(id == wxCURSOR_NONE ? wxCURSOR_SIZING : id);
        } else if (hit.nCode == CScreenEditorModel::kHitFrameHandle) {
            const CScreenEditorTracker tracker(m_Model.GetFrameRect().OffsetBack(m_Model.GetScrollPos()));
            const wxStockCursor id = HandleCursor(tracker.HitTest(at));
            if (id != wxCURSOR_NONE)
                cursor = wxCursor(id);
        }
    }
    SetCursor(cursor);
    // The canvas is a window with a cursor of its own, and the pointer is over it for most of the
    // screen.
    if (wxWindow* canvas = GetCanvasWindow())
        canvas->SetCursor(cursor);
}

// Keys -------------------------------------------------------------------------------------------

void CScreenEditorWnd::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Shift makes steps of 10. Ctrl resizes instead of moving, so Ctrl+Shift+Right calls
    // ResizeSelected(10, 0) and a plain Right calls MoveSelected(1, 0).
    const int step = event.ShiftDown() ? 10 : 1;
    CPoint move;
    switch (key) {
    case WXK_LEFT: move = {-step, 0}; break;
    case WXK_RIGHT: move = {step, 0}; break;
    case WXK_UP: move = {0, -step}; break;
    case WXK_DOWN: move = {0, step}; break;
    default:
        // A key that is not the editor's is skipped so that it goes on to the focused window; the
        // arrows are used up here.
        if (!OnCommandKey(event))
            event.Skip();
        return;
    }
    // While a kind is chosen the arrows move the cross-hair and leave the selected controls alone,
    // whether Ctrl is held or not.
    if (m_Model.IsToolMode()) {
        m_Model.MoveKeyboardPoint(move.x, move.y);
        RedrawAll();
        return;
    }
    const bool bResize = event.ControlDown() && !event.AltDown();
    // Both calls return the layout area to repaint; an empty one, which RefreshLayoutRect ignores,
    // means there is nothing to draw.
    RefreshLayoutRect(bResize ? m_Model.ResizeSelected(move.x, move.y) : m_Model.MoveSelected(move.x, move.y));
}

// The keys other than the arrows; false when the key is not the editor's.
bool CScreenEditorWnd::OnCommandKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Enter and Escape belong to the editor just in tool mode; at other times they fall through
    // and are passed on.
    if (m_Model.IsToolMode() && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
        PlaceAtKeyboardPoint();
        return true;
    }
    if (m_Model.IsToolMode() && key == WXK_ESCAPE) {
        m_Model.LeaveToolMode();
        ShowToolPrompt();
        RedrawAll();
        return true;
    }
    if (key == WXK_DELETE) {
        RemoveSelected();
        return true;
    }
    // Ctrl with Alt is left alone, as AltGr arrives that way on many keyboards.
    if (!event.ControlDown() || event.AltDown())
        return false;
    switch (key) {
    case 'C': CopySelected(); return true;
    case 'X': CutSelected(); return true;
    case 'V': Paste(false); return true;
    default: return false;
    }
}

// Redraws a region of the screen's layout (with room for the trackers) in the editor and the
// canvas.
void CScreenEditorWnd::RefreshLayoutRect(const CRect& dirty)
{
    if (dirty.IsEmpty())
        return;
    const CRect window = m_Model.LayoutToWindow(dirty);
    // Ten pixels are added on each side, hence 20 on width and height: a left of 40 and a width of
    // 50 repaint from 30 to 100.
    RefreshRect(wxRect(window.left - 10, window.top - 10, window.Width() + 20, window.Height() + 20));
    if (wxWindow* canvas = GetCanvasWindow())
        canvas->RefreshRect(wxRect(dirty.left - 10, dirty.top - 10, dirty.Width() + 20, dirty.Height() + 20));
}

void CScreenEditorWnd::PlaceAtKeyboardPoint()
{
    // The cleared selection is posted before the placed control, and deferred calls run in the
    // order they were posted, so the owner ends up with the new control.
    PostSelectionChanged(nullptr);
    CVYXCtrlBase* placed = ShowAdded(m_Model.PlaceToolAtKeyboardPoint());
    ShowToolPrompt();
    if (placed)
        PostSelectionChanged(placed);
    RedrawAll();
}

// The status line says what a click or Enter does while a kind is chosen, and goes back to the
// idle text when it no longer is.
void CScreenEditorWnd::ShowToolPrompt()
{
    const std::string prompt = m_Model.GetToolPrompt();
    // This is called after many actions that leave the prompt as it was. Returning here keeps them
    // from overwriting a status text that something else has set.
    if (prompt == m_strShownPrompt)
        return;
    m_strShownPrompt = prompt;
    DesignDocHost().SetStatusText(prompt.empty() ? std::string(CDesignDoc::kIdleStatusText) : prompt);
}

// Commands ---------------------------------------------------------------------------------------

wxMenu* CScreenEditorWnd::MakeContextMenu() const
{
    // The caller owns the returned menu; the submenus belong to it once appended.
    auto* menu = new wxMenu;
    auto* add = new wxMenu;
    for (const CScreenEditorModel::STool& tool : CScreenEditorModel::AddMenuTools())
        add->Append(WxIdOfCommand(tool.nCommand), tool.pszMenuText);
    menu->AppendSubMenu(add, "&Add");
    auto* arrange = new wxMenu;
    arrange->Append(WxIdOfCommand(CScreenEditorModel::kCmdForward), "&Forward");
    arrange->Append(WxIdOfCommand(CScreenEditorModel::kCmdBringToFront), "&Bring to Front");
    arrange->Append(WxIdOfCommand(CScreenEditorModel::kCmdBackward), "&Backward");
    arrange->Append(WxIdOfCommand(CScreenEditorModel::kCmdSendToBack), "&Send to Back");
    menu->AppendSubMenu(arrange, "Arra&nge");
    menu->AppendSeparator();
    menu->Append(WxIdOfCommand(CScreenEditorModel::kCmdEdit), "&Edit...");
    menu->AppendSeparator();
    menu->Append(WxIdOfCommand(CScreenEditorModel::kCmdCut), "Cu&t");
    menu->Append(WxIdOfCommand(CScreenEditorModel::kCmdCopy), "Cop&y");
    menu->Append(WxIdOfCommand(CScreenEditorModel::kCmdPaste), "&Paste");
    menu->Append(WxIdOfCommand(CScreenEditorModel::kCmdRemove), "&Remove");
    // FindItem also searches submenus, so one loop over the ids covers the Add and Arrange items.
    // Ids without a menu item are passed over.
    for (int id = CScreenEditorModel::kCmdFirstTool; id <= CScreenEditorModel::kCmdRemove; ++id) {
        if (wxMenuItem* item = menu->FindItem(WxIdOfCommand(id)))
            item->Enable(m_Model.IsCommandEnabled(id));
    }
    return menu;
}

void CScreenEditorWnd::OnCommand(wxCommandEvent& event)
{
    RunCommand(CommandOfWxId(event.GetId()));
}

void CScreenEditorWnd::RunCommand(int nCommand)
{
    if (nCommand >= CScreenEditorModel::kCmdFirstTool && nCommand <= CScreenEditorModel::kCmdLastTool) {
        // A tool chosen from the menu adds its control at once, whereas SetTool waits for a click,
        // a drag or Enter to place it.
        AddControlAtPoint(CScreenEditorModel::ToolType(CScreenEditorModel::ToolNameOfCommand(nCommand)));
        return;
    }
    switch (nCommand) {
    case CScreenEditorModel::kCmdForward: MoveForward(); break;
    case CScreenEditorModel::kCmdBringToFront: BringToFront(); break;
    case CScreenEditorModel::kCmdBackward: MoveBackward(); break;
    case CScreenEditorModel::kCmdSendToBack: SendToBack(); break;
    case CScreenEditorModel::kCmdEdit:
    case CScreenEditorModel::kCmdEditOther: EditControlProperties(GetSelectedControl()); break;
    case CScreenEditorModel::kCmdCut: CutSelected(); break;
    case CScreenEditorModel::kCmdCopy: CopySelected(); break;
    // From the menu the paste goes to the model's point; Ctrl+V passes false instead.
    case CScreenEditorModel::kCmdPaste: Paste(true); break;
    case CScreenEditorModel::kCmdRemove: RemoveSelected(); break;
    default: break;
    }
}

void CScreenEditorWnd::SetTool(const std::string& name)
{
    m_Model.SetTool(name);
    ShowToolPrompt();
    RedrawAll();
}

void CScreenEditorWnd::DeselectAll()
{
    m_Model.DeselectAll();
    PostSelectionChanged(nullptr);
}

bool CScreenEditorWnd::SelectControlByName(const std::string& name)
{
    PostSelectionChanged(nullptr);
    const bool bFound = m_Model.SelectControlByName(name);
    RedrawAll();
    return bFound;
}

CVYXCtrlBase* CScreenEditorWnd::CreateControl(const CRect& layoutRect, int32_t nType)
{
    return ShowAdded(m_Model.CreateControl(layoutRect, nType));
}

CVYXCtrlBase* CScreenEditorWnd::AddControlAtPoint(int32_t nType)
{
    return ShowAdded(m_Model.AddControlAtPoint(nType));
}

// A new control gets its window with the screen's next layout; the page refills its list.
CVYXCtrlBase* CScreenEditorWnd::ShowAdded(CVYXCtrlBase* control)
{
    // The model returns null when it added nothing; callers can pass that straight in, and no one
    // is notified.
    if (!control)
        return nullptr;
    PostControlsChanged(nullptr);
    ShowScreen();
    RedrawAll();
    return control;
}

// The model runs the edit and calls the dialog back through the lambda. An unset
// m_PropertiesDialog counts as OK. Afterwards the windows are rebuilt after a cancel too, because
// the cancel took them down.
void CScreenEditorWnd::EditControlProperties(CVYXCtrlBase* control)
{
    const auto dialog = [this](CVYXCtrlBase& edited, CVYXScreenCustom& screen) {
        const bool bOk = !m_PropertiesDialog || m_PropertiesDialog(this, edited, screen);
        // The screen is about to be read back: its control windows go first.
        if (!bOk && m_pCanvas) {
            m_pCanvas->ShowScreen(nullptr);
            // The canvas now shows no screen, so the next EnsureWindowsReady has to build the
            // windows again.
            m_bWindowsReady = false;
        }
        return bOk;
    };
    const CScreenEditorModel::EEditResult result = m_Model.EditControlProperties(control, dialog);
    if (result == CScreenEditorModel::EEditResult::kNoControl)
        return;
    // Checked here and again in the deferred call, since the owner may clear the handler in
    // between. Being posted first, it runs before the controls-changed notice.
    if (m_OnPropertiesClosed)
        CallAfter([this] {
            if (m_OnPropertiesClosed)
                m_OnPropertiesClosed();
        });
    ShowScreen();
    RedrawAll();
    // After a cancel the control pointer is not passed on, as the screen has been read back by
    // then.
    if (result == CScreenEditorModel::EEditResult::kApplied)
        PostControlsChanged(control);
}

// When the model removed nothing there is no notice and no repaint. The owner gets a null control,
// because the removed one must not be touched any more.
void CScreenEditorWnd::RemoveSelected()
{
    if (!m_Model.RemoveSelected())
        return;
    PostControlsChanged(nullptr);
    RedrawAll();
}

void CScreenEditorWnd::CopySelected()
{
    m_Model.CopySelected();
}

void CScreenEditorWnd::CutSelected()
{
    if (!m_Model.CutSelected())
        return;
    PostControlsChanged(nullptr);
    RedrawAll();
}

void CScreenEditorWnd::Paste(bool bAtPoint)
{
    // Checked before the selection is reported as cleared, so that a paste with nothing to insert
    // does not disturb the owner.
    if (!m_Model.CanPaste())
        return;
    PostSelectionChanged(nullptr);
    CVYXCtrlBase* pasted = m_Model.Paste(bAtPoint);
    if (!pasted) {
        // Nothing went in, or a paste was taken back whole: the selection is as it was.
        PostSelectionChanged(m_Model.GetSelectedControl());
        return;
    }
    PostControlsChanged(pasted);
    ShowScreen();
    RedrawAll();
}

// The four ordering commands rebuild the canvas windows so that they take up the new order;
// EnsureWindowsReady repaints at the end. When the model reports no change, nothing is done.
void CScreenEditorWnd::MoveForward()
{
    if (m_Model.MoveForward())
        ShowScreen();
}

void CScreenEditorWnd::BringToFront()
{
    if (m_Model.BringToFront())
        ShowScreen();
}

void CScreenEditorWnd::MoveBackward()
{
    if (m_Model.MoveBackward())
        ShowScreen();
}

void CScreenEditorWnd::SendToBack()
{
    if (m_Model.SendToBack())
        ShowScreen();
}

// Notifications ----------------------------------------------------------------------------------

void CScreenEditorWnd::PostSelectionChanged(CVYXCtrlBase* control)
{
    PostControlHandler(m_OnSelectionChanged, control);
}

void CScreenEditorWnd::PostControlsChanged(CVYXCtrlBase* control)
{
    PostControlHandler(m_OnControlsChanged, control);
}

// The handler runs after the current event with the control, or null when the control is gone.
void CScreenEditorWnd::PostControlHandler(const ControlHandler& handler, CVYXCtrlBase* control)
{
    if (!handler)
        return;
    // The handler is identified by its address, so both members must be passed by reference and
    // not as copies. The deferred call then reads the member anew and uses the handler set at that
    // time, or none if it was cleared.
    const bool bSelection = &handler == &m_OnSelectionChanged;
    CallAfter([this, bSelection, control] {
        const ControlHandler& current = bSelection ? m_OnSelectionChanged : m_OnControlsChanged;
        if (current)
            current(m_Model.HasControl(control) ? control : nullptr);
    });
}
