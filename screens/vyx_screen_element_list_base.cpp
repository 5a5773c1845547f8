#include "screens/vyx_screen_element_list_base.h"

#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_base.h"

CVYXScreenElementListBase::CVYXScreenElementListBase(int32_t nSlots, ResetByDerived tag)
    : CVYXScreenNavigateBtnsBase(tag), m_Elements(nSlots)
{
}

void CVYXScreenElementListBase::ResetElementScreen(int32_t nType)
{
    CVYXScreenNavigateBtnsBase::Reset();
    m_Elements.Reset();
    m_nType = nType;
    m_nNextTabOrder = 0;
    m_pParentWindow = nullptr;
}

void CVYXScreenElementListBase::RemoveElement(int32_t element)
{
    if (!m_Elements.IsInUse(element))
        return;
    RestoreElement(element);
    m_Elements.Remove(element);
}

void CVYXScreenElementListBase::ShowAgain(CVYXCtrlBase* control, std::string_view messageID)
{
    if (!control)
        return;
    control->SetText(CScreenKindParts::Text(*this, messageID));
    control->SetVisible(true);
    control->SetEnabled(true);
}
