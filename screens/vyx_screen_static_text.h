#pragma once
// The Static Text screen (type 100): a heading over a body text, both static texts.
#include "screens/vyx_screen_navigate_btns_base.h"

class CVYXScreenStaticText : public CVYXScreenNavigateBtnsBase {
    RV_DECLARE_SERIAL(CVYXScreenStaticText)
public:
    // Installs the kind with the screen loader under its type code; true when installed.
    static bool RegisterKind();

    explicit CVYXScreenStaticText(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The navigation base's Reset, the type code, then the body and the heading.
    void Reset() override;
    // The navigation base's layout, then the texts, and the heading over the body in the control
    // area; a hidden heading leaves the whole area to the body. Measuring the heading needs a
    // live parent window.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The navigation base's texts, then those of the body and the heading.
    void AddDefaultTexts(CMessageList& messages) override;
};
