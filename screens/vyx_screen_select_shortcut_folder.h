#pragma once
// The Select Shortcut Folder screen (type 115): an instruction text, a label, a combo box that
// lists shortcut folders and takes the chosen folder name into a session variable, and two radio
// buttons choosing shortcuts for the current user only or for all users.
#include "screens/vyx_screen_navigate_btns_base.h"

#include <string>

class CVYXScreenSelectShortcutFolder : public CVYXScreenNavigateBtnsBase {
    RV_DECLARE_SERIAL(CVYXScreenSelectShortcutFolder)
public:
    static constexpr int32_t kLabelID = 211;
    static constexpr int32_t kFolderListID = 501;
    static constexpr int32_t kPerUserID = 600;
    static constexpr int32_t kAllUsersID = 601;

    // Installs the kind with the screen loader under its type code; true when installed.
    static bool RegisterKind();

    explicit CVYXScreenSelectShortcutFolder(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // The screen base's form, then version 1 and NameVariable.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset, the type code, NameVariable, then the top text, the label,
    // the folder list and the two radio buttons.
    void Reset() override;
    // With a live parent window: the navigation base's layout, the folder list tied to
    // NameVariable, the texts, and the five controls stacked in the control area, cut down in
    // steps when the area is too low.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The navigation base's texts, then those of the five controls.
    void AddDefaultTexts(CMessageList& messages) override;
    // "NameVariable".
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // The session variable that receives the chosen shortcut folder name.
    std::string m_strNameVariable = "%AppShortcutFolderName%";
};
