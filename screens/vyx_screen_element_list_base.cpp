/*
 * Keeps the numbered elements of a list screen and does the parts of Reset, layout and removal
 * that its derived kinds share. The constructor only sizes m_Elements, and a derived Reset must
 * call ResetElementScreen to set the rest. In a layout StartLayout comes first and
 * PlaceBottomTextFrom last, once the end of the elements is known.
 */
#include "screens/vyx_screen_element_list_base.h"

#include "screens/screen_host.h"
#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_static_text.h"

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

std::optional<CElementScreenParts::Instructions> CVYXScreenElementListBase::StartLayout(
    IScreenHost* parent, bool bDesignMode, const CRect& rcScreen, int32_t nFurther,
    const LayoutStart& start)
{
    CVYXScreenNavigateBtnsBase::Layout(parent, bDesignMode, rcScreen, nFurther);
    if (!parent || !parent->IsWindow())
        return std::nullopt;
    if (start.initIDs)
        start.initIDs();
    if (start.bRestartTabOrder)
        m_nNextTabOrder = 1;
    return CElementScreenParts::GiveLayoutTexts(*this, start.giveElementTexts,
                                                start.withoutBottom);
}

void CVYXScreenElementListBase::PlaceBottomTextFrom(CVYXCtrlStaticText& bottom, const CRect& area,
                                                    int32_t hB, const CRect& topText, bool bShown,
                                                    int64_t top)
{
    // The empty list is tested before bShown, so without elements the text is placed even when
    // bShown is false, and its visibility is left alone.
    if (m_Elements.GetCount() == 0) {
        bottom.SetRect(CElementScreenParts::BottomTextWithoutRows(area, hB, topText), {});
        return;
    }
    if (!bShown) {
        bottom.SetVisible(false);
        return;
    }
    bottom.SetRect(CElementScreenParts::MakeRect(area.left, top, area.right, area.bottom), {});
}

void CVYXScreenElementListBase::RemoveElement(int32_t element)
{
    if (!m_Elements.IsInUse(element))
        return;
    // RestoreElement runs while the number is still in m_Elements; a second removal of the same
    // number stops at the test above.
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
