#pragma once
// The List Box screen (type 160): a list box between an instruction text at the top and one at
// the bottom; the list's items are the lines of one message text.
#include "screens/vyx_screen_navigate_btns_base.h"

class CVYXScreenListBox : public CVYXScreenNavigateBtnsBase {
    RV_DECLARE_SERIAL(CVYXScreenListBox)
public:
    static constexpr int32_t kListID = 1400;

    // Installs the kind with the screen loader under its type code; true when installed.
    static bool RegisterKind();

    explicit CVYXScreenListBox(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The navigation base's Reset, the type code, the remembered parent window cleared, then
    // the top text, the list (its items made from its text) and the bottom text.
    void Reset() override;
    // The navigation base's layout, then the list's items from its message text and the texts;
    // with a live parent window to measure in, the texts at the top and bottom of the control
    // area and the list between them, kept at least half the area high.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The navigation base's texts, then those of the two texts and the list.
    void AddDefaultTexts(CMessageList& messages) override;
};
