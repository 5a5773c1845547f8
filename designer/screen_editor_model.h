#pragma once
// What the layout editor of a Custom screen does, without its window: the pictured dialog window
// (frame and client rectangles), the three coordinate systems, the hit test, the tool chosen for
// placing, the selection, and the editing commands (place, move, nudge, remove, copy, cut, paste,
// stacking order, control properties with their undo).
//
// Coordinates: window = the editor's client area; canvas = window + scroll position (the
// pictured window's frame starts at canvas (0, 0)); layout = canvas - the client origin. A
// control's rectangle and the screen's layout records are in layout coordinates.
#include "designer/screen_window_frame.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDesignDoc;
class CVYXCtrlBase;
class CVYXScreenCustom;
class CXmlDocument;

class CScreenEditorModel {
public:
    // What a point of the editor lies on.
    enum EHitCode {
        kHitOutside = 0,
        kHitFrame = 1,       // the pictured window's frame or caption
        kHitClient = 2,      // the empty client area
        kHitControl = 3,     // a control's body
        kHitTracker = 4,     // the handles or inside of a selected control's tracker
        kHitFrameHandle = 5, // a handle of the selected window frame
    };
    struct SHit {
        int nCode = kHitOutside;
        CVYXCtrlBase* pControl = nullptr;
    };

    // The kinds of GetControlNames.
    enum ENameKind { kNameID = 0, kNameMessageID = 1, kNameConstant = 2 };

    // Commands of the editor's menus and of the page's Insert menu.
    enum ECommand {
        kCmdFirstTool = 43092,
        kCmdLastTool = 43113,
        kCmdForward = 43114,
        kCmdBringToFront = 43115,
        kCmdBackward = 43116,
        kCmdSendToBack = 43117,
        kCmdEdit = 43118,
        kCmdEditOther = 43119,
        kCmdCut = 43120,
        kCmdCopy = 43121,
        kCmdPaste = 43122,
        kCmdRemove = 43123,
    };
    // One tool command: its ID, the tool name and, for the kinds that can be placed, the menu
    // text of its Add item.
    struct STool {
        int nCommand;
        const char* pszName;
        const char* pszMenuText; // null: no menu item
    };
    // The tool commands 43092 to 43113 in ID order.
    static const std::vector<STool>& Tools();
    // The ten Add items in menu order (Button, Check Box, ... Text).
    static const std::vector<STool>& AddMenuTools();
    // The tool name of a command, or empty.
    static std::string ToolNameOfCommand(int nCommand);
    // The control type a tool places (compared with case), 0 when it places nothing.
    static int32_t ToolType(std::string_view name);

    // The clipboard's root element.
    static constexpr const char* kClipboardRoot = "VYX80_CB_CONTROL";
    // Margin added to the pictured window for the scrolled area.
    static constexpr int32_t kDisplayMargin = 20;

    // Nothing selected, no tool. The screen's languages follow doc's current one (none when null).
    CScreenEditorModel(CDesignDoc* doc, CVYXScreenCustom* screen, int32_t nClientWidth, int32_t nClientHeight);

    CVYXScreenCustom* GetScreen() const { return m_pScreen; }
    int32_t GetClientWidth() const { return m_nClientWidth; }
    int32_t GetClientHeight() const { return m_nClientHeight; }

    // The pictured window, in canvas coordinates.
    const CScreenWindowFrame& GetWindowFrame() const { return m_Frame; }
    CRect GetFrameRect() const { return m_Frame.GetWindowRect(); }
    CRect GetClientRect() const { return m_Frame.GetClientRect(); }
    CPoint GetClientOrigin() const;
    // The size the scroll bars span: the frame plus the margin.
    CSize GetDisplaySize() const;

    // The scroll position; the window sets it from its scroll bars.
    CPoint GetScrollPos() const { return m_ptScroll; }
    void SetScrollPos(CPoint pos) { m_ptScroll = pos; }
    CPoint WindowToCanvas(CPoint point) const;
    CPoint WindowToLayout(CPoint point) const;
    CRect WindowToLayout(const CRect& rect) const;
    CRect LayoutToWindow(const CRect& rect) const;
    // A control's rectangle in canvas or window coordinates.
    CRect GetCanvasRect(const CVYXCtrlBase& control) const;
    CRect GetWindowRect(const CVYXCtrlBase& control) const;

    // The screen's window title in the selected language with the session variables expanded;
    // empty when the language has no title.
    std::string GetWindowTitle() const;
    // Makes the document's current language the screen's selected one.
    void SelectCurrentLanguage();

    // Tool mode: on for every name but "Pointer".
    void SetTool(const std::string& name);
    bool IsToolMode() const { return m_bToolMode; }
    const std::string& GetToolName() const { return m_strToolName; }
    // Leaves tool mode; the name stays.
    void LeaveToolMode() { m_bToolMode = false; }
    // What a click or Enter does while a kind is chosen, for the status line; empty otherwise.
    std::string GetToolPrompt() const;

    // The keyboard's placing point (layout coordinates): where Enter places the chosen kind.
    CPoint GetKeyboardPoint() const { return m_ptKeyboard; }
    // Moves the keyboard point, held inside the client area.
    void MoveKeyboardPoint(int32_t dx, int32_t dy);
    // Leaves tool mode and places the tool's kind at the keyboard point with its default size;
    // the new control is the only one selected. Null when the tool places nothing.
    CVYXCtrlBase* PlaceToolAtKeyboardPoint();

    SHit HitTest(CPoint windowPoint) const;

    // Selection.
    bool IsFrameSelected() const { return m_bFrameSelected; }
    void SetFrameSelected(bool bSelected) { m_bFrameSelected = bSelected; }
    void DeselectAll();
    // The first selected control of the list, or null.
    CVYXCtrlBase* GetSelectedControl() const;
    std::vector<CVYXCtrlBase*> GetSelectedControls() const;
    // Selects the first control whose ID constant name is the name (with case) after clearing
    // the selection; false when none has it.
    bool SelectControlByName(const std::string& name);
    // Appends one text per control, first to last, leaving out footer buttons and empty texts.
    void GetControlNames(std::vector<std::string>& names, int nKind) const;
    // True when the control is (still) one of the screen's.
    bool HasControl(const CVYXCtrlBase* control) const;
    // Clears the selection and selects the control.
    void SelectOnly(CVYXCtrlBase* control);

    // The mouse, as the editor's window reports it. A release outside tool mode selects what it
    // hits: the control (which tells its host), or the frame in the empty client area.
    CVYXCtrlBase* OnLeftUp(CPoint windowPoint);
    // A right press: the point is kept for Add and Paste, tool mode ends, and the selection
    // becomes what the point hits.
    CVYXCtrlBase* OnRightDown(CPoint windowPoint);
    CPoint GetLastRightClick() const { return m_ptLastRightClick; }

    // The rubber band's rectangle (window coordinates) in tool mode: leaves tool mode and
    // places the tool's kind there. The new control, or null.
    CVYXCtrlBase* PlaceTool(const CRect& windowRect);
    // A new control of the type at the layout rectangle: a click (under 2 x 2) gets the default
    // size, a smaller rectangle the minimum on each short side; held inside the client area.
    // Null for a type without a kind.
    CVYXCtrlBase* CreateControl(const CRect& layoutRect, int32_t nType);
    // CreateControl with the default size at the last right-click point.
    CVYXCtrlBase* AddControlAtPoint(int32_t nType);
    // A tracker released with the rectangle (window coordinates); false, changing nothing, when
    // it is the control's own rectangle.
    bool ApplyTrackedRect(CVYXCtrlBase& control, const CRect& windowRect);
    // Moves every selected control, held inside the client area; the region they covered
    // before and after, in layout coordinates (empty when none moved).
    CRect MoveSelected(int32_t dx, int32_t dy);
    // Moves the right and bottom edges of every selected control, keeping the minimum size and
    // the client area; the region they covered before and after (empty when none changed).
    CRect ResizeSelected(int32_t dx, int32_t dy);

    // Takes out and deletes every selected control; true when one was removed.
    bool RemoveSelected();
    // Puts every selected control on the clipboard; false without a selection.
    bool CopySelected();
    // Copies, then removes what was copied.
    bool CutSelected();
    bool CanPaste() const;
    // Adds every control of the clipboard, each selected in turn (the last stays selected): at
    // the last right-click point or where it was. The last control added, or null. Out of memory
    // part way, the paste is taken back whole, with a message.
    CVYXCtrlBase* Paste(bool bAtPoint);

    // Stacking order of the selected control: the control list and the layout records move in
    // opposite directions. False without a selected control.
    bool MoveForward();
    bool BringToFront();
    bool MoveBackward();
    bool SendToBack();

    // Runs the control's property dialog (true = OK, its values applied) on a copy of the screen
    // taken first; on Cancel the screen is read back from that copy, which undoes every text
    // the dialog stored. No control is selected afterwards on Cancel (the controls are new).
    using PropertiesDialog = std::function<bool(CVYXCtrlBase& control, CVYXScreenCustom& screen)>;
    enum class EEditResult { kNoControl, kApplied, kCancelled };
    EEditResult EditControlProperties(CVYXCtrlBase* control, const PropertiesDialog& dialog);

    // Whether a command of the editor's context menu is enabled.
    bool IsCommandEnabled(int nCommand) const;

private:
    CVYXCtrlBase* AddNewControl(std::unique_ptr<CVYXCtrlBase> control, const CRect& layoutRect);
    CVYXCtrlBase* PasteRecords(const std::string& records, bool bAtPoint);
    CVYXCtrlBase* PasteOne(CXmlDocument& doc, bool bAtPoint);
    void TakeBackPaste(size_t count, const std::vector<CVYXCtrlBase*>& selected, bool bFrameSelected);
    CRect ClampToClient(const CRect& layoutRect) const;
    int IndexOf(const CVYXCtrlBase* control) const;
    void MoveInList(int nFrom, int nTo);
    // Only the control hit is selected (a control's body or its tracker), or the frame when the
    // client area was hit. The control, or null.
    CVYXCtrlBase* SelectHit(const SHit& hit);
    // The selected control to the list position target gives for its index and the list's size,
    // its layout record by moveRecord. False without a selected control.
    bool MoveSelected(int (*target)(int index, int count),
                      void (CVYXScreenCustom::*moveRecord)(int32_t nID));

    CDesignDoc* m_pDoc;          // not owned
    CVYXScreenCustom* m_pScreen; // not owned
    int32_t m_nClientWidth;
    int32_t m_nClientHeight;
    CScreenWindowFrame m_Frame;
    CPoint m_ptScroll;
    bool m_bToolMode = false;
    std::string m_strToolName;
    bool m_bFrameSelected = false;
    CPoint m_ptLastRightClick;
    static constexpr int32_t kKeyboardMargin = 10;
    CPoint m_ptKeyboard{kKeyboardMargin, kKeyboardMargin};
};
