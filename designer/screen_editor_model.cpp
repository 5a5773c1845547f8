/*
 * Keeps the editing state of a custom screen and turns mouse, keyboard and menu actions into
 * changes of its control list. Mouse points gain the scroll offset to become canvas points and
 * lose the client origin to become layout points, the coordinates in which controls keep their
 * rectangles. Placed and pasted controls meet in AddNewControl, which registers them and fits them
 * into the client area. Selection is held by the controls themselves plus one flag for the frame.
 * Reordering changes both the control list and the screen's own records, which have to stay in
 * step.
 */
#include "designer/screen_editor_model.h"

#include "designer/screen_editor_tracker.h"
#include "designer/screen_props_backup.h"
#include "foundation/clipboard.h"
#include "foundation/paste_all_or_nothing.h"
#include "foundation/xml_clipboard.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/design_doc.h"
#include "screens/control_factory.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_custom.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// The right and bottom edges are outside, so neighbouring rectangles never share a point: one from
// 0 to 10 holds 9 but not 10.
bool EditorRectHolds(const CRect& rect, CPoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// An empty rectangle adds nothing, which lets a dirty area start empty without pulling the union
// towards 0,0.
CRect EditorUnion(const CRect& a, const CRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A drag upwards or to the left arrives with its edges swapped; widths and heights would be
// negative without this.
CRect EditorNormalized(const CRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

bool IsFooterButton(const CVYXCtrlBase& control)
{
    if (control.GetType() != kCtrlButton)
        return false;
    // The type is checked before the cast, and a failed cast counts as not being a footer button.
    // Hit testing and name lists leave out the controls this finds.
    const auto* button = dynamic_cast<const CVYXCtrlButton*>(&control);
    return button && button->m_bFTButton;
}

} // namespace

const std::vector<CScreenEditorModel::STool>& CScreenEditorModel::Tools()
{
    // Rows must stay in command order without gaps, because a row is found by subtracting
    // kCmdFirstTool from its command. A null menu text marks a tool that is not on the Add menu.
    static const std::vector<STool> tools = {
        {43092, "Bitmap", nullptr},
        {43093, "CheckBox", "&Check Box"},
        {43094, "ComboBox", "C&ombo Box"},
        {43095, "DirectoryCombo", nullptr},
        {43096, "DirectoryList", nullptr},
        {43097, "Edit", "&Edit"},
        {43098, "GroupBox", "&Group Box"},
        {43099, "Icon", nullptr},
        {43100, "Line", nullptr},
        {43101, "ListBox", "Li&st Box"},
        {43102, "ListView", nullptr},
        {43103, "MaskedEdit", nullptr},
        {43104, "PathEdit", nullptr},
        {43105, "ProgressBar", "Pro&gress Bar"},
        {43106, "PushButton", "&Button"},
        {43107, "RadioButtonGroup", nullptr},
        {43108, "RadioButton", "R&adio Button"},
        {43109, "ScrollableText", "&Scrollable Text"},
        {43110, "SelectionTree", nullptr},
        {43111, "Text", "Te&xt"},
        {43112, "VolumeCostList", nullptr},
        {43113, "VolumeSelectCombo", nullptr},
    };
    return tools;
}

const std::vector<CScreenEditorModel::STool>& CScreenEditorModel::AddMenuTools()
{
    static const std::vector<STool> items = [] {
        std::vector<STool> add;
        // This order is the menu's order. Each command listed needs a menu text in Tools, since
        // GetToolPrompt copies it into a string and a null pointer there would be undefined
        // behaviour.
        for (int command : {43106, 43093, 43094, 43097, 43098, 43101, 43105, 43108, 43109, 43111})
            add.push_back(Tools()[static_cast<size_t>(command - kCmdFirstTool)]);
        return add;
    }();
    return items;
}

std::string CScreenEditorModel::ToolNameOfCommand(int nCommand)
{
    // The range check protects the index below; a command outside it gives an empty name.
    if (nCommand < kCmdFirstTool || nCommand > kCmdLastTool)
        return {};
    return Tools()[static_cast<size_t>(nCommand - kCmdFirstTool)].pszName;
}

int32_t CScreenEditorModel::ToolType(std::string_view name)
{
    static const struct {
        const char* pszName;
        int32_t nType;
    } kTypes[] = {
        {"PushButton", kCtrlButton},      {"Text", kCtrlStaticText},
        {"ScrollableText", kCtrlScrollingText}, {"ComboBox", kCtrlComboBox},
        {"RadioButton", kCtrlRadioButton}, {"Edit", kCtrlEditField},
        {"ProgressBar", kCtrlProgressBar}, {"SelectionTree", kCtrlSelectPackages},
        {"CheckBox", kCtrlCheckBox},      {"ListBox", kCtrlListBox},
        {"GroupBox", kCtrlGroupBox},
    };
    for (const auto& entry : kTypes) {
        if (name == entry.pszName)
            return entry.nType;
    }
    // Tools without a mapping, such as "Bitmap" or "Line", end here, and CreateControl then
    // decides by HasKind whether the type can be made.
    return 0;
}

CScreenEditorModel::CScreenEditorModel(CDesignDoc* doc, CVYXScreenCustom* screen, int32_t nClientWidth,
                                       int32_t nClientHeight)
    : m_pDoc(doc), m_pScreen(screen), m_nClientWidth(nClientWidth), m_nClientHeight(nClientHeight),
      m_Frame({nClientWidth, nClientHeight})
{
}

CPoint CScreenEditorModel::GetClientOrigin() const
{
    const CRect client = GetClientRect();
    return {client.left, client.top};
}

CSize CScreenEditorModel::GetDisplaySize() const
{
    const CSize frame = m_Frame.GetWindowSize();
    return {frame.cx + kDisplayMargin, frame.cy + kDisplayMargin};
}

CPoint CScreenEditorModel::WindowToCanvas(CPoint point) const
{
    return {point.x + m_ptScroll.x, point.y + m_ptScroll.y};
}

// With a scroll of (0, 40) and a client origin of (10, 30), the window point (50, 60) is (50, 100)
// on the canvas and (40, 70) in the layout.
CPoint CScreenEditorModel::WindowToLayout(CPoint point) const
{
    const CPoint canvas = WindowToCanvas(point);
    const CPoint origin = GetClientOrigin();
    return {canvas.x - origin.x, canvas.y - origin.y};
}

CRect CScreenEditorModel::WindowToLayout(const CRect& rect) const
{
    return rect.Offset(m_ptScroll).OffsetBack(GetClientOrigin());
}

CRect CScreenEditorModel::LayoutToWindow(const CRect& rect) const
{
    // Undoes WindowToLayout with the same two offsets, so a rectangle converted there and back is
    // unchanged. Both must change together.
    return rect.Offset(GetClientOrigin()).OffsetBack(m_ptScroll);
}

CRect CScreenEditorModel::GetCanvasRect(const CVYXCtrlBase& control) const
{
    return control.GetRect().Offset(GetClientOrigin());
}

CRect CScreenEditorModel::GetWindowRect(const CVYXCtrlBase& control) const
{
    return LayoutToWindow(control.GetRect());
}

std::string CScreenEditorModel::GetWindowTitle() const
{
    if (!m_pScreen)
        return {};
    const CVYXLanguageFile* table = m_pScreen->GetLanguageSelector().GetCurrent();
    // Only the current language table is searched, so the title depends on an earlier
    // SelectCurrentLanguage. No table or no such message gives an empty title.
    const CVYXMessageID* title = table ? table->FindMessage("IDS_WINDOW_TITLE") : nullptr;
    return title ? m_pScreen->ExpandVariables(title->m_strText) : std::string();
}

void CScreenEditorModel::SelectCurrentLanguage()
{
    if (!m_pScreen)
        return;
    CLanguageSelector& selector = m_pScreen->GetLanguageSelector();
    // A screen without tables has nothing to select (and no message to show about it).
    if (!selector.FindDefaultLanguageFile() && !selector.GetCurrent() &&
        (!selector.GetList() || selector.GetList()->empty()))
        return;
    // A primary language of -1 is taken as no design language, which leads to the fallback below.
    if (m_pDoc && m_pDoc->Languages().CurrentDesign().m_nPrimary != -1) {
        const CVYXLanguageMap& current = m_pDoc->Languages().CurrentDesign();
        // The selection is asked for only when the exact table or a default one exists; otherwise
        // the current table stays as it is.
        if (selector.FindLanguageFile(current.m_nPrimary, current.m_aSecondary) ||
            selector.FindDefaultLanguageFile()) {
            selector.SelectLanguage(current.m_nPrimary, current.m_aSecondary);
            return;
        }
    }
    // A table that is already current is kept. The default one is chosen only when nothing is
    // current, for instance for a model without a document.
    if (!selector.GetCurrent()) {
        if (CVYXLanguageFile* fallback = selector.FindDefaultLanguageFile())
            selector.SelectLanguage(fallback->m_Language.m_nPrimary, fallback->m_Language.m_aSecondary);
    }
}

void CScreenEditorModel::SetTool(const std::string& name)
{
    m_strToolName = name;
    // Any name other than "Pointer" starts tool mode, even one that ToolType cannot map; that
    // shows only when the control is to be created.
    m_bToolMode = name != "Pointer";
}

std::string CScreenEditorModel::GetToolPrompt() const
{
    if (!m_bToolMode)
        return {};
    std::string kind = m_strToolName;
    for (const STool& tool : AddMenuTools()) {
        if (m_strToolName == tool.pszName) {
            // The menu text reads better than the tool name once its mnemonic marks are gone:
            // "R&adio Button" becomes "Radio Button". A tool not on the Add menu keeps its plain
            // name.
            kind = tool.pszMenuText;
            kind.erase(std::remove(kind.begin(), kind.end(), '&'), kind.end());
        }
    }
    return "Click on the screen or press Enter to place the " + kind +
           " at the cross-hair (arrow keys move it); Esc cancels";
}

void CScreenEditorModel::MoveKeyboardPoint(int32_t dx, int32_t dy)
{
    // The point stays on the last pixel inside: with a width of 400, moving 10 from 395 gives 399.
    // The client sizes must be at least 1, as clamp needs its upper bound not to be below the
    // lower.
    m_ptKeyboard.x = std::clamp(m_ptKeyboard.x + dx, 0, m_nClientWidth - 1);
    m_ptKeyboard.y = std::clamp(m_ptKeyboard.y + dy, 0, m_nClientHeight - 1);
}

CVYXCtrlBase* CScreenEditorModel::PlaceToolAtKeyboardPoint()
{
    LeaveToolMode();
    const CPoint at = m_ptKeyboard;
    // The cross-hair is already in layout coordinates, so no conversion is needed. The rectangle
    // without size makes CreateControl use the kind's default size.
    CVYXCtrlBase* control = CreateControl({at.x, at.y, at.x, at.y}, ToolType(m_strToolName));
    if (control)
        SelectOnly(control);
    return control;
}

void CScreenEditorModel::SelectOnly(CVYXCtrlBase* control)
{
    // The order matters: deselecting last would clear the control just chosen.
    DeselectAll();
    m_bFrameSelected = false;
    control->SetSelected(true);
}

CScreenEditorModel::SHit CScreenEditorModel::HitTest(CPoint windowPoint) const
{
    const CPoint canvas = WindowToCanvas(windowPoint);
    SHit hit;
    if (m_pScreen) {
        const CControlList& controls = m_pScreen->GetControls();
        // Walked from the end, so where controls overlap the one later in the list is hit.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            CVYXCtrlBase& control = **it;
            if (IsFooterButton(control))
                continue;
            const CRect rect = GetCanvasRect(control);
            int code = EditorRectHolds(rect, canvas) ? kHitControl : kHitOutside;
            // A selected control's tracker is asked even when the point misses its rectangle, so a
            // handle reaching past the edge can still be grabbed. A tracker hit replaces the plain
            // control hit.
            if (control.IsSelected() &&
                CScreenEditorTracker(GetClientRect(), rect).HitTest(canvas) !=
                    CScreenEditorTracker::kHandleNone)
                code = kHitTracker;
            if (code != kHitOutside) {
                hit = {code, &control};
                break;
            }
        }
    }
    // Tested after the controls and allowed to replace their result, so a handle of the selected
    // frame wins over a control below it. Codes from kHandleMiddle upwards do not count as handles
    // here.
    if (m_bFrameSelected) {
        const int handle = CScreenEditorTracker(GetFrameRect()).HitTest(canvas);
        if (handle >= 0 && handle < CScreenEditorTracker::kHandleMiddle)
            hit = {kHitFrameHandle, nullptr};
    }
    if (hit.nCode != kHitOutside)
        return hit;
    // The client area is tested before the frame, so a point in both reports the client.
    if (EditorRectHolds(GetClientRect(), canvas))
        return {kHitClient, nullptr};
    if (EditorRectHolds(GetFrameRect(), canvas))
        return {kHitFrame, nullptr};
    return {};
}

void CScreenEditorModel::DeselectAll()
{
    if (!m_pScreen)
        return;
    for (const auto& control : m_pScreen->GetControls())
        control->SetSelected(false);
}

CVYXCtrlBase* CScreenEditorModel::GetSelectedControl() const
{
    if (!m_pScreen)
        return nullptr;
    for (const auto& control : m_pScreen->GetControls()) {
        // With several controls selected, the first in list order stands for the selection;
        // MoveSelected for reordering and IsCommandEnabled rely on this.
        if (control->IsSelected())
            return control.get();
    }
    return nullptr;
}

std::vector<CVYXCtrlBase*> CScreenEditorModel::GetSelectedControls() const
{
    std::vector<CVYXCtrlBase*> selected;
    if (!m_pScreen)
        return selected;
    for (const auto& control : m_pScreen->GetControls()) {
        if (control->IsSelected())
            selected.push_back(control.get());
    }
    return selected;
}

bool CScreenEditorModel::SelectControlByName(const std::string& name)
{
    // The old selection goes even when the name is not found, so a false result leaves no control
    // selected.
    DeselectAll();
    if (!m_pScreen)
        return false;
    for (const auto& control : m_pScreen->GetControls()) {
        if (control->GetConstantName() == name) {
            control->SetSelected(true);
            return true;
        }
    }
    return false;
}

void CScreenEditorModel::GetControlNames(std::vector<std::string>& names, int nKind) const
{
    if (!m_pScreen)
        return;
    for (const auto& control : m_pScreen->GetControls()) {
        if (IsFooterButton(*control))
            continue;
        std::string text;
        if (nKind == kNameID)
            text = std::to_string(control->GetID());
        else if (nKind == kNameMessageID)
            text = control->GetMessageID();
        else if (nKind == kNameConstant)
            text = control->GetConstantName();
        // Names are appended to what the caller passed in. Empty ones are left out, duplicates are
        // kept, and an unknown kind adds nothing.
        if (!text.empty())
            names.push_back(text);
    }
}

bool CScreenEditorModel::HasControl(const CVYXCtrlBase* control) const
{
    return control && IndexOf(control) >= 0;
}

int CScreenEditorModel::IndexOf(const CVYXCtrlBase* control) const
{
    if (!m_pScreen)
        return -1;
    const CControlList& controls = m_pScreen->GetControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        // Compares addresses only and never reads through the given pointer.
        if (controls[i].get() == control)
            return static_cast<int>(i);
    }
    return -1;
}

CVYXCtrlBase* CScreenEditorModel::OnLeftUp(CPoint windowPoint)
{
    // In tool mode the button release is not a selection click, so the selection stays as it was.
    if (m_bToolMode)
        return nullptr;
    return SelectHit(HitTest(windowPoint));
}

CVYXCtrlBase* CScreenEditorModel::OnRightDown(CPoint windowPoint)
{
    // Remembered in window coordinates for AddControlAtPoint and for pasting at the point, which
    // convert it with the scroll offset of that later moment.
    m_ptLastRightClick = windowPoint;
    m_bToolMode = false;
    // Deselected first, so that no tracker of the old selection is hit.
    DeselectAll();
    return SelectHit(HitTest(windowPoint));
}

CVYXCtrlBase* CScreenEditorModel::SelectHit(const SHit& hit)
{
    m_bFrameSelected = false;
    DeselectAll();
    if (hit.nCode == kHitControl || hit.nCode == kHitTracker) {
        hit.pControl->SetSelected(true);
        return hit.pControl;
    }
    // A click on empty client area selects the frame, whose handles HitTest then offers. Other
    // misses leave nothing selected.
    if (hit.nCode == kHitClient)
        m_bFrameSelected = true;
    return nullptr;
}

CVYXCtrlBase* CScreenEditorModel::PlaceTool(const CRect& windowRect)
{
    m_bToolMode = false;
    // The edges are put in order first, so CreateControl can judge the width and height of a drag
    // in any direction.
    return CreateControl(WindowToLayout(EditorNormalized(windowRect)), ToolType(m_strToolName));
}

CVYXCtrlBase* CScreenEditorModel::CreateControl(const CRect& layoutRect, int32_t nType)
{
    if (!m_pScreen || !CVYXCtrlBase::HasKind(nType))
        return nullptr;
    std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(nType);
    if (!control)
        return nullptr;
    CRect rect = layoutRect;
    // Below 2 in both directions counts as a click and gets the default size. A drag of 1 by 30 is
    // no click: its width is only raised to the minimum, and the top left corner stays.
    if (rect.Width() < 2 && rect.Height() < 2) {
        const CSize size = control->GetDefaultSize();
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
    } else {
        const CSize minimum = control->GetMinSize();
        if (rect.Width() < minimum.cx)
            rect.right = rect.left + minimum.cx;
        if (rect.Height() < minimum.cy)
            rect.bottom = rect.top + minimum.cy;
    }
    return AddNewControl(std::move(control), rect);
}

// Adds the control at the rectangle, held inside the client area, with its texts, ready for a
// window in design mode.
CVYXCtrlBase* CScreenEditorModel::AddNewControl(std::unique_ptr<CVYXCtrlBase> control,
                                                const CRect& layoutRect)
{
    control->SetRect(layoutRect, {});
    // The reference is taken before the move, after which the local pointer is empty.
    CVYXCtrlBase& added = *control;
    m_pScreen->AddControl(std::move(control));
    added.SetScreen(m_pScreen);
    added.UpdateLanguageText(*m_pScreen);
    added.SetDesignMode(true);
    added.SetVisible(true);
    // Clamping comes last and starts from the rectangle the control itself reports.
    added.SetRect(ClampToClient(added.GetRect()), {});
    return &added;
}

// Moved inside the client area (layout coordinates), shrunk only when larger.
CRect CScreenEditorModel::ClampToClient(const CRect& r) const
{
    int32_t x = r.left, y = r.top;
    const int32_t w = std::clamp(r.Width(), 0, m_nClientWidth);
    const int32_t h = std::clamp(r.Height(), 0, m_nClientHeight);
    // In a client 400 wide, a control 50 wide at left 380 moves to 350. The outer max keeps a left
    // edge from going below 0.
    x = std::max(0, std::min(x, m_nClientWidth - w));
    y = std::max(0, std::min(y, m_nClientHeight - h));
    return {x, y, x + w, y + h};
}

CVYXCtrlBase* CScreenEditorModel::AddControlAtPoint(int32_t nType)
{
    const CPoint at = WindowToLayout(m_ptLastRightClick);
    return CreateControl({at.x, at.y, at.x, at.y}, nType);
}

bool CScreenEditorModel::ApplyTrackedRect(CVYXCtrlBase& control, const CRect& windowRect)
{
    const CRect layout = WindowToLayout(windowRect);
    const CRect old = control.GetRect();
    // An unchanged rectangle returns false before SetRect, so the caller can tell a real move or
    // resize from a drag that ended where it began.
    if (layout.Width() == old.Width() && layout.Height() == old.Height() &&
        layout.left == old.left && layout.top == old.top)
        return false;
    control.SetRect(layout, {});
    return true;
}

CRect CScreenEditorModel::MoveSelected(int32_t dx, int32_t dy)
{
    const CScreenEditorTracker bounds({0, 0, m_nClientWidth, m_nClientHeight}, {});
    CRect dirty;
    for (CVYXCtrlBase* control : GetSelectedControls()) {
        CRect rect = control->GetRect();
        // The area covers the old place and the new one, so a repaint also clears what the control
        // leaves behind.
        dirty = EditorUnion(dirty, rect);
        rect = rect.Offset({dx, dy});
        // The new rectangle is adjusted against the client bounds before it is set, so each
        // selected control is limited on its own and a group may lose its spacing at an edge.
        bounds.AdjustRect(CScreenEditorTracker::kHandleMiddle, rect);
        control->SetRect(rect, {});
        dirty = EditorUnion(dirty, rect);
    }
    return dirty;
}

CRect CScreenEditorModel::ResizeSelected(int32_t dx, int32_t dy)
{
    const CRect client{0, 0, m_nClientWidth, m_nClientHeight};
    CRect dirty;
    for (CVYXCtrlBase* control : GetSelectedControls()) {
        const CRect old = control->GetRect();
        const CSize minimum = control->GetMinSize();
        CRect rect = old;
        // The inner max keeps the upper bound from dropping below the lower one, which clamp does
        // not allow. With a client right edge of 400, left 390 and a minimum width of 20, both
        // bounds are 410 and the control keeps its minimum size.
        rect.right = std::clamp(old.right + dx, old.left + minimum.cx, std::max(client.right, old.left + minimum.cx));
        rect.bottom = std::clamp(old.bottom + dy, old.top + minimum.cy, std::max(client.bottom, old.top + minimum.cy));
        // Controls already at their limit add nothing to the dirty area.
        if (rect == old)
            continue;
        control->SetRect(rect, {});
        dirty = EditorUnion(dirty, EditorUnion(old, rect));
    }
    return dirty;
}

bool CScreenEditorModel::RemoveSelected()
{
    if (!m_pScreen)
        return false;
    CControlList& controls = m_pScreen->GetControls();
    bool bRemoved = false;
    // Going backwards means an erase shifts only entries already visited.
    for (size_t i = controls.size(); i-- > 0;) {
        if (!controls[i]->IsSelected())
            continue;
        // The screen is told while the control still exists; the pointer must not be used after
        // the erase.
        m_pScreen->RemoveControl(controls[i].get());
        controls.erase(controls.begin() + static_cast<std::ptrdiff_t>(i));
        bRemoved = true;
    }
    return bRemoved;
}

bool CScreenEditorModel::CopySelected()
{
    const std::vector<CVYXCtrlBase*> selected = GetSelectedControls();
    if (selected.empty())
        return false;
    CXmlDocument doc;
    doc.SetDocumentText("<" + std::string(kClipboardRoot) + "/>");
    // The root has to be the current element so that the saved controls become its children, where
    // PasteRecords looks for them.
    doc.FindElement(kClipboardRoot);
    for (const CVYXCtrlBase* control : selected) {
        control->SaveXML(doc, true);
    }
    return CopyXmlToClipboard(doc);
}

bool CScreenEditorModel::CutSelected()
{
    // Nothing is removed unless the copy succeeded, so a failed cut does not lose the controls.
    if (!CopySelected())
        return false;
    return RemoveSelected();
}

bool CScreenEditorModel::CanPaste() const
{
    // Only a hint for enabling the command; Paste reads the records and may still find nothing
    // usable.
    return ClipboardMayHoldRecords();
}

CVYXCtrlBase* CScreenEditorModel::Paste(bool bAtPoint)
{
    if (!m_pScreen)
        return nullptr;
    const std::optional<std::string> records = GetClipboardXmlRecords(kClipboardRoot);
    if (!records)
        return nullptr;
    // The count is enough to undo a paste, because new controls go to the end. The selection is
    // saved as well, since each pasted control replaces it.
    const size_t count = m_pScreen->GetControls().size();
    const std::vector<CVYXCtrlBase*> selected = GetSelectedControls();
    const bool bFrameSelected = m_bFrameSelected;
    try {
        return PasteRecords(*records, bAtPoint);
    } catch (const std::bad_alloc&) {
        // Controls go in one at a time: those in already would be half a paste.
        TakeBackPaste(count, selected, bFrameSelected);
        NotifyPasteOutOfMemory();
        return nullptr;
    }
}

// The last control pasted from the records' text; null when none was.
CVYXCtrlBase* CScreenEditorModel::PasteRecords(const std::string& records, bool bAtPoint)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(records) || !doc.FindElement(kClipboardRoot))
        return nullptr;
    CVYXCtrlBase* last = nullptr;
    // A control that cannot be read is skipped and the loop goes on to the next one, so part of
    // the records may still be pasted.
    while (doc.FindChildElement("Control")) {
        if (CVYXCtrlBase* pasted = PasteOne(doc, bAtPoint))
            last = pasted;
    }
    return last;
}

// Removes the controls after the first count (a paste adds them at the end) and selects again
// what was selected before.
void CScreenEditorModel::TakeBackPaste(size_t count, const std::vector<CVYXCtrlBase*>& selected, bool bFrameSelected)
{
    CControlList& controls = m_pScreen->GetControls();
    while (controls.size() > count) {
        // The screen's record goes first, while the control is still there to be named.
        m_pScreen->RemoveControl(controls.back().get());
        controls.pop_back();
    }
    DeselectAll();
    for (CVYXCtrlBase* control : selected)
        control->SetSelected(true);
    m_bFrameSelected = bFrameSelected;
}

// The "Control" at the clipboard document's child position, checked on its own first; null when
// it does not read or its type has no kind. The child position stays on it.
CVYXCtrlBase* CScreenEditorModel::PasteOne(CXmlDocument& doc, bool bAtPoint)
{
    // The type must be known before an object can be created to load the rest, so it is read from
    // a separate copy. That leaves the cursor of the main document in place for LoadXML.
    CXmlDocument element;
    if (!element.SetDocumentText(doc.GetChildMarkup()) || !element.FindElement("Control"))
        return nullptr;
    int nType = 0;
    if (!XMLReadInt(element, "Type", nType))
        return nullptr;
    std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(nType);
    if (!control)
        return nullptr;
    // The loaded type must match the one the object was created for; otherwise the object is
    // dropped before it reaches the screen.
    if (!control->LoadXML(doc) || control->GetType() != nType)
        return nullptr;
    CRect rect = control->GetRect();
    if (bAtPoint) {
        const CPoint at = WindowToLayout(m_ptLastRightClick);
        // Width and height come from clipboard text and may be huge, so they are added with
        // WrapAdd instead of a plain signed sum, whose overflow would be undefined.
        rect = {at.x, at.y, WrapAdd(at.x, rect.Width()), WrapAdd(at.y, rect.Height())};
    }
    // An ID already used on this screen is replaced by 0; an unused one is kept.
    if (m_pScreen->FindControlByID(control->GetID()))
        control->SetID(0);
    CVYXCtrlBase* added = AddNewControl(std::move(control), rect);
    m_bFrameSelected = false;
    // Runs for each control, so after pasting several only the last is selected.
    DeselectAll();
    added->SetSelected(true);
    return added;
}

bool CScreenEditorModel::MoveForward()
{
    // Forward means towards index 0. The first control stays where it is, and the move still
    // reports true.
    return MoveSelected([](int index, int) { return index > 0 ? index - 1 : index; },
                        &CVYXScreenCustom::MoveControlForward);
}

bool CScreenEditorModel::BringToFront()
{
    return MoveSelected([](int, int) { return 0; }, &CVYXScreenCustom::BringControlToFront);
}

bool CScreenEditorModel::MoveBackward()
{
    return MoveSelected([](int index, int count) { return index + 1 < count ? index + 1 : index; },
                        &CVYXScreenCustom::MoveControlBackward);
}

bool CScreenEditorModel::SendToBack()
{
    // The back is the last index. The count is at least 1 here, because the target is asked for
    // only when a control is selected.
    return MoveSelected([](int, int count) { return count - 1; },
                        &CVYXScreenCustom::SendControlToBack);
}

bool CScreenEditorModel::MoveSelected(int (*target)(int index, int count),
                                      void (CVYXScreenCustom::*moveRecord)(int32_t nID))
{
    CVYXCtrlBase* control = GetSelectedControl();
    if (!control)
        return false;
    const int index = IndexOf(control);
    // The list and the screen's record are moved by separate calls. The target function must
    // describe the same step as the record's method, or the two orders would drift apart.
    MoveInList(index, target(index, static_cast<int>(m_pScreen->GetControls().size())));
    (m_pScreen->*moveRecord)(control->GetID());
    return true;
}

void CScreenEditorModel::MoveInList(int nFrom, int nTo)
{
    CControlList& controls = m_pScreen->GetControls();
    if (nFrom == nTo)
        return;
    auto from = controls.begin() + nFrom;
    auto to = controls.begin() + nTo;
    // Rotating keeps the other controls in their order, which a swap would not. From A B C D,
    // moving 1 to 3 gives A C D B, and moving 3 to 0 gives D A B C.
    if (nFrom < nTo)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

CScreenEditorModel::EEditResult
CScreenEditorModel::EditControlProperties(CVYXCtrlBase* control, const PropertiesDialog& dialog)
{
    if (!control || !m_pScreen || !HasControl(control))
        return EEditResult::kNoControl;
    // Taken before the dialog runs, since the dialog works directly on the live screen and
    // control.
    CScreenPropsBackup backup(*m_pScreen);
    bool bOk = true; // a kind without a dialog counts as changed
    if (dialog)
        bOk = dialog(*control, *m_pScreen);
    if (!bOk) {
        // Restoring replaces the control objects, so the caller's control pointer must not be used
        // after kCancelled.
        backup.Restore();
        // The restored controls are new objects; their screen is this one.
        for (const auto& restored : m_pScreen->GetControls())
            restored->SetScreen(m_pScreen);
    }
    // Needed after both outcomes, as the dialog or the restore may leave another language table
    // current.
    SelectCurrentLanguage();
    return bOk ? EEditResult::kApplied : EEditResult::kCancelled;
}

bool CScreenEditorModel::IsCommandEnabled(int nCommand) const
{
    const bool bSelected = GetSelectedControl() != nullptr;
    // Tools are offered only while no control is selected, the opposite of the editing commands
    // below.
    if (nCommand >= kCmdFirstTool && nCommand <= kCmdLastTool)
        return !bSelected;
    switch (nCommand) {
    case kCmdForward:
    case kCmdBringToFront:
    case kCmdBackward:
    case kCmdSendToBack:
    case kCmdEdit:
    case kCmdCut:
    case kCmdCopy:
    case kCmdRemove: return bSelected;
    case kCmdEditOther: return true;
    case kCmdPaste: return CanPaste();
    default: return false;
    }
}
