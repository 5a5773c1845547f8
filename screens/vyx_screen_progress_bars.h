#pragma once
// The Progress Bars screen (type 130): a top text and two progress bars, each with two labels
// above it, stacked downwards in the control area. The client's scripts fill the labels and bars
// while its actions run; here the screen is data and a design-time layout.
#include "screens/vyx_progress_screen_base.h"

#include <memory>

class CVYXScreenProgressBars : public CVYXProgressScreenBase {
    RV_DECLARE_SERIAL(CVYXScreenProgressBars)
public:
    // Installs the kind with the screen loader under its type code; true when installed.
    static bool RegisterKind();

    explicit CVYXScreenProgressBars(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The progress base's form, then version 1.
    void Serialize(CArchive& ar) override;
    // The progress base's Reset, the type code, then the top text, labels and bars.
    void Reset() override;
    // The progress base's layout, then the stack of texts and bars in the control area (needs
    // a live parent window).
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The progress base's texts, then those of the top text, labels and bars.
    void AddDefaultTexts(CMessageList& messages) override;
};
