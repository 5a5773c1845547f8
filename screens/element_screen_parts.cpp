/*
 * Gives element screens their message ids, their instruction texts and the rectangles those texts
 * occupy. FormatID writes into a fixed room through CIdWriter and hands unfamiliar patterns to
 * PrintID. At layout time GiveLayoutTexts comes first, since TopTextRect measures the text the
 * control holds at that moment; BottomTextWithoutRows then needs the finished top rectangle.
 */
#include "screens/element_screen_parts.h"

#include "screens/screen_kind_parts.h"
#include "screens/vyx_ctrl_static_text.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

using IdRoom = CElementScreenParts::IdRoom;

// The view points into room, so it is valid as long as the caller keeps room and does not format
// into it again.
std::string_view PrintID(IdRoom& room, const char* pattern, int32_t number)
{
    const int written = std::snprintf(room.data(), room.size(), pattern, static_cast<int>(number));
    if (written < 0)
        return {};
    // snprintf returns the length the whole text would need, not what it wrote; an 80-byte room
    // holds at most 79 characters, so the view is cut there.
    return {room.data(), std::min(static_cast<size_t>(written), room.size() - 1)};
}

// Writes into room, keeping one byte for the NUL printf would write.
class CIdWriter {
public:
    explicit CIdWriter(IdRoom& room) : m_room(room) {}
    void Put(char c)
    {
        // Characters beyond the room are dropped silently, which cuts a long id just as PrintID
        // does.
        if (m_nSize + 1 < m_room.size())
            m_room[m_nSize++] = c;
    }
    // "%.2d": at least two digits, after the sign.
    void PutNumber(int32_t number)
    {
        char digits[16];
        // Widening first makes the negation valid for the smallest int32_t, whose positive value
        // does not fit in 32 bits.
        const int64_t wide = number;
        const auto end = std::to_chars(digits, digits + sizeof digits, wide < 0 ? -wide : wide).ptr;
        if (number < 0)
            Put('-');
        // 7 becomes "07", -7 becomes "-07" and 123 stays "123"; the sign does not count as a
        // digit.
        if (end - digits < 2)
            Put('0');
        for (const char* p = digits; p != end; ++p)
            Put(*p);
    }
    std::string_view Text() const { return {m_room.data(), m_nSize}; }

private:
    IdRoom& m_room;
    size_t m_nSize = 0;
};

} // namespace

// Screens make thousands of ids while a project opens: the two conversions the patterns use
// ("%.2d", "%%") are written here, anything else goes to printf.
std::string CElementScreenParts::FormatID(const char* pattern, int32_t number)
{
    IdRoom room;
    return std::string(FormatID(room, pattern, number));
}

std::string_view CElementScreenParts::FormatID(IdRoom& room, const char* pattern, int32_t number)
{
    CIdWriter id(room);
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%') {
            id.Put(*p);
        } else if (p[1] == '%') {
            id.Put('%');
            // The loop steps over the second '%' itself.
            ++p;
        } else if (p[1] == '.' && p[2] == '2' && p[3] == 'd') {
            id.PutNumber(number);
            p += 3;
        } else {
            // PrintID starts again from the whole pattern and overwrites what was already put into
            // room.
            return PrintID(room, pattern, number);
        }
    }
    return id.Text();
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
    // The height depends on the text now in the control and on its font for this screen, so both
    // must be set before this call.
    const int32_t h = CScreenKindParts::TextHeight(top.GetFont(&screen), area, top.GetText());
    return MakeRect(area.left, area.top, area.right, int64_t{area.top} + h);
}

CRect CElementScreenParts::BottomTextWithoutRows(const CRect& area, int32_t hB,
                                                 const CRect& topText)
{
    int64_t top = int64_t{area.bottom} - hB;
    // With the area's bottom at 300 and hB 40 the text starts at 260; if the top text ends at 280,
    // it starts at 285 instead and is 15 high.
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
    // Under GiveElementTexts the elements are done by now, but the top text keeps its old wording
    // and the caller gets no pair to lay out.
    if (!texts.bottom)
        return std::nullopt;
    texts.top->SetText(CScreenKindParts::Text(screen, kTopTextID));
    texts.bottom->SetText(CScreenKindParts::Text(screen, kBottomTextID));
    return texts;
}
