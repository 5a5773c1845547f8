#include "scripting/code_token_kinds.h"

namespace CodeTokenKind {

int FromLuaStyle(int style)
{
    // The Lua lexer's style numbers: 1 block comment, 2 line comment, 3 doc comment, 6 string,
    // 7 character string, 8 long string, 12 unclosed string.
    switch (style) {
    case 1: case 2: case 3: return kComment;
    case 6: case 7: case 12: return kString;
    case 8: return kLongString;
    default: return kCode;
    }
}

bool IsCommentOrString(int kind)
{
    return kind == kComment || kind == kString || kind == kLongString;
}

} // namespace CodeTokenKind
