#pragma once
// The License Agreement screen (type 125): the agreement text in a scrolling text above two
// radio buttons, one to agree and one not to agree. The screen remembers which was chosen.
#include "screens/vyx_screen_navigate_btns_base.h"

class CVYXScreenLicenseAgreement : public CVYXScreenNavigateBtnsBase {
    RV_DECLARE_SERIAL(CVYXScreenLicenseAgreement)
public:
    static constexpr int32_t kAgreeID = 602;
    static constexpr int32_t kDisagreeID = 603;

    // Installs the kind with the screen loader under its type code; true when installed.
    static bool RegisterKind();

    explicit CVYXScreenLicenseAgreement(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The screen base's form, then version 1 and Checked.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset, the type code, then the text and the two radio buttons.
    // Checked is not changed.
    void Reset() override;
    // The navigation base's layout, then the agreement text (or its file's content, as it
    // stands), the buttons' texts and check states, and, with a live parent window to measure
    // in, the buttons at the bottom of the control area below the text.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // Keeps the choice made in the shown screen, then destroys the windows.
    void DestroyWindows() override;
    // The navigation base's texts, then the text, the file path and the button texts.
    void AddDefaultTexts(CMessageList& messages) override;
    // "Checked".
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // 0: the agree button (602) is chosen; any other value: the do-not-agree button (603).
    int32_t m_nChecked = 0;
};
