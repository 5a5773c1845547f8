#pragma once
// The Scrolling Text screen (type 105): one read-only scrolling text filling the control area,
// its text typed in per language or read from a text file named per language.
#include "screens/vyx_screen_navigate_btns_base.h"

class CVYXScreenScrollingText : public CVYXScreenNavigateBtnsBase {
    RV_DECLARE_SERIAL(CVYXScreenScrollingText)
public:
    // Installs the kind with the screen loader under its type code; true when installed.
    static bool RegisterKind();

    explicit CVYXScreenScrollingText(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The navigation base's Reset, the type code, then the scrolling text.
    void Reset() override;
    // The navigation base's layout, then the scrolling text over the control area with the text
    // of its message id, or, with SpecifyType 0, the content of its file with session variables
    // expanded.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The navigation base's texts, then the text and the file path.
    void AddDefaultTexts(CMessageList& messages) override;
};
