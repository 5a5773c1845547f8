// Version tests of the action converter: each test a Lua expression, a version's tests one
// condition.
#include "import_v1/legacy_action_converter.h"

#include "import_v1/identifier.h"
#include "import_v1/version_data.h"

// Returns empty text for a null test, for a type it does not know and for a file version operator
// out of range. ConvertVersionTests leaves such tests out of the condition.
std::string CLegacyActionConverter::ConvertIdentifier(const v1::CIdentifier* identifier) const
{
    if (!identifier)
        return {};
    const v1::CIdentifier& test = *identifier;
    const std::string compareTo = ToLuaValue(test.m_strCompareTo);
    switch (test.m_nType) {
    case v1::CIdentifier::Registry:
        return "(Registry.GetValue(" + RootKeyName(test.m_nRootKey) + "," +
               ToLuaValue(test.m_strSubKey) + "," + ToLuaValue(test.m_strValueName) + ",false) " +
               OperatorText(test.m_nOperator) + " (" + compareTo + "))";
    case v1::CIdentifier::IniFile:
        return "(INIFile.GetValue(" + ToLuaValue(test.m_strFileName) + "," +
               ToLuaValue(test.m_strSection) + "," + ToLuaValue(test.m_strValueName) + ") " +
               OperatorText(test.m_nOperator) + " (" + compareTo + "))";
    case v1::CIdentifier::FileVersion: {
        // The comparison's result against the number that stands for the operator.
        static const char* const kResults[] = {"==0", "==-1", "<=0", "==1", ">=0", "~=0"};
        // The table has entries 0 to 5, so a larger operator must not reach it. Operator 2 picks
        // "<=0" and gives a test of the form (String.CompareFileVersions(...)<=0), true when the
        // file's version is at most the one compared to.
        if (test.m_nOperator > 5)
            return {};
        return "(String.CompareFileVersions((File.GetVersionInfo(" +
               ToLuaValue(test.m_strFileName) + ").FileVersion)," + compareTo + ")" +
               kResults[test.m_nOperator] + ")";
    }
    case v1::CIdentifier::FileCrc:
        return "(File.GetCRC(" + ToLuaValue(test.m_strFileName) + ") " +
               OperatorText(test.m_nOperator) + " (" + compareTo + "))";
    default:
        return {};
    }
}

// Empty text means that there is no version or no variable map; a version without usable tests
// gives "(true)" and so matches.
std::string CLegacyActionConverter::ConvertVersionTests(const v1::CVersionData* version) const
{
    if (!version || !m_pVariableMap)
        return {};
    std::string joined;
    // An Or entry only changes how the next usable test is joined. The entries A, Or, B, C give
    // "(A or B and C)", which Lua reads as A or (B and C). An Or before the first test has no
    // effect, and one followed by an unusable test stays pending for the test after that.
    bool orPending = false;
    for (const auto& identifier : version->m_lstIdentifiers) {
        if (identifier && identifier->m_nType == v1::CIdentifier::Or) {
            orPending = true;
            continue;
        }
        const std::string test = ConvertIdentifier(identifier.get());
        if (test.empty())
            continue;
        if (!joined.empty())
            joined += orPending ? " or " : " and ";
        joined += test;
        orPending = false;
    }
    return joined.empty() ? "(true)" : "(" + joined + ")";
}
