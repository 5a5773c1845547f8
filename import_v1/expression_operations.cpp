// The operations of CExpressionEvaluator on integers, decimal numbers, versions and texts, and
// its type tests.
#include "import_v1/expression_evaluator.h"

#include "platform/ascii_char.h"
#include "foundation/string_helper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Comparisons and logic give one of these two texts. IsNumber accepts both, so a result can serve
// as the operand of a further integer operation.
std::string Bool(bool value)
{
    return value ? "1" : "0";
}

// The leading sign and digits; 0 without digits; clamped to the 64-bit range.
int64_t ParseInteger(std::string_view text)
{
    // Reading stops at the first character after the sign that is not a digit, so "3.7" gives 3
    // and "12abc" gives 12.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint64_t magnitude = 0;
    // Negative numbers get a limit one higher, because INT64_MIN lies one further from zero than
    // INT64_MAX.
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // The test comes before the multiplication, so the product cannot overflow. For a positive
        // literal, 922337203685477580 followed by 7 is just accepted, while a following 8 gives
        // the limit. Once there, further digits keep it at the limit.
        magnitude = (magnitude > (limit - digit) / 10) ? limit : magnitude * 10 + digit;
    }
    if (!negative)
        return static_cast<int64_t>(magnitude);
    // A magnitude of 2^63 does not fit int64_t, so it cannot be converted and then negated like
    // the smaller ones.
    return magnitude == (uint64_t{1} << 63) ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

// Two's-complement wrapping, without signed overflow.
int64_t Wrap(uint64_t value)
{
    return static_cast<int64_t>(value);
}

double ParseDecimal(std::string_view text)
{
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// "1.25" has 2 places and ".5" has 1. A text without a point has 0, and so has the empty right
// operand of a unary operator.
int PlacesOf(std::string_view text)
{
    size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::string FormatDecimal(double value, int places)
{
    // The first call only measures the length. The second is given one byte more because it also
    // writes the terminating null, onto the string's own. The %f form uses no exponent, which
    // IsNumber would refuse.
    int length = std::snprintf(nullptr, 0, "%.*f", places, value);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", places, value);
    return text;
}

int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum;
    // An addition overflows only when both operands have the same sign, so the sign of b alone
    // tells which end to clamp to.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// Plain numbers are read here too: "V2.5" and "2.5" both give 2 and 5. An empty part, as in
// "1..3", counts 0, and there is at least one part even for an empty text.
std::vector<int64_t> VersionParts(std::string_view text)
{
    if (!text.empty() && (text[0] == 'V' || text[0] == 'v'))
        text.remove_prefix(1);
    std::vector<int64_t> parts;
    while (parts.size() < CExpressionEvaluator::kMaxVersionParts) {
        size_t point = text.find('.');
        std::string_view part = text.substr(0, point);
        parts.push_back(CExpressionEvaluator::IsNumber(part) ? ParseInteger(part) : 0);
        if (point == std::string_view::npos)
            break;
        text.remove_prefix(point + 1);
    }
    return parts;
}

// <0, 0, >0 part by part, missing parts counting 0.
int CompareVersions(const std::vector<int64_t>& left, const std::vector<int64_t>& right)
{
    size_t count = std::max(left.size(), right.size());
    for (size_t i = 0; i < count; ++i) {
        int64_t l = i < left.size() ? left[i] : 0;
        int64_t r = i < right.size() ? right[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

std::string JoinVersion(const std::vector<int64_t>& parts)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? "." : "") + std::to_string(parts[i]);
    return text;
}

// A text's worth in AND and OR: "true" is 1, a number its value, anything else 0.
bool TextIsNonZero(std::string_view text)
{
    // ParseInteger looks only at the leading sign and digits, so "12abc" counts as non-zero.
    return text == "true" || ParseInteger(text) != 0;
}

} // namespace

// ".5" and "-3" pass, while "5." fails for its last point and "1.2.3" for its second, which leaves
// it to IsVersion.
bool CExpressionEvaluator::IsNumber(std::string_view text)
{
    if (text.empty())
        return false;
    char first = text[0];
    if (!IsAsciiDigit(first) && first != '+' && first != '-' && first != '.')
        return false;
    for (char c : text.substr(1))
        if (!IsAsciiDigit(c) && c != '.')
            return false;
    return std::count(text.begin(), text.end(), '.') <= 1 && text.back() != '.';
}

// Decimals are a subset of what IsNumber accepts, so code that tells the two apart has to ask this
// test first or in addition.
bool CExpressionEvaluator::IsDecimal(std::string_view text)
{
    return text.size() >= 2 && IsNumber(text) && std::count(text.begin(), text.end(), '.') == 1;
}

bool CExpressionEvaluator::IsVersion(std::string_view text)
{
    if (text.empty())
        return false;
    bool prefixed = text[0] == 'V' || text[0] == 'v';
    std::string_view body = prefixed ? text.substr(1) : text;
    size_t points = static_cast<size_t>(std::count(body.begin(), body.end(), '.'));
    // Without the prefix two points are required, because "1.2" is already a decimal number. With
    // it no point is needed, so "V2" is a version.
    if (prefixed ? body.empty() : points < 2)
        return false;
    for (char c : body)
        if (!IsAsciiDigit(c) && c != '.')
            return false;
    // The body cannot be empty here: it either passed the test for the prefixed form or holds two
    // points, so front() and back() are valid. At most 199 parts pass, which VersionParts reads
    // without reaching its cap.
    return body.front() != '.' && body.back() != '.' && points + 1 < kMaxVersionParts;
}

// Callers ask this before building the text, so an oversized result is never allocated. They then
// return an empty text, which operate() does not push when the error flag is set.
bool CExpressionEvaluator::TextFits(size_t length)
{
    if (length <= kMaxTextResult)
        return true;
    SetError(errNone, 0, 0, "Text too long.\n\nA text result can have at most " +
                                std::to_string(kMaxTextResult) + " characters.");
    return false;
}

// Stack values carry no type: it is worked out from the operand texts at each operation. So 2 *
// 1.5 runs as decimals, 1.2.3 > 1.2 as versions, and 1.2 + abc as texts giving "1.2abc". The kind
// indexes m_anFlags and must be below 20.
void CExpressionEvaluator::operate(int kind)
{
    if (kind == tokOpen || kind == tokClose)
        return;
    std::string left, right;
    if (m_anFlags[kind] & flagUnary) {
        if (m_values.empty()) {
            SetError(errNone, 0, 0, "Error in operate(): no value on the operand stack");
            return;
        }
        left = std::move(m_values.back());
    } else {
        if (m_values.size() < 2) {
            SetError(errNone, 0, 0, "Error in operate(): not enough values on the operand stack");
            return;
        }
        // The right operand was pushed last and so comes off first. The byte count is reduced by
        // the size of the local strings, because a moved-from stack entry no longer has a
        // dependable size.
        right = std::move(m_values.back());
        m_values.pop_back();
        m_nValueBytes -= right.size();
        left = std::move(m_values.back());
    }
    m_values.pop_back();
    m_nValueBytes -= left.size();

    std::string result;
    if (m_anFlags[kind] & flagUnary) {
        // IsDecimal has to come first, since IsNumber accepts decimals as well and would send
        // "1.5" to the integer operation.
        result = IsDecimal(left)  ? DecimalOperation(kind, left, right)
                 : IsNumber(left) ? IntegerOperation(kind, left, right)
                 : IsVersion(left) ? VersionOperation(kind, left, right)
                                   : TextOperation(kind, left, right);
    } else if (IsNumber(left) && IsNumber(right)) {
        // One decimal operand makes the whole operation decimal. Two numbers with one point each
        // are therefore not versions: 1.10 is below 1.9 here.
        result = (IsDecimal(left) || IsDecimal(right)) ? DecimalOperation(kind, left, right)
                                                       : IntegerOperation(kind, left, right);
    } else if ((IsVersion(left) && (IsVersion(right) || IsNumber(right))) ||
               (IsVersion(right) && IsNumber(left))) {
        result = VersionOperation(kind, left, right);
    } else {
        result = TextOperation(kind, left, right);
    }
    // After an error the operands are gone and nothing replaces them, so the value stack is then
    // one result short.
    if (!m_bError)
        PushValue(std::move(result));
}

std::string CExpressionEvaluator::IntegerOperation(int kind, std::string_view left, std::string_view right)
{
    const int64_t l = ParseInteger(left);
    // For a unary operator the right text is empty and reads as 0.
    const int64_t r = ParseInteger(right);
    const uint64_t ul = static_cast<uint64_t>(l);
    const uint64_t ur = static_cast<uint64_t>(r);
    switch (kind) {
    case tokEqual: return Bool(l == r);
    case tokNotEqual: return Bool(l != r);
    case tokLess: return Bool(l < r);
    case tokLessEqual: return Bool(l <= r);
    case tokGreater: return Bool(l > r);
    case tokGreaterEqual: return Bool(l >= r);
    case tokAdd: return std::to_string(Wrap(ul + ur));
    case tokSubtract: return std::to_string(Wrap(ul - ur));
    case tokMultiply: return std::to_string(Wrap(ul * ur));
    case tokDivide:
        if (r == 0)
            return "0";
        // Division truncates toward zero and MOD takes the sign of the left operand: -7 / 2 gives
        // -3 and -7 MOD 2 gives -1.
        return std::to_string(r == -1 ? Wrap(0 - ul) : l / r);
    case tokMod:
        if (r == 0 || r == -1)
            return "0";
        return std::to_string(l % r);
    case tokAnd: return Bool(l != 0 && r != 0);
    case tokOr: return Bool(l != 0 || r != 0);
    case tokNot: return Bool(l == 0);
    case tokNegate: return std::to_string(Wrap(0 - ul));
    // tokPlus ends here and normalises the text, so "+007" becomes "7".
    default: return std::to_string(l);
    }
}

std::string CExpressionEvaluator::DecimalOperation(int kind, std::string_view left, std::string_view right)
{
    const double l = ParseDecimal(left);
    const double r = right.empty() ? 0.0 : ParseDecimal(right);
    // The result takes the places of the more precise operand: 1.0 / 3 gives "0.3", and 1.25 + 1.5
    // gives "2.75". A whole result keeps its point, as 1.5 + 0.5 gives "2.0", so the next
    // operation still sees a decimal.
    const int places = std::min(std::max(PlacesOf(left), PlacesOf(right)), kMaxDecimalPlaces);
    switch (kind) {
    case tokEqual: return Bool(l == r);
    case tokNotEqual: return Bool(l != r);
    case tokLess: return Bool(l < r);
    case tokLessEqual: return Bool(l <= r);
    case tokGreater: return Bool(l > r);
    case tokGreaterEqual: return Bool(l >= r);
    case tokAdd: return FormatDecimal(l + r, places);
    case tokSubtract: return FormatDecimal(l - r, places);
    case tokMultiply: return FormatDecimal(l * r, places);
    case tokDivide: return r == 0.0 ? "0" : FormatDecimal(l / r, places);
    case tokMod: return r == 0.0 ? "0" : FormatDecimal(std::fmod(l, r), places);
    case tokAnd: return Bool(l != 0.0 && r != 0.0);
    case tokOr: return Bool(l != 0.0 || r != 0.0);
    case tokNot: return Bool(l == 0.0);
    case tokNegate: return FormatDecimal(-l, places);
    default: return FormatDecimal(l, places);
    }
}

std::string CExpressionEvaluator::VersionOperation(int kind, std::string_view left, std::string_view right)
{
    // Unary operators give the version text back unchanged, prefix included.
    if (m_anFlags[kind] & flagUnary)
        return std::string(left);
    const std::vector<int64_t> l = VersionParts(left);
    const std::vector<int64_t> r = VersionParts(right);
    switch (kind) {
    case tokEqual: return Bool(CompareVersions(l, r) == 0);
    case tokNotEqual: return Bool(CompareVersions(l, r) != 0);
    case tokLess: return Bool(CompareVersions(l, r) < 0);
    case tokLessEqual: return Bool(CompareVersions(l, r) <= 0);
    case tokGreater: return Bool(CompareVersions(l, r) > 0);
    case tokGreaterEqual: return Bool(CompareVersions(l, r) >= 0);
    case tokAdd:
    case tokSubtract: {
        // Missing parts count 0 and the result has no prefix: V1.2.3 + 0.1 gives "1.3.3".
        // Subtraction stops at 0 in each part without borrowing, so 1.2.3 - 0.5.1 gives "1.0.2".
        std::vector<int64_t> parts(std::max(l.size(), r.size()));
        for (size_t i = 0; i < parts.size(); ++i) {
            int64_t a = i < l.size() ? l[i] : 0;
            int64_t b = i < r.size() ? r[i] : 0;
            // INT64_MIN has no positive counterpart, so negating it would overflow; the largest
            // value stands in for it.
            parts[i] = kind == tokAdd ? SaturatingAdd(a, b)
                                      : std::max<int64_t>(0, SaturatingAdd(a, b == INT64_MIN ? INT64_MAX : -b));
        }
        return JoinVersion(parts);
    }
    case tokAnd: return "0";
    case tokOr: {
        // A version counts as false, so the other operand decides: V1.2 OR 3 gives "1". With two
        // versions the other one is a version too, and the result is "0".
        std::string_view other = IsVersion(left) ? right : left;
        return Bool(!IsVersion(other) && ParseInteger(other) != 0);
    }
    default: return std::string(left);
    }
}

std::string CExpressionEvaluator::TextOperation(int kind, std::string_view left, std::string_view right)
{
    switch (kind) {
    case tokEqual:
    case tokNotEqual: {
        auto mapped = [](std::string_view t) -> std::string_view {
            return t == "true" ? "1" : t == "false" ? "0" : t;
        };
        std::string_view l = mapped(left), r = mapped(right);
        // operate() sends pairs of numbers elsewhere, so both sides are numbers here only after
        // "true" or "false" was mapped. They then compare by truth, not by value: true = 5 gives
        // "1".
        bool equal = (IsNumber(l) && IsNumber(r))
                         ? ((std::strtod(std::string(l).c_str(), nullptr) != 0.0) ==
                            (std::strtod(std::string(r).c_str(), nullptr) != 0.0))
                         : l == r;
        return Bool(kind == tokEqual ? equal : !equal);
    }
    // The order is by character code, so "B" comes before "a".
    case tokLess: return Bool(left < right);
    case tokLessEqual: return Bool(left <= right);
    case tokGreater: return Bool(left > right);
    case tokGreaterEqual: return Bool(left >= right);
    case tokAdd:
        if (!TextFits(left.size() + right.size()))
            return {};
        return std::string(left) + std::string(right);
    case tokSubtract: return CStringHelper::Replace(left, right, "", true);
    case tokMultiply: {
        // At most one side is a number here, and either side may be the count: ab * 3 and 3 * ab
        // both give "ababab". A count of 2.7 repeats twice.
        bool leftNumber = IsNumber(left);
        if (!leftNumber && !IsNumber(right))
            return {};
        std::string_view text = leftNumber ? right : left;
        int64_t times = ParseInteger(leftNumber ? left : right);
        if (times <= 0 || text.empty())
            return {};
        // The count is bounded before it is multiplied, so a huge one cannot wrap the product into
        // a small length that would pass TextFits.
        size_t total = static_cast<uint64_t>(times) > kMaxTextResult
                           ? kMaxTextResult + 1
                           : text.size() * static_cast<size_t>(times);
        if (!TextFits(total))
            return {};
        std::string result;
        result.reserve(text.size() * static_cast<size_t>(times));
        for (int64_t i = 0; i < times; ++i)
            result += text;
        return result;
    }
    case tokAnd:
        // A version is false in logic even beside a text; in OR it simply drops out and leaves the
        // decision to the other side.
        if (IsVersion(left) || IsVersion(right))
            return "0";
        return Bool(TextIsNonZero(left) && TextIsNonZero(right));
    case tokOr:
        return Bool((!IsVersion(left) && TextIsNonZero(left)) || (!IsVersion(right) && TextIsNonZero(right)));
    case tokNot: return left == "true" ? "0" : "1";
    default: return std::string(left);
    }
}
