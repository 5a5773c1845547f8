#pragma once
// The base of every wizard page with the four navigation buttons Help, Back, Next and Cancel in
// its footer, and the standard events that answer them.
#include "screens/vyx_screen_base.h"

class CVYXCtrlButton;

// A navigation button: ID, message id of its caption, default caption and tab order.
struct NavigationButtonInfo {
    int32_t nID;
    const char* pszMessageID;
    const char* pszDefaultText;
    int32_t nTabOrder;
};

class CVYXScreenNavigateBtnsBase : public CVYXScreenBase {
    RV_DECLARE_SERIAL(CVYXScreenNavigateBtnsBase)
public:
    // Help, Back, Next and Cancel, in the order Reset creates them.
    static const NavigationButtonInfo kButtons[4];

    CVYXScreenNavigateBtnsBase();
    explicit CVYXScreenNavigateBtnsBase(ResetByDerived tag);

    // The screen base's Reset, then the four footer buttons with their captions.
    void Reset() override;
    // The screen base's Layout, then the buttons, all equally wide, centred in the footer's
    // height: Cancel, Next and Back from the right, Help at the left.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // Clicks on Next, Back and Cancel run their events and close the host; Help's runs its
    // event only. Messages of Cancel and Help are handled whatever they are; then the base.
    void OnCtrlMessage(CCtrlEventMessage* message) override;
    // "On Preload", "On Back", "On Next", "On Cancel", "On Help" and "On Ctrl Message"; every
    // other event is deleted, existing scripts stay.
    void AddDefaultEvents() override;
    // The base's texts, then the four captions.
    void AddDefaultTexts(CMessageList& messages) override;

    // The widest caption of the buttons that exist, measured word-wrapped within the footer in
    // the button's font, plus borders and margins; 0 without a parent window.
    int GetNavButtonWidth(IScreenHost* parent);

private:
    CVYXCtrlButton* FindButton(int32_t nID) const;
};
