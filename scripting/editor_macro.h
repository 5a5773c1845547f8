#pragma once
// A recorded editor macro: the steps it replays, each an edit control message (2000 and up) with
// its first argument and the text it carries, or one of the editor's own commands (bookmarks,
// Find Next).
// Its block, stored base64 in "_codeprefs.xml", is a little-endian form of our own: 32-bit step
// count, then per step the 32-bit command, the 32-bit first argument, the 32-bit text length and
// the text (Windows-1252 bytes, as the script's).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SMacroStep {
    uint32_t m_nCommand = 0;
    uint32_t m_nWParam = 0;
    std::string m_strText;

    bool operator==(const SMacroStep&) const = default;
};

class CEditorMacro {
public:
    static constexpr int kCount = 10;

    // The edit control's messages that carry a text (as a pointer in their second argument).
    enum : uint32_t {
        kAddText = 2001,    // first argument: the text's length
        kInsertText = 2003, // first argument: the position
        kReplaceSel = 2170,
        kAppendText = 2282, // first argument: the text's length
        kSearchNext = 2367, // first argument: the search flags
        kSearchPrev = 2368,
    };

    // How a step replays. kSkip: a command a macro never replays (one that reads into memory,
    // undo and redo inside the macro's own undo step, display changes), so neither a recording
    // nor a hand-made file runs it.
    enum class EReplay { kSkip, kPlain, kText, kEditorCommand };
    static EReplay ReplayOf(uint32_t command);
    // Whether the first argument of the text message is the text's length.
    static bool TakesTextLength(uint32_t command) { return command == kAddText || command == kAppendText; }

    // The slot offered for a new recording: the first empty one, else the first.
    static int SuggestSlot(const std::array<std::string, kCount>& blocks);

    static std::string EncodeBlock(const std::vector<SMacroStep>& steps);
    // Nothing for a block whose counts and lengths do not use up exactly its bytes.
    static std::optional<std::vector<SMacroStep>> DecodeBlock(std::string_view block);
};
