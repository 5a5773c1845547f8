/*
 * Turns an expression written by the version-1.0 rules into Lua text. The evaluator checks the
 * syntax and splits the expression into tokens, whose values become Lua literals and may have
 * their variables expanded. Each MOD is then folded with its two operands into a single Math.Mod
 * value, and what remains must pass a form check before it is rendered. The token list is shared
 * by all these steps and emptied when a conversion ends. A failure is kept in m_bFailed and
 * m_strError, and the condition and value variants put a usable Lua text in its place.
 */
#include "import_v1/lua_expression_converter.h"

#include "import_v1/built_in_variable_map.h"
#include "import_v1/lua_number.h"

#include "foundation/lua_string.h"

namespace {

using Kind = CExpressionEvaluator::ETokenKind;

bool IsPrefix(int32_t kind)
{
    return kind == Kind::tokNot || kind == Kind::tokNegate || kind == Kind::tokPlus;
}

// Relies on the operators from tokEqual to tokDivide being consecutive in the enumeration. MOD has
// to stay outside that range: IsWellFormed would otherwise accept one that was left over, and
// LuaText would render it as nothing.
bool IsBinary(int32_t kind)
{
    return (kind >= Kind::tokEqual && kind <= Kind::tokDivide) || kind == Kind::tokAnd ||
           kind == Kind::tokOr;
}

} // namespace

// The blank after each operator is needed, not just tidy: "a - -b" is rendered as "a - - b",
// whereas two minus signs without a blank would start a Lua comment and swallow the rest of the
// line.
std::string_view CLuaExpressionConverter::LuaText(int32_t kind)
{
    switch (kind) {
    case Kind::tokOpen: return "( ";
    case Kind::tokClose: return ") ";
    case Kind::tokEqual: return "== ";
    case Kind::tokLess: return "< ";
    case Kind::tokLessEqual: return "<= ";
    case Kind::tokGreater: return "> ";
    case Kind::tokGreaterEqual: return ">= ";
    case Kind::tokNotEqual: return "~= ";
    case Kind::tokAdd: return "+ ";
    case Kind::tokSubtract: return "- ";
    case Kind::tokNegate: return "- ";
    case Kind::tokMultiply: return "* ";
    case Kind::tokDivide: return "/ ";
    case Kind::tokAnd: return "and ";
    case Kind::tokOr: return "or ";
    case Kind::tokNot: return "not ";
    // Lua has no unary plus; a MOD left over has no operands to call Math.Mod with.
    default: return "";
    }
}

bool CLuaExpressionConverter::BuildTokenList(const std::string& expression)
{
    RemoveAllTokens();
    m_evaluator.SetExpression(expression);
    if (!m_evaluator.CheckSyntax())
        return false;
    for (int i = 0; i < m_evaluator.GetTokenCount(); ++i) {
        const int32_t kind = m_evaluator.GetTokenKind(i);
        std::string text;
        if (kind == Kind::tokValue) {
            // The evaluator gives start and length as positions in the expression, so they must be
            // applied to the very text passed to SetExpression.
            const std::string value = m_evaluator.Unescape(std::string_view(expression).substr(
                m_evaluator.GetTokenValueStart(i), m_evaluator.GetTokenValueLength(i)));
            // A value that reads as a number stays bare so that Lua calculates with it; anything
            // else becomes a quoted string.
            text = LuaNumberText(value).value_or(QuoteLuaString(value));
        }
        m_tokens.push_back(std::make_unique<CExpressionToken>(std::move(text), kind));
    }
    return true;
}

// Finds where the operand ending at last begins, or returns -1 if no operand ends there. For "( 1
// + 2 ) MOD 3" the search starts at token 4, the closing parenthesis, and walks back to token 0.
int CLuaExpressionConverter::FindOperandStart(int last) const
{
    if (last < 0)
        return -1;
    int first = last;
    if (m_tokens[last]->m_nKind == Kind::tokClose) {
        for (int depth = 0; first >= 0; --first) {
            const int32_t kind = m_tokens[first]->m_nKind;
            // Read from right to left, a closing parenthesis opens a level and an opening one ends
            // it.
            depth += kind == Kind::tokClose ? 1 : kind == Kind::tokOpen ? -1 : 0;
            if (depth == 0)
                break;
        }
        if (first < 0)
            return -1;
    } else if (m_tokens[last]->m_nKind != Kind::tokValue) {
        return -1;
    }
    // Unary operators bind to their operand before MOD does.
    while (first > 0 && IsPrefix(m_tokens[first - 1]->m_nKind))
        --first;
    return first;
}

// The counterpart to the right of a MOD: skips the prefix operators, then accepts one value or one
// whole group. It returns -1 when the tokens run out, when something else stands there or when the
// group is not closed.
int CLuaExpressionConverter::FindOperandEnd(int first) const
{
    const int count = static_cast<int>(m_tokens.size());
    while (first < count && IsPrefix(m_tokens[first]->m_nKind))
        ++first;
    if (first >= count)
        return -1;
    if (m_tokens[first]->m_nKind == Kind::tokValue)
        return first;
    if (m_tokens[first]->m_nKind != Kind::tokOpen)
        return -1;
    for (int last = first, depth = 0; last < count; ++last) {
        const int32_t kind = m_tokens[last]->m_nKind;
        depth += kind == Kind::tokOpen ? 1 : kind == Kind::tokClose ? -1 : 0;
        if (depth == 0)
            return last;
    }
    return -1;
}

std::string CLuaExpressionConverter::Render(int first, int last) const
{
    std::string text;
    for (int i = first; i <= last; ++i) {
        const CExpressionToken& token = *m_tokens[i];
        if (token.m_nKind == Kind::tokValue)
            text += token.m_strText + " ";
        else
            text += LuaText(token.m_nKind);
    }
    return text;
}

// Reads the range by turns, expecting either an operand or what may follow one. In "a ! b" the NOT
// comes where only a binary operator or a closing parenthesis may stand, so the range is refused.
// An empty range is refused as well, since an operand is still expected at its end.
bool CLuaExpressionConverter::IsWellFormed(int first, int last) const
{
    bool expectOperand = true;
    int depth = 0;
    for (int i = first; i <= last; ++i) {
        const int32_t kind = m_tokens[i]->m_nKind;
        if (expectOperand) {
            if (kind == Kind::tokValue)
                expectOperand = false;
            else if (kind == Kind::tokOpen)
                ++depth;
            else if (!IsPrefix(kind))
                return false;
        } else if (IsBinary(kind)) {
            expectOperand = true;
        } else if (kind != Kind::tokClose || --depth < 0) {
            return false;
        }
    }
    return !expectOperand && depth == 0;
}

// The parameter except is the MOD being folded, which lies inside the range and must not count
// against itself.
bool CLuaExpressionConverter::HasModulo(int first, int last, int except) const
{
    for (int i = first; i <= last; ++i) {
        if (i != except && m_tokens[i]->m_nKind == Kind::tokMod)
            return true;
    }
    return false;
}

// Replaces the MOD at i and its operands by one value token and returns that token's position, or
// returns -1 and leaves the list unchanged.
int CLuaExpressionConverter::FoldModulo(int i)
{
    const int first = FindOperandStart(i - 1);
    const int last = FindOperandEnd(i + 1);
    // An operand holding a MOD not yet folded waits for it: rendering it now would drop that MOD.
    // One that Lua could not read stays apart too, for the form check to refuse.
    if (first < 0 || last < 0 || HasModulo(first, last, i) || !IsWellFormed(first, i - 1) ||
        !IsWellFormed(i + 1, last))
        return -1;
    auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    };
    std::string call = "Math.Mod(" + trimmed(Render(first, i - 1)) + "," +
                       trimmed(Render(i + 1, last)) + ")";
    // Both operands are already rendered into the call, so their tokens can go. For "7 MOD 3",
    // first is 0 and last is 2; tokens 1 and 2 are erased and token 0 becomes the call.
    m_tokens.erase(m_tokens.begin() + first + 1, m_tokens.begin() + last + 1);
    // As a value, the call can be an operand of the next MOD: "1 MOD 2 MOD 3" becomes
    // Math.Mod(Math.Mod(1,2),3).
    m_tokens[first] = std::make_unique<CExpressionToken>(std::move(call), Kind::tokValue);
    return first;
}

void CLuaExpressionConverter::RewriteModulo()
{
    // Left to right, so "1 MOD 2 MOD 3" nests to the left; a MOD inside its right operand's group
    // folds on the next pass. A MOD that never folds stays and fails the form check.
    for (bool folded = true; folded;) {
        folded = false;
        for (int i = 0; i < static_cast<int>(m_tokens.size()); ++i) {
            if (m_tokens[i]->m_nKind != Kind::tokMod)
                continue;
            const int call = FoldModulo(i);
            if (call < 0)
                continue;
            folded = true;
            // The list has shrunk, so the scan goes on from the new value token; the old index
            // could skip a MOD that moved forward.
            i = call;
        }
    }
}

// A successful result ends in a blank, which Render puts after each token. On failure it returns
// empty text, so callers have to look at m_bFailed and not only at the result.
std::string CLuaExpressionConverter::Convert(const std::string& expression,
                                             const CBuiltInVariableMap* variables)
{
    m_bFailed = !BuildTokenList(expression);
    m_strError.clear();
    if (m_bFailed) {
        m_strError = m_evaluator.GetErrorMessage();
        // A failure without a message from the evaluator is reported as an empty expression.
        if (m_strError.empty())
            m_strError = "The expression is empty.";
        return {};
    }
    // Values are converted before MOD folds them: the table must see each literal alone.
    if (variables) {
        for (auto& token : m_tokens) {
            if (token->m_nKind == Kind::tokValue)
                token->m_strText = variables->ExpandText(token->m_strText, CBuiltInVariableMap::kAllTypes);
        }
    }
    // Has to come before the form check, which refuses any MOD still in the list.
    RewriteModulo();
    // The version-1.0 rules let a few sequences through that Lua cannot read ("a ! b").
    if (!IsWellFormed(0, static_cast<int>(m_tokens.size()) - 1)) {
        m_bFailed = true;
        m_strError = "The expression has no form in Lua.";
        RemoveAllTokens();
        return {};
    }
    std::string text = Render(0, static_cast<int>(m_tokens.size()) - 1);
    RemoveAllTokens();
    return text;
}

// A condition that cannot be converted becomes "false", so the code depending on it does not run
// while the script stays valid Lua.
std::string CLuaExpressionConverter::ConvertCondition(const std::string& expression,
                                                      const CBuiltInVariableMap* variables)
{
    std::string text = Convert(expression, variables);
    return m_bFailed ? "false" : text;
}

std::string CLuaExpressionConverter::ConvertValue(const std::string& expression,
                                                  const CBuiltInVariableMap* variables)
{
    std::string text = Convert(expression, variables);
    if (!m_bFailed)
        return text;
    // The fallback quotes the whole expression as one string, and variables named inside it are
    // still expanded when a map is given.
    const std::string literal = QuoteLuaString(expression);
    return variables ? variables->ExpandText(literal, CBuiltInVariableMap::kAllTypes) : literal;
}
