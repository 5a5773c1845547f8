#pragma once
// The base of the two progress pages: a Cancel button alone in the footer, and progress events
// that depend on whether the page is shown while the update installs.
#include "screens/vyx_screen_base.h"

class CVYXProgressScreenBase : public CVYXScreenBase {
    RV_DECLARE_SERIAL(CVYXProgressScreenBase)
public:
    CVYXProgressScreenBase();
    explicit CVYXProgressScreenBase(ResetByDerived tag);

    // Version 1 and IsWhileInstallingMode, then the screen base's binary form.
    void Serialize(CArchive& ar) override;
    // The screen base's Reset, then the Cancel button; IsWhileInstallingMode is cleared.
    void Reset() override;
    // The screen base's Layout, then the Cancel button at the footer's right.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // A click on Cancel runs "On Cancel" and closes the host; messages of Cancel are handled
    // whatever they are; then the base.
    void OnCtrlMessage(CCtrlEventMessage* message) override;
    // While installing: "On Preload", "On Progress" and "On Cancel"; otherwise "On Preload",
    // "On Start", "On Finish" and "On Cancel". Every other event is deleted.
    void AddDefaultEvents() override;
    // The base's texts, then the Cancel caption.
    void AddDefaultTexts(CMessageList& messages) override;
    // The screen base's reader, then the events of the mode read.
    bool LoadXML(CXmlDocument& doc, bool bWithLanguages) override;
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    bool IsWhileInstallingMode() const { return m_bIsWhileInstallingMode; }
    // Stores a changed mode and brings the events in line with it.
    void SetWhileInstallingMode(bool bWhileInstalling);

    // Set and cleared by the live screen host around its run of the page.
    bool m_bRunning = false;

private:
    bool m_bIsWhileInstallingMode = false;
};
