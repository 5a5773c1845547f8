/*
 * Implements the window makers for a host that shows no windows. Each maker ignores its arguments
 * and returns null, the same result the interface allows for a window that cannot be made, so a
 * control needs no separate case for such a host. LiveWindowOf also turns a null window into null,
 * so callers that go through it just skip their window work.
 */
#include "screens/ctrl_window_factory.h"

// The parameters are unnamed because nothing is read from them, and no reference to the control is
// kept.
std::unique_ptr<IButtonWindow> CNoCtrlWindows::CreateButtonWindow(CVYXCtrlButton&,
                                                                  const CButtonWindowSpec&)
{
    return nullptr;
}

std::unique_ptr<ICheckBoxWindow> CNoCtrlWindows::CreateCheckBoxWindow(CVYXCtrlCheckBox&,
                                                                      const CCheckBoxWindowSpec&)
{
    return nullptr;
}

std::unique_ptr<IRadioButtonWindow>
CNoCtrlWindows::CreateRadioButtonWindow(CVYXCtrlRadioButton&, const CRadioButtonWindowSpec&)
{
    return nullptr;
}

std::unique_ptr<IComboBoxWindow> CNoCtrlWindows::CreateComboBoxWindow(CVYXCtrlComboBox&,
                                                                      const CComboBoxWindowSpec&)
{
    return nullptr;
}

std::unique_ptr<IListBoxWindow> CNoCtrlWindows::CreateListBoxWindow(CVYXCtrlListBox&,
                                                                    const CListBoxWindowSpec&)
{
    return nullptr;
}

std::unique_ptr<IMaskedEditWindow>
CNoCtrlWindows::CreateMaskedEditWindow(CVYXCtrlEditField&, const CMaskedEditWindowSpec&)
{
    return nullptr;
}

std::unique_ptr<IProgressWindow> CNoCtrlWindows::CreateProgressWindow(CVYXCtrlProgressBar&,
                                                                      const CProgressWindowSpec&)
{
    return nullptr;
}

// Text mode and HTML mode have separate makers; both return null, so a scrolling text gets no
// window in either mode.
std::unique_ptr<IScrollingTextWnd>
CNoCtrlWindows::CreateScrollingTextWnd(CVYXCtrlScrollingText&, const CScrollingTextEditOptions&,
                                       const CRect&, int32_t)
{
    return nullptr;
}

std::unique_ptr<IWebBrowserWnd> CNoCtrlWindows::CreateWebBrowserWnd(CVYXCtrlScrollingText&,
                                                                    const CRect&, int32_t)
{
    return nullptr;
}

std::unique_ptr<IGroupBoxWnd> CNoCtrlWindows::CreateGroupBoxWnd(CVYXCtrlGroupBox&, bool,
                                                                std::string_view, const CRect&,
                                                                int32_t)
{
    return nullptr;
}
