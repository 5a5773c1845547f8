#pragma once
// What the element-list screen kinds (Buttons, Check Boxes, Combo Boxes) share beyond the parts of
// every built-in kind (CScreenKindParts): the message ids of their elements, their controls by
// kind, the instruction texts above and below the elements, and rectangles computed in 64 bits.
// The Edit Fields and Radio Buttons screens make their message ids and name their instruction
// texts with it too.
//
// Sizes such as a button's height come from files, so the layouts compute in 64 bits and only
// the finished rectangle is narrowed to 32 bits (wrapping, as the base geometry does).
#include "foundation/qm_font.h"
#include "screens/screen_geometry.h"
#include "screens/vyx_screen_base.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CVYXCtrlStaticText;

class CElementScreenParts {
public:
    static constexpr const char* kTopTextID = "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS";
    static constexpr const char* kBottomTextID = "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS";
    // The labels beside the elements of the Buttons and Combo Boxes screens: the pattern of their
    // message ids (FormatID with the element's number) and the control ID of an element's label.
    static constexpr const char* kLabelIDPattern = "IDS_CTRL_STATICTEXT_LABEL_%.2d";
    static int32_t LabelID(int32_t element);

    // A message id made from a pattern with one "%.2d" and the number.
    static std::string FormatID(const char* pattern, int32_t number);
    // The same id written into room, for a caller that only passes it on: screens add and prune
    // thousands of ids while a project opens and saves.
    using IdRoom = std::array<char, 80>;
    static std::string_view FormatID(IdRoom& room, const char* pattern, int32_t number);
    // A top or bottom instruction text: visible, enabled, no heading, no mnemonic, its text from
    // its message id.
    static std::unique_ptr<CVYXCtrlStaticText> MakeInstructions(CVYXScreenBase& screen,
                                                                int32_t nID, const char* messageID,
                                                                int32_t nTabOrder);
    // The instruction texts above and below a screen's elements.
    struct Instructions {
        CVYXCtrlStaticText* top = nullptr;
        CVYXCtrlStaticText* bottom = nullptr;
    };
    // How far the texts go on a screen that lacks its bottom instruction text: nothing changes,
    // or the top text loses its mnemonic and the elements get their texts (the Check Boxes screen
    // has always done so).
    enum class WithoutBottomText { ChangeNothing, GiveElementTexts };
    // The texts at the start of an element screen's layout: when both instruction texts exist,
    // they lose their mnemonics, giveElementTexts gives the elements their texts and tab orders,
    // and the instruction texts get theirs. Nullopt when either is missing: without the top text
    // nothing changes, without the bottom one what withoutBottom says.
    static std::optional<Instructions> GiveLayoutTexts(
        CVYXScreenBase& screen, const std::function<void()>& giveElementTexts,
        WithoutBottomText withoutBottom = WithoutBottomText::ChangeNothing);
    // The control of that ID when it is of kind T, else null.
    template <class T> static T* Find(const CVYXScreenBase& screen, int32_t nID);
    // The rectangle narrowed to 32 bits.
    static CRect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom);
    // The top text's rectangle: across the control area from its top, as tall as the text.
    static CRect TopTextRect(CVYXScreenBase& screen, CVYXCtrlStaticText& top, const CRect& area);
    // The bottom text's rectangle when no element is in use: the last hB pixels of the control
    // area, starting 5 pixels below the top text instead when that would begin below it.
    static CRect BottomTextWithoutRows(const CRect& area, int32_t hB, const CRect& topText);
};

template <class T> T* CElementScreenParts::Find(const CVYXScreenBase& screen, int32_t nID)
{
    return dynamic_cast<T*>(screen.FindControlByID(nID));
}
