/*
 * Keeps a caption in the control and shows it in a window built by the host's factory, if there is
 * one. Create removes the old window, makes the font, asks for the new window, then applies font
 * and enabled state. DestroyWindow drops window and font together, so the next Create reads the
 * style afresh.
 */
#include "screens/vyx_ctrl_group_box.h"

#include "screens/control_factory.h"
#include "screens/ctrl_kind_font.h"
#include "screens/ctrl_window_factory.h"
#include "screens/screen_host.h"
#include "screens/vyx_screen_base.h"

RV_IMPLEMENT_SERIAL(CVYXCtrlGroupBox)

bool CVYXCtrlGroupBox::RegisterKind()
{
    return CControlFactory::Register(kCtrlGroupBox, [] { return std::make_unique<CVYXCtrlGroupBox>(); });
}

CVYXCtrlGroupBox::CVYXCtrlGroupBox() : CVYXCtrlBase(kCtrlGroupBox)
{
    SetRect({0, 0, 100, 100}, {0, 0});
}

CVYXCtrlGroupBox::~CVYXCtrlGroupBox()
{
    CVYXCtrlGroupBox::DestroyWindow();
}

bool CVYXCtrlGroupBox::Create(IScreenHost* parent, CVYXScreenBase* screen, CPoint origin,
                              CPoint offset)
{
    m_pScreen = screen;
    m_ptOrigin = origin;
    if (!screen)
        return false;
    // Must come before GetFont, because it releases the kept font and would leave the reference
    // dangling.
    DestroyWindow();
    const CQMFont& font = GetFont(screen);
    if (parent)
        m_pWnd = parent->CtrlWindows().CreateGroupBoxWnd(*this, m_bDesignMode, m_strText,
                                                         GetOffsetRect(offset), m_nID);
    // A null parent also ends here, and DestroyWindow then releases the font just made.
    if (!m_pWnd) {
        DestroyWindow();
        return false;
    }
    m_pWnd->SetFont(font);
    SetEnabled(m_bEnabled);
    return true;
}

void CVYXCtrlGroupBox::DestroyWindow()
{
    if (m_pWnd && m_pWnd->IsWindow())
        m_pWnd->Show(false);
    m_pWnd.reset();
    m_font.reset();
}

void CVYXCtrlGroupBox::SetText(std::string_view text)
{
    m_strText = text;
    if (m_pWnd && m_pWnd->IsWindow())
        m_pWnd->SetWindowText(m_strText);
}

const CQMFont& CVYXCtrlGroupBox::GetFont(const CVYXScreenBase* screen)
{
    if (!m_font)
        m_font = ControlFontForStyle(screen ? &screen->m_Style : nullptr);
    return *m_font;
}
