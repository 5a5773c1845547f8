/*
 * Runs expression strings through the evaluator and checks the text result, the 32-bit truth value
 * and the error details. Evaluate returns its result as text, and "0" together with a raised flag
 * when a rule is broken. Tokenize can also be called alone, which leaves the token list open to
 * inspection. The tests cover arithmetic on integers, decimals, versions and plain text, then
 * overflow, error positions, size limits, type tests and escapes. Where an evaluator is used
 * again, a new expression is expected to clear the previous error.
 */
#include "import_v1/expression_evaluator.h"

#include <gtest/gtest.h>

namespace {

struct ResultCase {
    const char* expression;
    const char* result;
    // The result as an integer: 2.75 gives 2, the word true gives 1, and other text or a version
    // gives 0.
    int32_t truth;
};

struct ErrorCase {
    const char* expression;
    const char* messageStart;  // the message's first paragraph
    int position;              // 1-based position in the message; 0 when it names none
    // Zero-based offsets, with the end included, so errorStart is position - 1 wherever a position
    // is named. "Anderson" fails on its first three letters: 0 to 2.
    int errorStart;
    int errorEnd;
    int code;
};

} // namespace

TEST(ExpressionEvaluator, EvaluatesTheEdgeCases)
{
    // A decimal result keeps as many places as its longer operand: 1.2 * 1.2 is 1.44 and comes out
    // as 1.4. Integer division cuts toward zero, and dividing by zero gives 0 without an error.
    // Versions compare with missing parts as zero. Text minus text removes each occurrence, so
    // banana - an leaves ba; text times a number repeats it, and a negative count leaves nothing.
    // Text compares by character code, which puts B before a. %Count% is not looked up but
    // compared as the text it is.
    const ResultCase cases[] = {
        {"", "0", 0},
        {"   \t\r\n", "0", 0},
        {"2 + 3 * 4", "14", 14},
        {"(2 + 3) * 4", "20", 20},
        {"-(2 + 3) * 4", "-20", -20},
        {"!0 AND 1", "1", 1},
        {"1.5 + 1.25", "2.75", 2},
        {"1.2 * 1.2", "1.4", 1},
        {"1.2.3 > 1.2", "1", 1},
        {"1.2.3 + 1", "2.2.3", 0},
        {"1.2.0 - 1.3.4", "0.0.0", 0},
        {"V2 >= v1.9.9", "1", 1},
        {"1.2.3 = 1.2.3.0", "1", 1},
        {"\"abc\" + \"def\"", "abcdef", 0},
        {"\"say \\\"hi\\\"\"", "say \"hi\"", 0},
        {"\"a\\\\b\"", "a\\b", 0},
        {"7 / 0", "0", 0},
        {"7 MOD 0", "0", 0},
        {"7.5 / 0", "0", 0},
        {"7.5 mod 0.0", "0", 0},
        {"-7 / 2", "-3", -3},
        {"-7 MOD 2", "-1", -1},
        {"7.5 MOD 2", "1.5", 1},
        {"1 < 2 AND 3 > 2", "1", 1},
        {"0 OR 0", "0", 0},
        {"10 - 2 - 3", "5", 5},
        {"!!1", "1", 1},
        {"-3 - -3", "0", 0},
        {"+3", "3", 3},
        {"true", "true", 1},
        {"true = 1", "1", 1},
        {"false <> 0", "0", 0},
        {"abc < abd", "1", 1},
        {"\"B\" < \"a\"", "1", 1},
        {"banana - an", "ba", 0},
        {"ab * 3", "ababab", 0},
        {"3 * ab", "ababab", 0},
        {"ab * -1", "", 0},
        {"ab * cd", "", 0},
        {"abc / 2", "abc", 0},
        {"!true", "0", 0},
        {"!abc", "1", 1},
        {"true AND 1", "1", 1},
        {"1.2.3 AND 1", "0", 0},
        {"1.2.3 OR 1", "1", 1},
        {"1.2.3 * 4", "1.2.3", 0},
        {"a<>b", "1", 1},
        {"a!=a", "0", 0},
        {"%Count% >= 5", "0", 0},
    };
    for (const ResultCase& c : cases) {
        // A new evaluator for each row keeps one row's state out of the next.
        CExpressionEvaluator evaluator;
        EXPECT_EQ(evaluator.Evaluate(c.expression), c.result) << c.expression;
        EXPECT_FALSE(evaluator.GetErrorFlag()) << c.expression << ": " << evaluator.GetErrorMessage();
        EXPECT_EQ(evaluator.GetTruthValue(), c.truth) << c.expression;
    }
}

TEST(ExpressionEvaluator, IntegersWrapAndClampWithoutUndefinedBehaviour)
{
    // Sums and products wrap at 64 bits: 4294967296 squared is 2 to the power 64, which leaves 0.
    // Digits too long for 64 bits clamp to the nearest end instead. The smallest integer divided
    // by -1 has no 64-bit answer and wraps to itself, a case C++ leaves undefined for its own
    // division operator. The truth value clamps once more, to 32 bits. The last row shows the
    // rounding of double precision.
    const ResultCase cases[] = {
        {"9223372036854775807 + 1", "-9223372036854775808", INT32_MIN},
        {"-9223372036854775807 - 2", "9223372036854775807", INT32_MAX},
        {"4294967296 * 4294967296", "0", 0},
        {"99999999999999999999999 + 0", "9223372036854775807", INT32_MAX},
        {"\"-99999999999999999999999\" + 0", "-9223372036854775808", INT32_MIN},
        {"\"-9223372036854775808\" / \"-1\"", "-9223372036854775808", INT32_MIN},
        {"\"-9223372036854775808\" MOD -1", "0", 0},
        {"5 MOD -1", "0", 0},
        {"-(\"-9223372036854775808\" + 0)", "-9223372036854775808", INT32_MIN},
        {"1.00000000000000000000000000000000000000001 + 1", "2.000000000000000000000000000000", 2},
        {"9999999999999999999999.5 * 10", "99999999999999991611392.0", INT32_MAX},
    };
    for (const ResultCase& c : cases) {
        CExpressionEvaluator evaluator;
        EXPECT_EQ(evaluator.Evaluate(c.expression), c.result) << c.expression;
        EXPECT_EQ(evaluator.GetTruthValue(), c.truth) << c.expression;
    }
}

TEST(ExpressionEvaluator, EachRuleGivesItsMessageAndPosition)
{
    // A word that starts with an operator's name is read as that operator, so Anderson and orange
    // fail for want of a left value. A minus followed by a space is an operator and not a sign,
    // hence the error for "- 3". Two equal operators in a row have their own message; two
    // different ones are reported as a missing value.
    const ErrorCase cases[] = {
        {"a b", "Values must be separated by operators.", 0, 0, 2, 0},
        {"(a", "Open parenthesis found with no matching closed parenthesis.", 1, 0, 0, 0},
        {"(a) + (b", "Open parenthesis found with no matching closed parenthesis.", 7, 6, 6, 0},
        {"a)", "Closed parenthesis found with no matching open parenthesis.", 2, 1, 1, 0},
        {"Anderson", "Missing value.\n\nThe operator at position 1 needs a value to the left", 1, 0, 2, 0},
        {"(* 2)", "Missing value.\n\nThe operator at position 2 needs a value to the left", 2, 1, 1, 0},
        {"a + ()", "Missing value or sub-expression.", 6, 5, 5, 0},
        {"(a) (b)", "An open parenthesis can't follow a closed parenthesis.", 5, 4, 4, 0},
        {"(a +)", "Missing value.\n\nThe closed parenthesis at position 5", 5, 4, 4, 0},
        {"(a) b", "A value can't follow a closed parenthesis.", 5, 4, 4, 0},
        {"a + -", "Missing value.\n\nThe operator at position 5 needs a value to the right", 5, 4, 4, 0},
        {"a + !*", "Missing value.\n\nThe operator at position 5 needs a value to the right", 5, 4, 4, 0},
        {"a - - b", "Operators must be separated by values.\n\nThere can't be two - operators in a row.", 0, 2, 4, 0},
        {"a AND and b", "Operators must be separated by values.\n\nThere can't be two AND operators in a row.", 0, 2, 8, 0},
        {"a * - b", "Missing value.\n\nThe operator at position 5 needs a value to the left", 5, 4, 4, 0},
        {"a +", "Illegal last token.", 0, 2, 2, 0},
        {"orange", "Missing value.\n\nThe operator at position 1 needs a value to the left", 1, 0, 1, 0},
        // Tokenizer errors carry a code.
        {"a (b)", "Missing operator before open parenthesis.", 3, 2, 2, 2},
        {"-\t-a", "Missing value.\n\nA value was expected at position 3.", 3, 2, 2, 1},
        {"1 + \"abc", "Matching quotation mark not found.", 5, 4, 4, 0},
        {"\"", "Matching quotation mark not found.", 1, 0, 0, 0},
        {"- 3", "Missing value.\n\nThe operator at position 1 needs a value to the left", 1, 0, 0, 0},
        {"a + \\b", "Invalid escape sequence.\n\nThe backslash (\\) at position 5 must be followed", 5, 4, 4, 3},
    };
    for (const ErrorCase& c : cases) {
        CExpressionEvaluator evaluator(c.expression);
        EXPECT_EQ(evaluator.Evaluate(), "0") << c.expression;
        EXPECT_TRUE(evaluator.GetErrorFlag()) << c.expression;
        EXPECT_EQ(evaluator.GetTruthValue(), 0);
        const std::string& message = evaluator.GetErrorMessage();
        // Searching backwards from offset 0 can match only at the start, so this is a prefix test
        // and the message may go on with more detail.
        EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << c.expression << ": " << message;
        if (c.position) {
            EXPECT_NE(message.find("position " + std::to_string(c.position)), std::string::npos)
                << c.expression << ": " << message;
        }
        EXPECT_EQ(evaluator.GetErrorStart(), c.errorStart) << c.expression;
        EXPECT_EQ(evaluator.GetErrorEnd(), c.errorEnd) << c.expression;
        EXPECT_EQ(evaluator.GetErrorCode(), c.code) << c.expression;
    }
}

TEST(ExpressionEvaluator, TokenizerKeepsTheTokensBeforeAnError)
{
    // The open parenthesis follows the value 3 without an operator, which stops the tokenizer with
    // code 2 after five tokens.
    CExpressionEvaluator evaluator("%A% + \"x\\\"y\" <= 3 (");
    evaluator.Tokenize();
    EXPECT_TRUE(evaluator.GetErrorFlag());
    EXPECT_EQ(evaluator.GetErrorCode(), 2);
    ASSERT_EQ(evaluator.GetTokenCount(), 5);
    // 1 is a value, 10 the plus sign and 6 the <= operator.
    const int kinds[] = {1, 10, 1, 6, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(evaluator.GetTokenKind(i), kinds[i]) << i;
    EXPECT_EQ(evaluator.GetTokenValueStart(0), 0);
    EXPECT_EQ(evaluator.GetTokenValueLength(0), 3);
    // The quoted value keeps its backslash; its token consumes the quotes too.
    EXPECT_EQ(evaluator.GetTokenStart(2), 6);
    // The token covers offsets 6 to 11, both quotes included; the value inside is x, backslash,
    // quote and y, four characters from offset 7.
    EXPECT_EQ(evaluator.GetTokenLength(2), 6);
    EXPECT_EQ(evaluator.GetTokenValueStart(2), 7);
    EXPECT_EQ(evaluator.GetTokenValueLength(2), 4);

    // Setting a new expression clears the tokens and the flag.
    evaluator.SetExpression("1");
    EXPECT_FALSE(evaluator.GetErrorFlag());
    EXPECT_EQ(evaluator.GetTokenCount(), 0);
}

TEST(ExpressionEvaluator, QuoteAfterAnOddRunOfBackslashesIsEscaped)
{
    // The escape state is cleared only by the quote it escapes: the backslash before "x" still
    // escapes the first quote, so the value runs to the last one.
    CExpressionEvaluator evaluator("\"a\\x\"b\"");
    evaluator.Tokenize();
    // Tokenize by itself accepts the backslash before x.
    EXPECT_FALSE(evaluator.GetErrorFlag());
    ASSERT_EQ(evaluator.GetTokenCount(), 1);
    // The five characters are a, backslash, x, quote and b.
    EXPECT_EQ(evaluator.GetTokenValueLength(0), 5);
}

TEST(ExpressionEvaluator, CapsLengthAndTextGrowth)
{
    // One evaluator serves the whole test, so the later checks also show that a success clears the
    // flag of an earlier failure.
    CExpressionEvaluator evaluator;
    std::string longText(CExpressionEvaluator::kMaxExpressionLength + 1, '1');
    EXPECT_EQ(evaluator.Evaluate(longText), "0");
    EXPECT_TRUE(evaluator.GetErrorFlag());
    EXPECT_EQ(evaluator.GetErrorMessage().rfind("Expression too long.", 0), 0u);

    std::string atCap(CExpressionEvaluator::kMaxExpressionLength, '1');
    // A lone value comes back as written, however many digits it has. Comparing inside EXPECT_TRUE
    // keeps a failure from printing both long strings.
    EXPECT_TRUE(evaluator.Evaluate(atCap) == atCap);
    // Two digits are dropped and two characters added, so the length is exactly the cap. The
    // addition forces a conversion to 64 bits, which clamps.
    EXPECT_EQ(evaluator.Evaluate(atCap.substr(2) + "+0"), "9223372036854775807");
    EXPECT_FALSE(evaluator.GetErrorFlag());

    // Text may grow to 65536 characters. The first row asks for one more, the second for 80000,
    // and the last two pass the limit in their second step, after a first result that just fits.
    for (const char* expression : {"x * 65537", "xy * 40000", "x * 9223372036854775807",
                                   "(x * 65536) + y", "x * 65536 * 2"}) {
        EXPECT_EQ(evaluator.Evaluate(expression), "0") << expression;
        EXPECT_TRUE(evaluator.GetErrorFlag()) << expression;
        EXPECT_EQ(evaluator.GetErrorMessage().rfind("Text too long.", 0), 0u) << expression;
    }
    EXPECT_EQ(evaluator.Evaluate("x * 65536").size(), 65536u);

    // Versions keep fewer than 200 parts.
    std::string parts = "1";
    // One part plus 198 more makes 199, the largest count accepted; the next line's extra part
    // makes 200.
    for (int i = 0; i < 198; ++i)
        parts += ".1";
    EXPECT_TRUE(CExpressionEvaluator::IsVersion(parts));
    EXPECT_FALSE(CExpressionEvaluator::IsVersion(parts + ".1"));
}

TEST(ExpressionEvaluator, TypeTests)
{
    struct Case {
        const char* text;
        bool number, decimal, version;
    };
    // A sign alone passes as a number. One dot makes a decimal, and a version needs either two
    // dots or a leading V followed by a digit. An empty part in the middle is accepted, as in
    // 1..2, but a dot at the end is not.
    const Case cases[] = {
        {"", false, false, false},     {"12", true, false, false},   {"-12", true, false, false},
        {"+", true, false, false},     {"-", true, false, false},    {".5", true, true, false},
        {"1.5", true, true, false},    {"1.", false, false, false},  {"1.2.3", false, false, true},
        {"V7", false, false, true},    {"v1.2", false, false, true}, {"V", false, false, false},
        {"V.1", false, false, false},  {"1..2", false, false, true}, {"1.2.", false, false, false},
        {"1.2", true, true, false},    {"1a", false, false, false},  {"a1", false, false, false},
        {"1-2", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CExpressionEvaluator::IsNumber(c.text), c.number) << c.text;
        EXPECT_EQ(CExpressionEvaluator::IsDecimal(c.text), c.decimal) << c.text;
        EXPECT_EQ(CExpressionEvaluator::IsVersion(c.text), c.version) << c.text;
    }
}

TEST(ExpressionEvaluator, TokenTextsAndCopies)
{
    EXPECT_EQ(CExpressionEvaluator::GetTokenText(1), "VALUE");
    EXPECT_EQ(CExpressionEvaluator::GetTokenText(9), "<>");
    EXPECT_EQ(CExpressionEvaluator::GetTokenText(14), "MOD");
    EXPECT_EQ(CExpressionEvaluator::GetTokenText(18), "-");
    EXPECT_EQ(CExpressionEvaluator::GetTokenText(19), "+");
    EXPECT_EQ(CExpressionEvaluator::GetTokenText(0), "UNKNOWN");
    EXPECT_EQ(CExpressionEvaluator::GetTokenText(20), "UNKNOWN");

    CExpressionEvaluator original("1 +");
    original.Evaluate();
    // The copy takes the expression but not the error of the failed evaluation.
    CExpressionEvaluator copy(original);
    EXPECT_FALSE(copy.GetErrorFlag());
    EXPECT_EQ(copy.GetExpression(), "1 +");
    CExpressionEvaluator assigned;
    assigned = CExpressionEvaluator("2 * 3");
    // IsTrue evaluates the stored expression and returns the integer itself, not just 0 or 1.
    EXPECT_EQ(assigned.IsTrue(), 6);
    EXPECT_EQ(assigned.IsTrue("0 OR 0"), 0);
}

TEST(ExpressionEvaluator, UnescapeAndCheckEscapes)
{
    // As the evaluator sees it, the text is "a\\" + "\"", which uses both escapes the rows below
    // accept.
    CExpressionEvaluator evaluator("\"a\\\\\" + \"\\\"\"");
    EXPECT_TRUE(evaluator.CheckEscapes());
    EXPECT_EQ(evaluator.Unescape("x\\\\y\\\"z"), "x\\y\"z");
    EXPECT_FALSE(evaluator.GetErrorFlag());
    // A bad escape hands the text back unchanged and reports the failure through the code.
    EXPECT_EQ(evaluator.Unescape("bad\\n"), "bad\\n");
    EXPECT_EQ(evaluator.GetErrorCode(), 3);
    EXPECT_EQ(evaluator.GetErrorMessage().rfind("Invalid escape sequence.\n\nA backslash (\\) must", 0), 0u);
}
