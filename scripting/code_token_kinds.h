#pragma once
// What kind of text stands at a position of a script, as the code list and the tips ask it: the
// Lua lexer's style of that character folded into a few kinds. Inside comments and strings no
// list or tip opens.
namespace CodeTokenKind {
enum : int {
    kCode = 1,
    kComment = 3,
    kString = 4,
    kLongString = 5,
    kEndOfText = 255,
};

// The kind of a Lua lexer style: comments (1-3) are kComment, quoted strings and unclosed ones
// (6, 7, 12) kString, long strings (8) kLongString, anything else kCode.
int FromLuaStyle(int style);
// Whether the code list and tips stay closed at this kind.
bool IsCommentOrString(int kind);
} // namespace CodeTokenKind
