#pragma once
// The Scrolling Text Progress screen (type 155): a top text, a read-only scrolling text that the
// client's scripts write into while its actions run, and a bottom text.
#include "screens/vyx_progress_screen_base.h"

class CVYXScreenScrollingTextProgress : public CVYXProgressScreenBase {
    RV_DECLARE_SERIAL(CVYXScreenScrollingTextProgress)
public:
    // Installs the kind with the screen loader under its type code; true when installed.
    static bool RegisterKind();

    explicit CVYXScreenScrollingTextProgress(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The progress base's form, then version 1.
    void Serialize(CArchive& ar) override;
    // The progress base's Reset, the type code, then the top text, the body and the bottom text.
    void Reset() override;
    // The progress base's layout, then the texts at the top and bottom of the control area and
    // the body between them, kept at least half the area high (needs a live parent window).
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The progress base's texts, then those of the three controls.
    void AddDefaultTexts(CMessageList& messages) override;
};
