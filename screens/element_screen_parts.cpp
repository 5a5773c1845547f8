#include "screens/element_screen_parts.h"

#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_base.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kIdRoom = 80; // with its NUL, as printf would write it

std::string PrintID(const char* pattern, int32_t number)
{
    char id[kIdRoom];
    std::snprintf(id, sizeof id, pattern, static_cast<int>(number));
    return id;
}

// "%.2d": at least two digits, after the sign.
void AppendNumber(std::string& id, int32_t number)
{
    if (number < 0)
        id += '-';
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
    if (digits.size() < 2)
        id += '0';
    id += digits;
}

} // namespace

// Screens make thousands of ids while a project opens: the two conversions the patterns use
// ("%.2d", "%%") are written here, anything else goes to printf.
std::string CElementScreenParts::FormatID(const char* pattern, int32_t number)
{
    std::string id;
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%') {
            id += *p;
        } else if (p[1] == '%') {
            id += '%';
            ++p;
        } else if (p[1] == '.' && p[2] == '2' && p[3] == 'd') {
            AppendNumber(id, number);
            p += 3;
        } else {
            return PrintID(pattern, number);
        }
    }
    if (id.size() >= kIdRoom)
        id.resize(kIdRoom - 1);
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
