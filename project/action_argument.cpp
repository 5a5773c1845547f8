#include "project/action_argument.h"

#include "platform/ansi_text.h"
#include "platform/ascii_char.h"
#include "foundation/tokenizer.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_element_scope.h"
#include "project/record_values.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kInvalidConstraint = "Invalid constraint specified.";

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading blanks, an optional sign and the leading digits, as the C library's atoi reads a bound;
// no digits give 0 and values beyond the 32-bit range are held at its ends.
int LeadingInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    long long value = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

// A decimal number as atof reads it, but independent of the C locale: leading blanks, an optional
// sign, then the longest number; 0 when there is none.
double LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), value);
    return value;
}

// Digits, at most one "." (not at the end) and a "-" only in front: a value the number check
// compares; anything else (a variable, an expression) is left to the script.
bool IsPlainNumber(std::string_view value)
{
    if (value.empty())
        return false;
    int points = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '.')
            ++points;
        else if (c == '-' ? i != 0 : !IsAsciiDigit(c))
            return false;
    }
    return points <= 1 && value.back() != '.';
}

// The two bounds of a constraint; false when it does not have exactly two.
bool SplitConstraint(const std::string& constraint, std::string& low, std::string& high)
{
    CTokenizer pieces(constraint, ",", false, false);
    if (pieces.GetCount() != 2)
        return false;
    low = pieces.GetAt(0);
    high = pieces.GetAt(1);
    return true;
}

std::string Format(const char* format, int value)
{
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Format(const char* format, double value)
{
    char text[400]; // %f of the largest double needs 317 characters
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PositionMessage(size_t position)
{
    return Format("Only alphanumeric characters and the following characters (. _ [ ]) are valid "
                  "in variables.  The character at position %d is in error.",
                  static_cast<int>(position));
}

bool IsVariableChar(char c)
{
    return AnsiIsAlpha(c) || IsAsciiDigit(c) || c == '_' || c == '.' || c == '[' || c == ']';
}

} // namespace

bool CActionArgument::LoadXML(CXmlDocument& doc)
{
    CRecordElementScope scope(doc, "Arg");
    if (!scope.IsOpen() || !XMLReadString(doc, "Name", m_strName))
        return false;
    XMLReadString(doc, "Description", m_strDescription);
    XMLReadString(doc, "Type", m_strType);
    XMLReadString(doc, "Default", m_strDefault);
    XMLReadInt(doc, "Required", m_nRequired);
    ReadEasyMode(doc);
    return true;
}

// The three settings are searched one after another, each after the previous match, so only
// those in the order Default, DataType, Constraints are found.
void CActionArgument::ReadEasyMode(CXmlDocument& doc)
{
    if (!XMLFindFirstChild(doc, "EasyMode"))
        return;
    doc.IntoElement();
    if (doc.FindChildElement("Default"))
        m_strEasyDefault = doc.GetChildText();
    if (doc.FindChildElement("DataType"))
        m_strEasyDataType = doc.GetChildText();
    if (doc.FindChildElement("Constraints"))
        m_strEasyConstraints = doc.GetChildText();
    doc.OutOfElement();
}

bool CActionArgument::Validate(const std::string& value, std::string& message) const
{
    if (m_strEasyDataType == "string" || m_strEasyDataType == "multiline")
        return CheckStringConstraint(value, message);
    if (m_strEasyDataType == "number")
        return CheckNumberConstraint(value, message);
    return true;
}

bool CActionArgument::CheckStringConstraint(const std::string& value, std::string& message) const
{
    if (AnsiEqualNoCase(m_strEasyConstraints, "none"))
        return true;
    std::string low, high;
    if (!SplitConstraint(m_strEasyConstraints, low, high)) {
        message = kInvalidConstraint;
        return false;
    }
    long long length = static_cast<long long>(value.size());
    int minimum = LeadingInteger(low);
    if (length < minimum) {
        message = Format("String must be at least %d characters in length", minimum);
        return false;
    }
    if (high == "*")
        return true;
    int maximum = LeadingInteger(high);
    if (length > maximum) {
        message = Format("String must not exceed %d characters in length", maximum);
        return false;
    }
    return true;
}

// The minimum is read as a decimal number, the maximum as an integer (so "7.5" allows 7 at most).
bool CActionArgument::CheckNumberConstraint(const std::string& value, std::string& message) const
{
    if (AnsiEqualNoCase(m_strEasyConstraints, "none"))
        return true;
    std::string low, high;
    if (!SplitConstraint(m_strEasyConstraints, low, high)) {
        message = kInvalidConstraint;
        return false;
    }
    if (!IsPlainNumber(value))
        return true;
    double number = LeadingNumber(value);
    if (low != "*") {
        double minimum = LeadingNumber(low);
        if (number < minimum) {
            message = Format("Number must be greater than %f.", minimum);
            return false;
        }
    }
    if (high != "*") {
        int maximum = LeadingInteger(high);
        if (number > maximum) {
            message = Format("Number must be less than %f.", static_cast<double>(maximum));
            return false;
        }
    }
    return true;
}

bool CActionArgument::IsValidVariableName(const std::string& name, std::string& message)
{
    if (name.empty())
        return true;
    if (IsAsciiDigit(name[0])) {
        message = "The first character in a variable cannot be numeric.";
        return false;
    }
    if (!AnsiIsAlpha(name[0]) && name[0] != '_') {
        message = PositionMessage(1);
        return false;
    }
    for (size_t i = 1; i < name.size(); ++i) {
        if (!IsVariableChar(name[i])) {
            message = PositionMessage(i + 1);
            return false;
        }
    }
    return true;
}
