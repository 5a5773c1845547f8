/*
 * Evaluates a text expression with comparison, arithmetic and logical operators by means of two
 * stacks. CheckSyntax checks the escapes, cuts the text into tokens and runs the syntax rules over
 * them. Evaluate then walks the same tokens, with operands as strings in m_values and waiting
 * operators in m_operators. Failures are recorded in the shared flag m_bError and end the run with
 * the result "0". The walk relies on the rules having passed and does not check the order of
 * tokens again.
 */
#include "import_v1/expression_evaluator.h"

#include "platform/ascii_char.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

constexpr size_t npos = std::string::npos;
// Values pending on the stack (a deep nest of long texts) may hold at most this much in all.
constexpr size_t kMaxValueStackBytes = 16u << 20;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A bare value runs up to a blank or one of these characters, so a-b is three tokens, while the
// same text in quotation marks is one value.
bool EndsBareValue(char c)
{
    return IsBlank(c) || std::string_view("!()*+-/<=>").find(c) != std::string_view::npos;
}

// Messages count positions from 1, the error fields from 0: index 0 is shown as 1.
std::string At(int position)
{
    return std::to_string(position + 1);
}

} // namespace

CExpressionEvaluator::CExpressionEvaluator()
{
    InitTables();
}

CExpressionEvaluator::CExpressionEvaluator(std::string expression)
{
    InitTables();
    SetExpression(std::move(expression));
}

// Only the expression text is copied; the tokens, stacks and error of a run are built anew when
// the copy is evaluated.
CExpressionEvaluator::CExpressionEvaluator(const CExpressionEvaluator& other)
    : CExpressionEvaluator(other.m_strExpression)
{
}

CExpressionEvaluator& CExpressionEvaluator::operator=(const CExpressionEvaluator& other)
{
    // Assigning an object to itself must not reach SetExpression, which would clear the tokens and
    // error of the last run.
    if (this != &other)
        SetExpression(other.m_strExpression);
    return *this;
}

void CExpressionEvaluator::InitTables()
{
    // Indexed by token kind, in the same order as the texts in GetTokenText. A higher number binds
    // tighter: OR 2, AND 3, = and <> 4, the other comparisons 5, + and - 6, then *, / and MOD 7,
    // prefix operators 8. The open parenthesis has 0, below the binary operators, which makes
    // PopPending stop at it.
    const int precedence[20] = {0, 1, 0, 9, 4, 5, 5, 5, 5, 4, 6, 6, 7, 7, 7, 3, 2, 8, 8, 8};
    for (int kind = 0; kind < 20; ++kind) {
        m_anPrecedence[kind] = precedence[kind];
        // These tests depend on the order of the kinds: binary operators run from tokEqual to
        // tokOr, prefix operators from tokNot on.
        if (kind >= tokEqual && kind <= tokOr)
            m_anFlags[kind] = flagBinary;
        else if (kind >= tokNot)
            m_anFlags[kind] = flagUnary | flagPrefix;
    }
}

// Leaves m_nErrorCode and m_strErrorMessage as they were; CheckSyntax resets both at the start of
// a run.
void CExpressionEvaluator::ClearState()
{
    m_bError = false;
    m_nErrorStart = 0;
    m_nErrorEnd = 0;
    m_operators.clear();
    m_values.clear();
    m_nValueBytes = 0;
    m_tokens.clear();
}

void CExpressionEvaluator::SetExpression(std::string expression)
{
    m_strExpression = std::move(expression);
    ClearState();
}

// The flag marks a failure, not the code: some callers pass errNone or the code already set. start
// and end are indexes, both included.
void CExpressionEvaluator::SetError(int code, int start, int end, std::string message)
{
    m_bError = true;
    m_nErrorCode = code;
    m_nErrorStart = start;
    m_nErrorEnd = end;
    m_strErrorMessage = std::move(message);
}

std::string CExpressionEvaluator::GetTokenText(int kind)
{
    static const char* const texts[20] = {"UNKNOWN", "VALUE", "(", ")", "=", "<", "<=", ">", ">=",
                                          "<>", "+", "-", "*", "/", "MOD", "AND", "OR", "!", "-", "+"};
    return (kind >= 1 && kind < 20) ? texts[kind] : "UNKNOWN";
}

// Gives the kind and length of the operator at pos; length 0 with tokValue tells Tokenize to read
// a value there. previous is the kind of the token before, 0 at the start.
int CExpressionEvaluator::ReadOperator(size_t pos, int previous, int& length)
{
    const std::string& text = m_strExpression;
    // Past the end this gives a null character, which matches no operator or letter, so looking
    // ahead from the last character needs no extra test.
    auto next = [&](size_t offset) { return pos + offset < text.size() ? text[pos + offset] : '\0'; };
    auto word = [&](std::string_view letters) {
        for (size_t i = 0; i < letters.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(next(i))) != letters[i])
                return false;
        return true;
    };
    const int index = static_cast<int>(pos);
    length = 1;
    switch (text[pos]) {
    case '(':
        if (previous == tokValue)
            SetError(errMissingOperator, index, index,
                     "Missing operator before open parenthesis.\n\nThere is an operator missing "
                     "before the open parenthesis at position " + At(index) + ".");
        return tokOpen;
    case ')': return tokClose;
    case '*': return tokMultiply;
    case '/': return tokDivide;
    case '=': return tokEqual;
    case '<':
        if (next(1) == '=' || next(1) == '>') {
            length = 2;
            return next(1) == '=' ? tokLessEqual : tokNotEqual;
        }
        return tokLess;
    case '>':
        if (next(1) == '=') {
            length = 2;
            return tokGreaterEqual;
        }
        return tokGreater;
    case '!':
        if (next(1) == '=') {
            length = 2;
            return tokNotEqual;
        }
        return tokNot;
    case '+':
    case '-': {
        const bool plus = text[pos] == '+';
        char after = next(1);
        // A sign is binary after a value or closed parenthesis, or when a space or another sign
        // follows. In 2-3 the minus follows a value and is tokSubtract; in 2*-3 it follows * and
        // stands right before 3, so it is tokNegate.
        if (after == ' ' || after == '+' || after == '-' || previous == tokValue || previous == tokClose)
            return plus ? tokAdd : tokSubtract;
        const int unary = plus ? tokPlus : tokNegate;
        if (previous == unary)
            SetError(errMissingValue, index, index,
                     "Missing value.\n\nA value was expected at position " + At(index) + ".");
        return unary;
    }
    default:
        break;
    }
    const struct { std::string_view letters; int kind; } words[] = {
        {"AND", tokAnd}, {"MOD", tokMod}, {"OR", tokOr}};
    // Tried only where a token starts, so the "or" inside floor stays part of that value. Letter
    // case does not matter.
    for (const auto& w : words) {
        if (word(w.letters)) {
            length = static_cast<int>(w.letters.size());
            return w.kind;
        }
    }
    length = 0;
    return tokValue;
}

// token.length is what Tokenize steps over; valueStart and valueLength mark the content without
// its quotation marks, still escaped. For "abc" at index 4 they are 5, 5 and 3.
bool CExpressionEvaluator::ReadValue(size_t pos, SToken& token)
{
    const std::string& text = m_strExpression;
    if (text[pos] != '"') {
        size_t end = pos;
        while (end < text.size() && !EndsBareValue(text[end]))
            ++end;
        token.valueStart = static_cast<int>(pos);
        token.valueLength = token.length = static_cast<int>(end - pos);
        return true;
    }
    // Each backslash flips the flag, so a pair cancels out: in "a\\" the last mark closes the
    // value, while in "a\"b" the middle mark is content.
    bool escaped = false;
    for (size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            escaped = !escaped;
        } else if (text[i] == '"') {
            if (!escaped) {
                token.valueStart = static_cast<int>(pos + 1);
                token.valueLength = static_cast<int>(i - pos - 1);
                token.length = token.valueLength + 2;
                return true;
            }
            escaped = false;
        }
    }
    const int index = static_cast<int>(pos);
    SetError(m_nErrorCode, index, index,
             "Matching quotation mark not found.\n\nThe quotation mark at position " + At(index) +
                 " is missing a match.");
    token.valueStart = index + 1;
    token.valueLength = 0;
    return false;
}

void CExpressionEvaluator::Tokenize()
{
    m_tokens.clear();
    const std::string& text = m_strExpression;
    if (text.size() > kMaxExpressionLength) {
        SetError(errNone, 0, 0, "Expression too long.\n\nAn expression can have at most " +
                                    std::to_string(kMaxExpressionLength) + " characters.");
        return;
    }
    size_t pos = 0;
    int previous = 0;
    while (pos < text.size()) {
        if (IsBlank(text[pos])) {
            ++pos;
            continue;
        }
        SToken token;
        token.start = static_cast<int>(pos);
        token.kind = ReadOperator(pos, previous, token.length);
        // ReadOperator returns a kind even after setting an error, so the flag has to stop the
        // scan.
        if (m_bError)
            return;
        if (token.length == 0 && !ReadValue(pos, token))
            return;
        // At least one character is consumed for each token, so the loop ends.
        pos += static_cast<size_t>(std::max(token.length, 1));
        previous = token.kind;
        m_tokens.push_back(token);
    }
}

bool CExpressionEvaluator::CheckEscapes()
{
    const std::string& text = m_strExpression;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
            ++i;
            continue;
        }
        const int index = static_cast<int>(i);
        SetError(errEscape, index, index,
                 "Invalid escape sequence.\n\nThe backslash (\\) at position " + At(index) +
                     " must be followed by another backslash (\\) or a quote (\") to form a valid "
                     "escape sequence.");
        return false;
    }
    return true;
}

// CheckEscapes has passed the whole text before this runs, and neither a backslash nor a quotation
// mark ends a bare value, so a pair is not split between tokens. The value a\\b becomes a\b.
std::string CExpressionEvaluator::Unescape(std::string_view value)
{
    std::string result;
    result.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            result += value[i];
            continue;
        }
        if (i + 1 >= value.size() || (value[i + 1] != '\\' && value[i + 1] != '"')) {
            SetError(errEscape, m_nErrorStart, m_nErrorEnd,
                     "Invalid escape sequence.\n\nA backslash (\\) must be followed by another "
                     "backslash (\\) or a quote (\") to form a valid escape sequence.");
            return std::string(value);
        }
        result += value[++i];
    }
    return result;
}

// The rules, in order; the first that fails sets the error.
bool CExpressionEvaluator::CheckRules()
{
    return CheckBalance() && CheckPairs() && CheckOperators();
}

// Puts the token's position, counted from 1, in place of %d and marks the whole token: a >= at
// index 4 gives the range 4 to 5.
bool CExpressionEvaluator::RuleFailsAt(const SToken& token, const std::string& message)
{
    std::string text = message;
    size_t mark = text.find("%d");
    if (mark != npos)
        text.replace(mark, 2, At(token.start));
    SetError(m_nErrorCode, token.start, token.start + token.length - 1, std::move(text));
    return false;
}

bool CExpressionEvaluator::RuleFailsOver(const SToken& first, const SToken& second,
                                         const std::string& message)
{
    SetError(m_nErrorCode, first.start, second.start + second.length - 1, message);
    return false;
}

// Rules 1 and 2: parentheses balance; the expression starts with a value.
bool CExpressionEvaluator::CheckBalance()
{
    int depth = 0;
    // The parenthesis that last raised the depth from 0. For (1+(2) the report names position 1;
    // for (1)+(2 it names position 5, as the first pair was closed.
    size_t outerOpen = 0;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        if (m_tokens[i].kind == tokOpen) {
            if (depth == 0)
                outerOpen = i;
            ++depth;
        } else if (m_tokens[i].kind == tokClose && --depth < 0) {
            return RuleFailsAt(m_tokens[i],
                               "Closed parenthesis found with no matching open parenthesis.\n\nThe "
                               "closed parenthesis at position %d does not have a matching open "
                               "parenthesis.");
        }
    }
    if (depth > 0)
        return RuleFailsAt(m_tokens[outerOpen],
                           "Open parenthesis found with no matching closed parenthesis.\n\nThe open "
                           "parenthesis at position %d does not have a matching closed parenthesis.");
    // Open parentheses and prefix operators may precede the first value; the first other token
    // decides. So -(2) passes and *2 fails.
    for (const SToken& token : m_tokens) {
        if (token.kind == tokOpen || (m_anFlags[token.kind] & flagUnary))
            continue;
        if (token.kind != tokValue)
            return RuleFailsAt(token, "Missing value.\n\nThe operator at position %d needs a value "
                                      "to the left of it.");
        break;
    }
    return true;
}

// Rules 3 to 8: what may stand next to parentheses and values.
bool CExpressionEvaluator::CheckPairs()
{
    struct SRule {
        int kind;          // the token checked
        bool (*fails)(int previous);
        const char* message;
        bool overBoth;     // reported over both tokens
    };
    static const SRule rules[] = {
        {tokClose, [](int p) { return p == tokOpen; },
         "Missing value or sub-expression.\n\nThe closed parenthesis at position %d needs something "
         "else to the left of it.", false},
        {tokOpen, [](int p) { return p == tokClose; },
         "An open parenthesis can't follow a closed parenthesis.\n\nThe open parenthesis at position "
         "%d needs something else to the left of it.", false},
        {tokClose, [](int p) { return p != tokValue && p != tokOpen && p != tokClose; },
         "Missing value.\n\nThe closed parenthesis at position %d needs something else to the left "
         "of it.", false},
        {tokValue, [](int p) { return p == tokValue; },
         "Values must be separated by operators.\n\nThere can't be two values in a row.", true},
        {tokOpen, [](int p) { return p == tokValue; },
         "An open parenthesis can't follow a value.\n\nThe open parenthesis at position %d needs "
         "something else to the left of it.", false},
        {tokValue, [](int p) { return p == tokClose; },
         "A value can't follow a closed parenthesis.\n\nThe value at position %d needs something "
         "else to the left of it.", false},
    };
    // Each rule goes over all tokens before the next one starts, so rule order outweighs position:
    // 1 2+() is reported for the empty parentheses at position 6, not for its two values in a row.
    for (const SRule& rule : rules) {
        for (size_t i = 1; i < m_tokens.size(); ++i) {
            if (m_tokens[i].kind != rule.kind || !rule.fails(m_tokens[i - 1].kind))
                continue;
            return rule.overBoth ? RuleFailsOver(m_tokens[i - 1], m_tokens[i], rule.message)
                                 : RuleFailsAt(m_tokens[i], rule.message);
        }
    }
    return true;
}

// Rules 9 to 12: operators have their values, and the expression ends with one.
bool CExpressionEvaluator::CheckOperators()
{
    const size_t count = m_tokens.size();
    for (size_t i = 0; i < count; ++i) {
        int kind = m_tokens[i].kind;
        if (!(m_anFlags[kind] & flagUnary))
            continue;
        int next = i + 1 < count ? m_tokens[i + 1].kind : 0;
        // Only ! may stand before another prefix operator: !-5 and !!x pass, -!x fails.
        bool ok = next == tokValue || next == tokOpen ||
                  (kind == tokNot && next != 0 && (m_anFlags[next] & flagUnary));
        if (!ok)
            return RuleFailsAt(m_tokens[i], "Missing value.\n\nThe operator at position %d needs a "
                                            "value to the right of it.");
    }
    for (size_t i = 1; i < count; ++i) {
        int kind = m_tokens[i].kind;
        bool repeatable = (kind >= tokEqual && kind <= tokOr) || kind == tokNegate || kind == tokPlus;
        if (repeatable && m_tokens[i - 1].kind == kind)
            return RuleFailsOver(m_tokens[i - 1], m_tokens[i],
                                 "Operators must be separated by values.\n\nThere can't be two " +
                                     GetTokenText(kind) + " operators in a row.");
    }
    for (size_t i = 1; i < count; ++i) {
        int kind = m_tokens[i].kind;
        int previous = m_tokens[i - 1].kind;
        if ((m_anFlags[kind] & flagBinary) &&
            (previous == tokOpen || ((m_anFlags[previous] & flagBinary) && previous != kind)))
            return RuleFailsAt(m_tokens[i], "Missing value.\n\nThe operator at position %d needs a "
                                            "value to the left of it.");
    }
    // back() needs at least one token, which CheckSyntax makes sure of before it runs the rules. A
    // trailing binary operator, as in 1+, gets this far and fails here.
    int last = m_tokens.back().kind;
    if (last != tokValue && last != tokClose)
        return RuleFailsAt(m_tokens.back(), "Illegal last token.");
    return true;
}

bool CExpressionEvaluator::PushValue(std::string value)
{
    // Tested before the push; a total of exactly kMaxValueStackBytes still fits. m_nValueBytes has
    // to follow the contents of m_values for this limit to hold.
    if (m_nValueBytes + value.size() > kMaxValueStackBytes) {
        SetError(errNone, 0, 0, "Expression too large.\n\nThe values of the expression need more "
                                "than " + std::to_string(kMaxValueStackBytes) + " bytes.");
        return false;
    }
    m_nValueBytes += value.size();
    m_values.push_back(std::move(value));
    return true;
}

bool CExpressionEvaluator::ApplyOperator(int kind)
{
    operate(kind);
    return !m_bError;
}

// Pops and applies the operators that bind at least as tightly as a binary operator of this kind.
bool CExpressionEvaluator::PopPending(int kind)
{
    // The <= groups operators of equal precedence from the left: in 8-3-2 the second minus finds
    // the first one waiting, 6 <= 6 holds, and the first is applied. In 1+2*3 the test 7 <= 6
    // fails, so + keeps waiting.
    while (!m_operators.empty() && m_anPrecedence[kind] <= m_anPrecedence[m_operators.back()]) {
        int top = m_operators.back();
        m_operators.pop_back();
        if (!ApplyOperator(top))
            return false;
    }
    return true;
}

std::string CExpressionEvaluator::Evaluate(std::string expression)
{
    SetExpression(std::move(expression));
    return Evaluate();
}

bool CExpressionEvaluator::CheckSyntax()
{
    ClearState();
    m_nErrorCode = errNone;
    m_strErrorMessage.clear();
    // The escapes come first because ReadValue and Unescape count on valid pairs.
    if (!CheckEscapes())
        return false;
    Tokenize();
    // An empty or blank expression gives false without setting an error, so false alone does not
    // mean that there is a message. The test for tokens must stay ahead of CheckRules.
    return !m_bError && !m_tokens.empty() && CheckRules();
}

std::string CExpressionEvaluator::Evaluate()
{
    // Reset before anything can fail, so that IsTrue gives 0 after an early return.
    m_nTruthValue = 0;
    if (!CheckSyntax())
        return "0";
    for (const SToken& token : m_tokens) {
        bool ok = true;
        if (token.kind == tokValue) {
            ok = PushValue(Unescape(std::string_view(m_strExpression).substr(token.valueStart, token.valueLength)));
            // Only the prefix operator nearest to the value is applied at once: in !-5 the minus
            // is applied here and the ! later, by PopPending or the final loop. In -(2+3) the
            // minus waits below the open parenthesis until the group is done.
            if (ok && !m_operators.empty() && (m_anFlags[m_operators.back()] & flagPrefix)) {
                int top = m_operators.back();
                m_operators.pop_back();
                ok = ApplyOperator(top);
            }
        } else if (token.kind == tokOpen || (m_anFlags[token.kind] & flagPrefix)) {
            m_operators.push_back(token.kind);
        } else if (token.kind == tokClose) {
            // Applies the operators of the group and drops its open parenthesis, which
            // CheckBalance has shown to exist. In 2*(3+4) this applies + and stops; the * below is
            // left to the final loop.
            while (ok && !m_operators.empty()) {
                int top = m_operators.back();
                m_operators.pop_back();
                if (top == tokOpen)
                    break;
                ok = ApplyOperator(top);
            }
        } else {
            ok = PopPending(token.kind);
            m_operators.push_back(token.kind);
        }
        if (!ok)
            return "0";
    }
    // The top goes first, so in 1+2*3 the * is applied before the +.
    while (!m_operators.empty()) {
        int top = m_operators.back();
        m_operators.pop_back();
        if (!ApplyOperator(top))
            return "0";
    }
    if (m_values.empty()) {
        SetError(errNone, 0, 0, "Malformed expression.\n\nError evaluating stack - operand stack is empty.");
        return "0";
    }
    std::string result = m_values.back();
    if (IsNumber(result)) {
        int64_t value = 0;
        bool negative = result[0] == '-';
        // Reading stops at the first character that is not a digit. The cap of 2^40 keeps value *
        // 10 from overflowing however many digits follow, and the clamp then fits the number into
        // 32 bits: 5000000000 is below the cap and becomes 2147483647.
        for (size_t i = (result[0] == '+' || negative) ? 1 : 0; i < result.size() && IsAsciiDigit(result[i]); ++i)
            value = std::min<int64_t>(value * 10 + (result[i] - '0'), int64_t{1} << 40);
        value = negative ? -value : value;
        m_nTruthValue = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    } else {
        // Among texts that are not numbers, only "true" in lower case counts as true.
        m_nTruthValue = result == "true" ? 1 : 0;
    }
    return result;
}

// Evaluates afresh on each call. A failed expression gives 0 just as a false one does; m_bError
// tells them apart.
int32_t CExpressionEvaluator::IsTrue()
{
    Evaluate();
    return m_nTruthValue;
}

// The argument replaces the stored expression, so a later IsTrue() without one works on it.
int32_t CExpressionEvaluator::IsTrue(std::string expression)
{
    Evaluate(std::move(expression));
    return m_nTruthValue;
}
