#include "screens/element_screen_parts.h"

#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>

std::string CElementScreenParts::FormatID(const char* pattern, int32_t number)
{
    char id[80];
    std::snprintf(id, sizeof id, pattern, static_cast<int>(number));
    return id;
}

int32_t CElementScreenParts::LabelID(int32_t element)
{
    return kCtrlIDFirstLabel + element;
}

std::unique_ptr<CVYXCtrlStaticText>
CElementScreenParts::MakeInstructions(CVYXScreenBase& screen, int32_t nID, const char* messageID,
                                      int32_t nTabOrder)
{
    return CScreenKindParts::MakeStaticText(nID, CScreenKindParts::Text(screen, messageID), true,
                                            false, nTabOrder);
}

CRect CElementScreenParts::MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
            static_cast<int32_t>(bottom)};
}

CRect CElementScreenParts::TopTextRect(CVYXScreenBase& screen, CVYXCtrlStaticText& top,
                                       const CRect& area)
{
    const int32_t h = CScreenKindParts::TextHeight(top.GetFont(&screen), area, top.GetText());
    return MakeRect(area.left, area.top, area.right, int64_t{area.top} + h);
}

CRect CElementScreenParts::BottomTextWithoutRows(const CRect& area, int32_t hB,
                                                 const CRect& topText)
{
    int64_t top = int64_t{area.bottom} - hB;
    if (top < topText.bottom)
        top = int64_t{topText.bottom} + 5;
    return MakeRect(area.left, top, area.right, area.bottom);
}

std::optional<CElementScreenParts::Instructions> CElementScreenParts::GiveLayoutTexts(
    CVYXScreenBase& screen, const std::function<void()>& giveElementTexts,
    WithoutBottomText withoutBottom)
{
    const Instructions texts{Find<CVYXCtrlStaticText>(screen, kCtrlIDTopInstructions),
                             Find<CVYXCtrlStaticText>(screen, kCtrlIDBottomInstructions)};
    if (!texts.top || (!texts.bottom && withoutBottom == WithoutBottomText::ChangeNothing))
        return std::nullopt;
    texts.top->SetMnemonic(false);
    if (texts.bottom)
        texts.bottom->SetMnemonic(false);
    giveElementTexts();
    if (!texts.bottom)
        return std::nullopt;
    texts.top->SetText(CScreenKindParts::Text(screen, kTopTextID));
    texts.bottom->SetText(CScreenKindParts::Text(screen, kBottomTextID));
    return texts;
}
