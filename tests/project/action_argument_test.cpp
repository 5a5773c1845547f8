/*
 * Tests how an action argument checks a value against its data type and constraint text, how it
 * checks a variable name, and how it reads itself from XML. The validation cases fill in just a
 * data type and constraints, then compare both the verdict and the message left behind. The
 * loading cases wrap markup in an Arguments element and move the document to its Arg child,
 * because LoadXML reads from wherever the document stands.
 */
#include "project/action_argument.h"

#include "foundation/xml_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Validate gets the value as a parameter, so these two fields are all the cases need to vary. The
// other fields keep their defaults.
CActionArgument Constrained(const std::string& dataType, const std::string& constraints)
{
    CActionArgument argument;
    argument.m_strEasyDataType = dataType;
    argument.m_strEasyConstraints = constraints;
    return argument;
}

struct CheckCase {
    const char* dataType;
    const char* constraints;
    // A std::string rather than a literal, because one case builds its value of 5000 characters at
    // run time.
    std::string value;
    bool passes;
    const char* message; // expected when refused
};

TEST(ActionArgumentValidate, AppliesTheCheckOfTheDataType)
{
    // The rows also pin lenient reading. Blanks before a bound are accepted, and the doubled comma
    // in "1,,*" still leaves a minimum of 1. A number may be empty or a name such as nCount and
    // pass, while a lone "-" is refused as below the minimum. For a number, one bound or three
    // make the constraint unusable, whatever the value.
    const CheckCase cases[] = {
        // String lengths: bounds 5 and "*".
        {"string", "5,*", "abcd", false, "String must be at least 5 characters in length"},
        {"string", "5,*", "abcde", true, ""},
        {"multiline", "5,*", std::string(5000, 'x'), true, ""},
        {"string", "0,3", "abcd", false, "String must not exceed 3 characters in length"},
        {"string", "0,3", "abc", true, ""},
        {"string", " 2, 4", "a", false, "String must be at least 2 characters in length"},
        {"string", "NONE", "", true, ""},
        {"string", "1,,*", "", false, "String must be at least 1 characters in length"},
        // Lengths are bytes.
        {"string", "0,2", "\xe9\xe9\xe9", false, "String must not exceed 2 characters in length"},
        // Numbers: bounds 1 and 10.
        {"number", "1,10", "10", true, ""},
        {"number", "1,10", "1", true, ""},
        {"number", "1,10", "10.5", false, "Number must be less than 10.000000."},
        {"number", "1,10", "0.5", false, "Number must be greater than 1.000000."},
        {"number", "1,10", "-", false, "Number must be greater than 1.000000."},
        {"number", "1,10", "nCount", true, ""},
        {"number", "1,10", "5.", true, ""},
        {"number", "1,10", "1.2.3", true, ""},
        {"number", "1,10", "5-1", true, ""},
        {"number", "1,10", "", true, ""},
        {"number", "1,10", "-3", false, "Number must be greater than 1.000000."},
        {"number", "*,10", "-30000", true, ""},
        {"number", "1,*", "99999999", true, ""},
        // The minimum is a decimal number, the maximum an integer.
        {"number", "2.5,7.5", "2.6", true, ""},
        {"number", "2.5,7.5", "2.4", false, "Number must be greater than 2.500000."},
        {"number", "2.5,7.5", "7.2", false, "Number must be less than 7.000000."},
        // Unusable constraints.
        {"string", "5", "abcdef", false, "Invalid constraint specified."},
        {"string", "", "abcdef", false, "Invalid constraint specified."},
        {"number", "5", "x", false, "Invalid constraint specified."},
        {"number", "", "3", false, "Invalid constraint specified."},
        {"number", "1,2,3", "2", false, "Invalid constraint specified."},
        // Data types without a check, and the names are compared exactly.
        {"boolean", "5", "anything", true, ""},
        {"combo", "MB_OK,MB_YESNO", "x", true, ""},
        {"String", "5,*", "ab", true, ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.dataType) + " [" + c.constraints + "] " + c.value);
        // The marker text shows that Validate leaves the message alone when the value passes; an
        // empty start could not tell that from clearing it.
        std::string message = "unchanged";
        EXPECT_EQ(Constrained(c.dataType, c.constraints).Validate(c.value, message), c.passes);
        EXPECT_EQ(message, c.passes ? "unchanged" : c.message);
    }
}

TEST(ActionArgumentValidate, HugeBoundsDoNotOverflow)
{
    std::string message;
    // The maximum has 20 digits, more than a 64-bit integer holds. It must still act as a large
    // bound: if it wrapped to a negative or tiny number, the three characters of "abc" would be
    // refused.
    EXPECT_TRUE(Constrained("string", "0,99999999999999999999").Validate("abc", message));
    EXPECT_FALSE(Constrained("number", "1e308,*").Validate("5", message));
    // Written out with six decimals, 1e308 takes more than 300 digits. The first 25 characters end
    // inside the word "than", so the test does not depend on how the digits come out.
    EXPECT_EQ(message.substr(0, 25), "Number must be greater th");
}

TEST(ActionArgumentVariableName, ChecksEveryCharacter)
{
    // Positions in the message count from 1: in "ab-c" the hyphen has index 2 and is reported as
    // 3. A leading digit gets a message of its own without a position, and an empty name is valid.
    const std::string kPosition = "Only alphanumeric characters and the following characters (. _ [ ]) "
                                  "are valid in variables.  The character at position ";
    const struct {
        std::string name;
        bool valid;
        std::string message;
    } cases[] = {
        {"", true, ""},
        {"result", true, ""},
        {"_x1", true, ""},
        {"t[1].x", true, ""},
        {"\xc9t\xe9", true, ""}, // letters of the code page
        {"1abc", false, "The first character in a variable cannot be numeric."},
        {"ab-c", false, kPosition + "3 is in error."},
        {".x", false, kPosition + "1 is in error."},
        {"a b", false, kPosition + "2 is in error."},
        {"ab\"", false, kPosition + "3 is in error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_EQ(CActionArgument::IsValidVariableName(c.name, message), c.valid);
        EXPECT_EQ(message, c.message);
    }
}

// Leaves the document on Arguments with Arg as the child position, which is where LoadXML expects
// its element. The checks are EXPECT because the ASSERT macros work only in functions returning
// void. The argument is returned even after a refused load.
CActionArgument LoadArg(const std::string& markup, bool expected = true)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText("<Arguments>" + markup + "</Arguments>"));
    doc.FindElement("Arguments");
    EXPECT_TRUE(doc.FindChildElement("Arg"));
    CActionArgument argument;
    EXPECT_EQ(argument.LoadXML(doc), expected);
    return argument;
}

TEST(ActionArgumentLoad, ReadsEveryFieldInAnyOrder)
{
    // Both Arg and EasyMode contain a Default. The inner one comes first in the text, yet it must
    // end up in the easy default and the outer one in the plain default.
    CActionArgument argument = LoadArg(
        "<Arg><Required>0</Required><EasyMode><Default>'x'</Default><DataType>number</DataType>"
        "<Constraints>1,5</Constraints></EasyMode><Default>0</Default><Type>number</Type>"
        "<Description>How &amp; why</Description><Name>Style</Name></Arg>");
    EXPECT_EQ(argument.m_strName, "Style");
    EXPECT_EQ(argument.m_strDescription, "How & why");
    EXPECT_EQ(argument.m_strType, "number");
    EXPECT_EQ(argument.m_strDefault, "0");
    EXPECT_EQ(argument.m_nRequired, 0);
    EXPECT_EQ(argument.m_strEasyDefault, "'x'");
    EXPECT_EQ(argument.m_strEasyDataType, "number");
    EXPECT_EQ(argument.m_strEasyConstraints, "1,5");
}

TEST(ActionArgumentLoad, MissingFieldsKeepTheirDefaults)
{
    // Required is present here but holds no number, so it becomes 0. Leaving the element out is
    // different: the text report in the catalogue tests shows such an argument as required.
    CActionArgument argument = LoadArg("<Arg><Name>Text</Name><Required>yes</Required></Arg>");
    EXPECT_EQ(argument.m_strType, "string");
    EXPECT_EQ(argument.m_strDefault, "");
    EXPECT_EQ(argument.m_nRequired, 0); // no leading digits
    EXPECT_EQ(argument.m_strEasyDataType, "string");
    EXPECT_EQ(argument.m_strEasyConstraints, "none");
}

TEST(ActionArgumentLoad, EasyModeSettingsAreFoundOnlyInTheirOrder)
{
    // DataType is found behind Constraints, and the search for Constraints then goes on from there
    // and finds nothing, so "none" stays.
    CActionArgument swapped = LoadArg("<Arg><Name>A</Name><EasyMode><Constraints>1,5</Constraints>"
                                      "<DataType>number</DataType></EasyMode></Arg>");
    EXPECT_EQ(swapped.m_strEasyDataType, "number");
    EXPECT_EQ(swapped.m_strEasyConstraints, "none");

    // A missing element does not use up the ones behind it: DataType is absent and keeps its
    // default, yet Constraints is still found after Default.
    CActionArgument gap = LoadArg("<Arg><Name>A</Name><EasyMode><Default>7</Default>"
                                  "<Constraints>1,5</Constraints></EasyMode></Arg>");
    EXPECT_EQ(gap.m_strEasyDefault, "7");
    EXPECT_EQ(gap.m_strEasyDataType, "string");
    EXPECT_EQ(gap.m_strEasyConstraints, "1,5");
}

TEST(ActionArgumentLoad, AnArgumentWithoutNameIsRefused)
{
    LoadArg("<Arg><Type>number</Type></Arg>", false);
    CXmlDocument doc;
    // Here the child position is on an element other than Arg, so there is nothing to read and the
    // load must answer false.
    ASSERT_TRUE(doc.SetDocumentText("<Arguments><Other/></Arguments>"));
    doc.FindElement("Arguments");
    doc.FindChildElement("Other");
    CActionArgument argument;
    EXPECT_FALSE(argument.LoadXML(doc));
}

} // namespace
