#include "scripting/editor_macro.h"

#include "scripting/le_bytes.h"

std::string CEditorMacro::EncodeBlock(const std::vector<SMacroStep>& steps)
{
    std::string block;
    AppendLe32(block, static_cast<uint32_t>(steps.size()));
    for (const SMacroStep& step : steps) {
        AppendLe32(block, step.m_nCommand);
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
        if (block.size() - offset < 8)
            return std::nullopt;
        SMacroStep step;
        step.m_nCommand = ReadLe32(block, offset);
        const uint32_t length = ReadLe32(block, offset + 4);
        offset += 8;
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
