#pragma once
// A recorded editor macro: the editor commands it replays, each with the text it typed (empty for
// a plain command). Its block, stored base64 in "_codeprefs.xml", is a little-endian form of our
// own: 32-bit step count, then per step the 32-bit command, the 32-bit text length and the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SMacroStep {
    uint32_t m_nCommand = 0;
    std::string m_strText;

    bool operator==(const SMacroStep&) const = default;
};

class CEditorMacro {
public:
    static constexpr int kCount = 10;

    static std::string EncodeBlock(const std::vector<SMacroStep>& steps);
    // Nothing for a block whose counts and lengths do not use up exactly its bytes.
    static std::optional<std::vector<SMacroStep>> DecodeBlock(std::string_view block);
};
