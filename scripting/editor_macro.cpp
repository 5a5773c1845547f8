#include "scripting/editor_macro.h"

#include "scripting/le_bytes.h"

#include <algorithm>
#include <utility>

namespace {

// The control's messages a macro replays with at most a number: clearing, selecting, clipboard,
// going to a line or position, the search anchor, the selection mode, and the key commands that
// move, select and edit (undo, redo, cancel and zoom left out).
constexpr std::pair<uint32_t, uint32_t> kPlainRanges[] = {
    {2004, 2004}, {2013, 2013}, {2024, 2025}, {2177, 2180}, {2300, 2324}, {2326, 2332},
    {2335, 2349}, {2366, 2366}, {2390, 2393}, {2395, 2396}, {2404, 2404}, {2413, 2416},
    {2422, 2422}, {2426, 2442}, {2450, 2455}, {2518, 2518}, {2619, 2621}, {2628, 2629},
    {2652, 2653},
};

// The editor's own commands a macro replays: the bookmarks, and Find Next with the last search.
constexpr uint32_t kFirstBookmarkCommand = 204;
constexpr uint32_t kLastBookmarkCommand = 209;
constexpr uint32_t kFindNextCommand = 177;

} // namespace

CEditorMacro::EReplay CEditorMacro::ReplayOf(uint32_t command)
{
    switch (command) {
    case kAddText:
    case kInsertText:
    case kReplaceSel:
    case kAppendText:
    case kSearchNext:
    case kSearchPrev: return EReplay::kText;
    default: break;
    }
    if ((command >= kFirstBookmarkCommand && command <= kLastBookmarkCommand) || command == kFindNextCommand)
        return EReplay::kEditorCommand;
    const bool plain = std::any_of(std::begin(kPlainRanges), std::end(kPlainRanges), [command](const auto& range) {
        return command >= range.first && command <= range.second;
    });
    return plain ? EReplay::kPlain : EReplay::kSkip;
}

int CEditorMacro::SuggestSlot(const std::array<std::string, kCount>& blocks)
{
    const auto empty = std::find_if(blocks.begin(), blocks.end(), [](const std::string& block) {
        const auto steps = DecodeBlock(block);
        return !steps || steps->empty();
    });
    return empty == blocks.end() ? 0 : static_cast<int>(empty - blocks.begin());
}

std::string CEditorMacro::EncodeBlock(const std::vector<SMacroStep>& steps)
{
    std::string block;
    AppendLe32(block, static_cast<uint32_t>(steps.size()));
    for (const SMacroStep& step : steps) {
        AppendLe32(block, step.m_nCommand);
        AppendLe32(block, step.m_nWParam);
        AppendLe32(block, static_cast<uint32_t>(step.m_strText.size()));
        block += step.m_strText;
    }
    return block;
}

std::optional<std::vector<SMacroStep>> CEditorMacro::DecodeBlock(std::string_view block)
{
    if (block.size() < 4)
        return std::nullopt;
    const uint32_t count = ReadLe32(block, 0);
    std::vector<SMacroStep> steps;
    size_t offset = 4;
    for (uint32_t i = 0; i < count; ++i) {
        if (block.size() - offset < 12)
            return std::nullopt;
        SMacroStep step;
        step.m_nCommand = ReadLe32(block, offset);
        step.m_nWParam = ReadLe32(block, offset + 4);
        const uint32_t length = ReadLe32(block, offset + 8);
        offset += 12;
        if (block.size() - offset < length)
            return std::nullopt;
        step.m_strText.assign(block.substr(offset, length));
        offset += length;
        steps.push_back(std::move(step));
    }
    if (offset != block.size())
        return std::nullopt;
    return steps;
}
