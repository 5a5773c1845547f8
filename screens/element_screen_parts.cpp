#include "screens/element_screen_parts.h"

#include "screens/text_measurer.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>

std::string CElementScreenParts::FormatID(const char* pattern, int32_t number)
{
    char id[80];
    std::snprintf(id, sizeof id, pattern, static_cast<int>(number));
    return id;
}

std::string CElementScreenParts::Text(CVYXScreenBase& screen, std::string_view id)
{
    return CVYXScreenBase::ExpandVariables(screen.GetLanguageSelector().GetText(id));
}

int32_t CElementScreenParts::TextHeight(const CQMFont& font, const CRect& rect,
                                        std::string_view text)
{
    return CTextMeasurer().GetTextHeight(font, rect, text, 0);
}

std::unique_ptr<CVYXCtrlStaticText>
CElementScreenParts::MakeInstructions(CVYXScreenBase& screen, int32_t nID, const char* messageID,
                                      int32_t nTabOrder)
{
    auto text = std::make_unique<CVYXCtrlStaticText>();
    text->SetID(nID);
    text->SetText(Text(screen, messageID));
    text->SetMnemonic(false);
    text->SetVisible(true);
    text->SetEnabled(true);
    text->SetTabOrder(nTabOrder);
    return text;
}

CRect CElementScreenParts::MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
            static_cast<int32_t>(bottom)};
}

CRect CElementScreenParts::TopTextRect(CVYXScreenBase& screen, CVYXCtrlStaticText& top,
                                       const CRect& area)
{
    const int32_t h = TextHeight(top.GetFont(&screen), area, top.GetText());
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
