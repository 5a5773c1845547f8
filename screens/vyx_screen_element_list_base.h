#pragma once
// The base of the screens whose elements the designer numbers and lists (Buttons, Check Boxes,
// Combo Boxes, Edit Fields, Radio Buttons): the list of element numbers in use and the designer's
// steps on it. Each kind stores the list at its own place in its forms, names the steps as the
// designer knows them (AddButton, RemoveButton, ClearButtons, ...) and says how an element's
// controls look once the element leaves the list.
#include "screens/element_screen_parts.h"
#include "screens/screen_element_list.h"
#include "screens/vyx_screen_navigate_btns_base.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class CVYXCtrlBase;
class CVYXCtrlStaticText;

class CVYXScreenElementListBase : public CVYXScreenNavigateBtnsBase {
public:
    // Appends the element number; false, changing nothing, when every slot is in use.
    bool AddElement(int32_t element) { return m_Elements.Add(element); }
    // Every slot empty; the count stays (the designer sets it and refills the slots).
    void ClearElements() { m_Elements.Clear(); }
    bool IsElementInUse(int32_t element) const { return m_Elements.IsInUse(element); }
    // An element in use gets its controls back (RestoreElement) and leaves the list, which closes
    // up; a number not in use changes nothing.
    void RemoveElement(int32_t element);

    CScreenElementList& GetElements() { return m_Elements; }
    const CScreenElementList& GetElements() const { return m_Elements; }

protected:
    // nSlots slots, all empty; the derived kind runs Reset.
    CVYXScreenElementListBase(int32_t nSlots, ResetByDerived tag);

    // The first part of every kind's Reset: the navigation base's Reset, no element in use, the
    // type code, the tab-order counter at 0 and no parent window.
    void ResetElementScreen(int32_t nType);

    // How a kind's layout starts.
    struct LayoutStart {
        std::function<void()> giveElementTexts; // as CElementScreenParts::GiveLayoutTexts
        std::function<void()> initIDs;          // the kind's element message ids afresh, if any
        // The Check Boxes screen's counter goes on from Reset or the previous layout.
        bool bRestartTabOrder = true;
        CElementScreenParts::WithoutBottomText withoutBottom =
            CElementScreenParts::WithoutBottomText::ChangeNothing;
    };
    // The start of every kind's layout: the navigation base's layout, then, with a parent window,
    // initIDs, the tab-order counter at 1 and the instruction and element texts. The instruction
    // texts; nullopt without a parent window or either of them.
    std::optional<CElementScreenParts::Instructions> StartLayout(IScreenHost* parent,
                                                                 bool bDesignMode,
                                                                 const CRect& rcScreen,
                                                                 int32_t nFurther,
                                                                 const LayoutStart& start);

    // The bottom text once the elements are placed (Buttons, Check Boxes, Combo Boxes): with no
    // element in use at the foot of the control area (CElementScreenParts::BottomTextWithoutRows);
    // hidden unless bShown; else from top down to the foot of the area.
    void PlaceBottomTextFrom(CVYXCtrlStaticText& bottom, const CRect& area, int32_t hB,
                             const CRect& topText, bool bShown, int64_t top);

    // The controls of an element going out of use, as the designer shows an unused one.
    virtual void RestoreElement(int32_t element) = 0;
    // The control, when there is one, shown and enabled again with the text of the message id in
    // the current language.
    void ShowAgain(CVYXCtrlBase* control, std::string_view messageID);

    CScreenElementList m_Elements;
    int32_t m_nNextTabOrder = 0; // hands out TabOrder values; not stored
};
