#pragma once
// The layout editor of a Custom screen: the screen shown inside a picture of the client's dialog
// window, on a white area with its own scroll bars. The author places controls with the chosen
// tool (a click or a drag), selects one with the mouse, moves and sizes it with the tracker's
// handles, nudges the selection with the arrow keys (Shift: 10 pixels) and reaches the editing
// commands through keys (Delete, Ctrl+C, Ctrl+X, Ctrl+V), a double-click (properties) and the
// context menu. By keyboard alone: with a kind chosen, the arrow keys move a cross-hair and Enter
// places the kind there (Escape gives up the kind); Ctrl+arrows size the selection. The screen and its control windows are shown by a design canvas that the
// program's services make, placed at the pictured client area.
//
// Made in two steps: construct with the screen and the client size, then Create on the page.
#include "designer/editor_scroller.h"
#include "designer/screen_editor_model.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/window.h>

class CDesignDoc;
class IScreenDesignCanvas;
class wxMenu;

class CScreenEditorWnd : public wxWindow, private IEditorScrollTarget {
public:
    // The editor's child ID on its page.
    static constexpr int kEditorID = 454;
    // The client size the Custom screen page gives it.
    static constexpr int kClientWidth = 497;
    static constexpr int kClientHeight = 362;

    // The property dialog of a control: true when it closed with OK (after applying its
    // values), false on Cancel.
    using PropertiesDialog =
        std::function<bool(wxWindow* parent, CVYXCtrlBase& control, CVYXScreenCustom& screen)>;
    // A selection change (control or null), or a change of the controls or their properties
    // (the control concerned or null). Delivered after the event that caused them, with a
    // control that is still the screen's.
    using ControlHandler = std::function<void(CVYXCtrlBase* control)>;

    CScreenEditorWnd(CDesignDoc* doc, CVYXScreenCustom* screen, int nClientWidth, int nClientHeight);
    ~CScreenEditorWnd() override;

    // The window "ScreenEdit" on the parent; false when it (or its canvas) cannot be made.
    bool Create(wxWindow* parent, wxWindowID id = kEditorID);

    // Notifications for the page.
    void SetSelectionChangedHandler(ControlHandler handler) { m_OnSelectionChanged = std::move(handler); }
    void SetControlsChangedHandler(ControlHandler handler) { m_OnControlsChanged = std::move(handler); }
    // Called when a control's property dialog has closed (OK or Cancel).
    void SetPropertiesClosedHandler(std::function<void()> handler)
    {
        m_OnPropertiesClosed = std::move(handler);
    }
    void SetPropertiesDialog(PropertiesDialog dialog) { m_PropertiesDialog = std::move(dialog); }

    // The tool for the next click or drag ("Pointer" places nothing).
    void SetTool(const std::string& name);
    // Shows the screen in the document's current language: lays it out again, remakes the
    // control windows and redraws.
    void RefreshLanguage();
    // Lays the screen out again and remakes its control windows at the next paint.
    void ShowScreen();

    void DeselectAll();
    CVYXCtrlBase* GetSelectedControl() const { return m_Model.GetSelectedControl(); }
    bool SelectControlByName(const std::string& name);
    void GetControlNames(std::vector<std::string>& names, int nKind) const
    {
        m_Model.GetControlNames(names, nKind);
    }

    // The editing commands. The two that add a control return it (null when none was added).
    CVYXCtrlBase* CreateControl(const CRect& layoutRect, int32_t nType);
    CVYXCtrlBase* AddControlAtPoint(int32_t nType);
    void EditControlProperties(CVYXCtrlBase* control);
    void RemoveSelected();
    void CopySelected();
    void CutSelected();
    void Paste(bool bAtPoint);
    void MoveForward();
    void BringToFront();
    void MoveBackward();
    void SendToBack();

    CScreenEditorModel& GetModel() { return m_Model; }
    const CEditorScroller& GetScroller() const { return m_Scroller; }
    // The canvas that shows the screen (null before Create).
    wxWindow* GetCanvasWindow() const;
    // The context menu ("DIALOGEDITOR") with its items enabled for the present state; the
    // caller owns it.
    wxMenu* MakeContextMenu() const;

    bool AcceptsFocus() const override { return true; }

private:
    // IEditorScrollTarget
    CSize GetUsableSize() const override;
    void SetScrollBar(bool bHorizontal, int32_t nPos, int32_t nPage, int32_t nRange,
                      bool bShown) override;
    void ScrollContent(CPoint distance) override;

    class CTracking;

    void BindEvents();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCanvasMouse(wxMouseEvent& event);
    void HandleMouse(wxMouseEvent& event, wxPoint windowPoint);
    void OnLeftDown(wxPoint point);
    void OnLeftUp(wxPoint point);
    void OnLeftDClick(wxPoint point);
    void OnRightDown(wxPoint point);
    void OnMotion(wxPoint point, bool bLeftDown);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    bool OnCommandKey(const wxKeyEvent& event);
    void RefreshLayoutRect(const CRect& dirty);
    void PlaceAtKeyboardPoint();
    void ShowToolPrompt();
    void OnDestroy(wxWindowDestroyEvent& event);

    void RunCommand(int nCommand);
    CVYXCtrlBase* ShowAdded(CVYXCtrlBase* control);
    void UpdateCursor(wxPoint point);
    void EnsureWindowsReady();
    void PlaceCanvas();
    void PaintCanvasOverlay(wxDC& dc);
    void PaintTracker(wxDC& dc, const CRect& rect, wxPoint offset) const;
    void PaintKeyboardPoint(wxDC& dc) const;
    void RedrawAll();
    void PostSelectionChanged(CVYXCtrlBase* control);
    void PostControlsChanged(CVYXCtrlBase* control);
    void PostControlHandler(const ControlHandler& handler, CVYXCtrlBase* control);

    CScreenEditorModel m_Model;
    CEditorScroller m_Scroller;
    IScreenDesignCanvas* m_pCanvas = nullptr; // a child window
    std::unique_ptr<CTracking> m_pTracking;
    bool m_bWindowsReady = false;
    bool m_bScrollSizesEnabled = true;
    std::string m_strShownPrompt; // the tool's prompt on the status line, empty when none
    ControlHandler m_OnSelectionChanged;
    ControlHandler m_OnControlsChanged;
    std::function<void()> m_OnPropertiesClosed;
    PropertiesDialog m_PropertiesDialog;
};
