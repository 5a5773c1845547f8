/*
 * Makes the wx window for each kind of control and hands back a handle to it. The Create methods
 * follow one path: build the window under m_pParent with the shared registry in its context, hide
 * it if the control is not visible, and wrap the pointer in its handle. Theme questions go to
 * g_uxThemeColors; measuring, border width and repaints go to m_Host. FocusControl works the other
 * way, from a control back to its window.
 */
#include "screens/ui/wx_ctrl_windows.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/ui/colorref_wx.h"
#include "screens/ui/ctrl_button_wnd.h"
#include "screens/ui/ctrl_check_box_wnd.h"
#include "screens/ui/ctrl_check_list_wnd.h"
#include "screens/ui/ctrl_combo_box_wnd.h"
#include "screens/ui/ctrl_list_box_wnd.h"
#include "screens/ui/ctrl_masked_edit_wnd.h"
#include "screens/ui/ctrl_progress_wnd.h"
#include "screens/ui/ctrl_scrolling_text_wnd.h"
#include "screens/ui/ctrl_window_registry.h"
#include "screens/ui/qm_group_box.h"
#include "screens/ui/ux_theme_colors.h"
#include "screens/ui/vyx_radio_button.h"
#include "screens/ui/web_browser2.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"

namespace {

// A wx child window shows as soon as it is made; a control that is not Visible keeps its window
// hidden, as the client makes it.
template <class W> W* ShownAsControl(W* window, const CVYXCtrlBase& control)
{
    if (!control.IsVisible())
        window->Hide();
    return window;
}

} // namespace

// One registry is made here for the factory, and the same one goes into the context of each window
// it creates.
CWxCtrlWindows::CWxCtrlWindows(wxWindow* parent)
    : m_pParent(parent), m_Host(parent), m_pRegistry(std::make_shared<CCtrlWindowRegistry>())
{
}

CWxCtrlWindows::~CWxCtrlWindows() = default;

std::unique_ptr<IButtonWindow> CWxCtrlWindows::CreateButtonWindow(CVYXCtrlButton& control,
                                                                  const CButtonWindowSpec& desc)
{
    // The new window is a child of m_pParent, and wxWidgets destroys children with their parent,
    // so no owning pointer is kept here.
    auto* window = ShownAsControl(
        new CCtrlButtonWnd(m_pParent, &control, desc, {m_pRegistry, m_pParent}), control);
    return std::make_unique<CButtonWindowHandle>(window);
}

std::unique_ptr<ICheckBoxWindow>
CWxCtrlWindows::CreateCheckBoxWindow(CVYXCtrlCheckBox& control, const CCheckBoxWindowSpec& desc)
{
    auto* window = ShownAsControl(
        new CCtrlCheckBoxWnd(m_pParent, &control, desc, {m_pRegistry, m_pParent}), control);
    return std::make_unique<CCheckBoxWindowHandle>(window);
}

std::unique_ptr<IRadioButtonWindow>
CWxCtrlWindows::CreateRadioButtonWindow(CVYXCtrlRadioButton& control,
                                        const CRadioButtonWindowSpec& desc)
{
    // The common parent matters for radio buttons: CheckInGroup finds the rest of a group among
    // the children of m_pParent.
    auto* window = ShownAsControl(
        new CVYXRadioButton(m_pParent, &control, desc, {m_pRegistry, m_pParent}), control);
    return std::make_unique<CRadioButtonWindowHandle>(window);
}

std::unique_ptr<IComboBoxWindow>
CWxCtrlWindows::CreateComboBoxWindow(CVYXCtrlComboBox& control, const CComboBoxWindowSpec& desc)
{
    auto* window = ShownAsControl(
        new CCtrlComboBoxWnd(m_pParent, &control, desc, {m_pRegistry, m_pParent}), control);
    return std::make_unique<CComboBoxWindowHandle>(window);
}

std::unique_ptr<IListBoxWindow> CWxCtrlWindows::CreateListBoxWindow(CVYXCtrlListBox& control,
                                                                    const CListBoxWindowSpec& desc)
{
    const CCtrlWindowContext context{m_pRegistry, m_pParent};
    // Both list kinds share this base class, so the setup below is written once for either.
    CCtrlListWndBase* window = nullptr;
    if (desc.bCheckList)
        window = new CCtrlCheckListWnd(m_pParent, &control, desc, context);
    else
        window = new CCtrlListBoxWnd(m_pParent, &control, desc, context);
    ApplyQMFont(*window, desc.font);
    if (desc.bCustomColors)
        window->SetColors(ColourFromRef(desc.nTextColor), ColourFromRef(desc.nBackgroundColor));
    // Sorting, redrawing and enabling are settled before the handle is returned, so the first
    // calls through it meet a finished window.
    if (desc.bSorted)
        window->SetSorted();
    window->SetRedrawing(desc.bRedraw);
    window->Enable(desc.bEnabled);
    // The result can be dropped, since window already holds the same pointer.
    ShownAsControl(window, control);
    // One handle class serves both list kinds, so it is told which one it has.
    return std::make_unique<CListBoxWindowHandle>(window, &control, desc.bCheckList);
}

std::unique_ptr<IMaskedEditWindow>
CWxCtrlWindows::CreateMaskedEditWindow(CVYXCtrlEditField& control,
                                       const CMaskedEditWindowSpec& desc)
{
    auto* window = ShownAsControl(
        new CCtrlMaskedEditWnd(m_pParent, &control, desc, {m_pRegistry, m_pParent}), control);
    return std::make_unique<CMaskedEditWindowHandle>(window);
}

std::unique_ptr<IProgressWindow>
CWxCtrlWindows::CreateProgressWindow(CVYXCtrlProgressBar& control, const CProgressWindowSpec& desc)
{
    auto* window = ShownAsControl(
        new CCtrlProgressWnd(m_pParent, &control, desc, {m_pRegistry, m_pParent}), control);
    return std::make_unique<CProgressWindowHandle>(window);
}

std::unique_ptr<IScrollingTextWnd>
CWxCtrlWindows::CreateScrollingTextWnd(CVYXCtrlScrollingText& control,
                                       const CScrollingTextEditOptions& options, const CRect& rect,
                                       int32_t nID)
{
    auto* window = ShownAsControl(new CCtrlScrollingTextWnd(m_pParent, &control, options, rect, nID,
                                                            {m_pRegistry, m_pParent}),
                                  control);
    return std::make_unique<CScrollingTextWindowHandle>(window);
}

std::unique_ptr<IWebBrowserWnd> CWxCtrlWindows::CreateWebBrowserWnd(CVYXCtrlScrollingText& control,
                                                                    const CRect& rect, int32_t nID)
{
    // The control type is the same as in CreateScrollingTextWnd; the caller chooses between the
    // text window and the HTML page by the method it calls.
    auto* window = ShownAsControl(
        new CWebBrowser2(m_pParent, &control, rect, nID, {m_pRegistry, m_pParent}), control);
    return std::make_unique<CWebBrowserHandle>(window);
}

std::unique_ptr<IGroupBoxWnd> CWxCtrlWindows::CreateGroupBoxWnd(CVYXCtrlGroupBox& control,
                                                                bool bDesignMode,
                                                                std::string_view caption,
                                                                const CRect& rect, int32_t nID)
{
    // A string view need not end in a null character, so the caption is copied into a std::string
    // for the conversion.
    auto *window = ShownAsControl(new CQMGroupBox(m_pParent, &control, bDesignMode,
                                                  AnsiToWx(std::string(caption)), rect, nID,
                                                  {m_pRegistry, m_pParent}),
                                  control);
    return std::make_unique<CGroupBoxHandle>(window);
}

bool CWxCtrlWindows::MeasureText(const CQMFont &font, std::string_view text, CSize &extent)
{
    return m_Host.MeasureText(font, text, extent);
}

int32_t CWxCtrlWindows::GetBorderWidth()
{
    return m_Host.GetBorderWidth();
}

bool CWxCtrlWindows::IsAppThemed()
{
    return g_uxThemeColors.IsAppThemed();
}

bool CWxCtrlWindows::GetThemeProgressColors(uint32_t& nBackground, uint32_t& nBar)
{
    // Both colours are fetched into locals first: if the second query fails, the caller's two
    // values are still untouched, not half replaced.
    uint32_t nBack = 0, nChunk = 0;
    if (!g_uxThemeColors.GetThemeColor("PROGRESS", 1, nBack) ||
        !g_uxThemeColors.GetThemeColor("PROGRESS", 3, nChunk))
        return false;
    nBackground = nBack;
    nBar = nChunk;
    return true;
}

void CWxCtrlWindows::InvalidateRect(const CRect& rect)
{
    m_Host.InvalidateRect(rect);
}

// The edit field selects its whole text; a list without a selection selects its first item.
void CWxCtrlWindows::FocusControl(CVYXCtrlBase& control, LabelFocusKind kind)
{
    // A control may have no window, or a handle whose window is gone; either way there is nothing
    // to focus.
    ICtrlWindow* window = control.GetWindow();
    if (!window || !window->IsWindow())
        return;
    if (kind == kLabelFocusSelectAll) {
        // A window of another type than the kind suggests falls through to the plain SetFocus at
        // the end.
        if (auto* edit = dynamic_cast<IMaskedEditWindow*>(window)) {
            // The range 0 to -1 stands for the whole text, as in Windows edit controls. The return
            // skips the SetFocus below.
            edit->SetSel(0, -1, true);
            return;
        }
    }
    if (kind == kLabelFocusList) {
        if (auto* list = dynamic_cast<IListBoxWindow*>(window)) {
            // The scan stops at the first selected item: of three items with the second selected,
            // i = 0 and 1 are asked, 2 is not, and the selection stays.
            bool bAnySelected = false;
            for (int i = 0; i < list->GetCount() && !bAnySelected; ++i)
                bAnySelected = list->GetSel(i);
            // An empty list also ends with bAnySelected false, so the count is checked before item
            // 0 is selected.
            if (!bAnySelected && list->GetCount() > 0)
                list->SetCurSel(0);
        }
    }
    // The window is found under the parent by the wx ID made from the control's ID; no match
    // leaves the focus where it is.
    if (wxWindow* target = m_pParent->FindWindow(WxIdOfCtrl(control.GetID())))
        target->SetFocus();
}
