#pragma once
// The Select Install Folder screen (type 110): an instruction text, a label, an edit field with
// the folder path and a browse button beside it, and the texts for the space the software needs
// and the space free on the chosen drive, above the navigation buttons. The chosen folder goes
// into the session variable the screen names.
#include "screens/vyx_screen_navigate_btns_base.h"

#include <array>
#include <memory>

class CVYXScreenInstallFolder : public CVYXScreenNavigateBtnsBase {
    RV_DECLARE_SERIAL(CVYXScreenInstallFolder)
public:
    static constexpr int32_t kTypeCode = kScreenInstallFolder;
    // Fixed control IDs.
    static constexpr int32_t kLabelID = 211;
    static constexpr int32_t kFolderEditID = 801;
    static constexpr int32_t kBrowseButtonID = 110;
    static constexpr int32_t kSpaceRequiredID = 208;
    static constexpr int32_t kSpaceAvailableID = 207;

    // A new screen of the kind, as the screen factory makes it for the type code.
    static std::unique_ptr<CVYXScreenBase> CreateKind(EScreenMadeFor madeFor);

    explicit CVYXScreenInstallFolder(EScreenMadeFor madeFor = EScreenMadeFor::New);

    // Base form, then version 1 and Variable.
    void Serialize(CArchive& ar) override;
    // The navigation base's Reset, then the six controls with their texts and tab orders 1 to 6.
    void Reset() override;
    // The navigation base's layout, then the six controls stacked in the control area; a short
    // control area first narrows the gaps between them, then the texts.
    void Layout(IScreenHost* parent, bool bDesignMode, const CRect& rcScreen,
                int32_t nFurther) override;
    // The navigation base's texts, then the six texts of the kind.
    void AddDefaultTexts(CMessageList& messages) override;
    // "Variable".
    bool LoadKindXML(CXmlDocument& doc) override;
    bool SaveKindXML(CXmlDocument& doc) const override;

    // The variable that receives the chosen folder; the edit field's Variable follows it.
    std::string m_strVariable = "%AppFolder%";

private:
    // The five stacked rectangles (top text, label, edit field, space required, space available)
    // and the four gaps above the last four.
    struct Stack {
        std::array<CRect, 5> rects;
        std::array<int32_t, 4> gaps{30, 5, 45, 10};
    };
    enum StackIndex { kTop, kLabel, kEdit, kRequired, kAvailable };

    void MakeControls();
    void FitStack(Stack& stack, CRect& button, const CRect& ca) const;
    static bool ShrinkGaps(Stack& stack, int32_t nRoom);
    static bool ShrinkRectToShare(Stack& stack, int nIndex, int nPercent, int32_t nRoom);
    static void Restack(Stack& stack, CRect& button);
};
