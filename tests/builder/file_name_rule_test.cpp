// The file-name rule of the client file name and the server files prefix, and the names of new
// and renamed build constants.
#include "builder/build_constant_names.h"
#include "builder/file_name_rule.h"
#include "project/rv_build_data.h"

#include <gtest/gtest.h>

namespace {

// Blank and empty names pass, and so does "...": of the names made of dots, "." and ".." are
// refused. Bytes above 0x7F, as in "Café", pass while 0x7F itself does not.
TEST(FileNameRule, RefusesForbiddenCharactersControlCharactersAndDotNames)
{
    // The string with the zero byte needs its length of 3; built from the bare literal it would
    // end at the zero and be the acceptable "a".
    struct SCase {
        std::string name;
        bool acceptable;
    } cases[] = {
        {"RavolinClient.exe", true}, {"", true},        {"   ", true},      {"a.b.c", true},
        {"...", true},              {"Café", true},     {".", false},       {"..", false},
        {"../x", false},            {"a\\b", false},    {"a:b", false},     {"a*", false},
        {"a?", false},              {"\"a\"", false},   {"<a>", false},     {"a|b", false},
        {"a\tb", false},            {"a\nb", false},    {std::string("a\0b", 3), false},
        {"a\x7f", false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CFileNameRule::IsAcceptable(c.name), c.acceptable) << '"' << c.name << '"';
}

TEST(FileNameRule, TheRefusalNamesTheBox)
{
    // The label's "&" and its closing colon must not turn up in the message.
    const std::string message = CFileNameRule::RefusalMessage("&Server files prefix:");
    EXPECT_EQ(message.rfind("The Server files prefix becomes a file name", 0), 0u) << message;
}

TEST(BuildConstantNames, ProposalsCountOnFromTheBaseName)
{
    CRVBuildData data;
    // Emptied first, so that the proposals depend on nothing but the names added here.
    data.m_aVars.clear();
    EXPECT_EQ(CBuildConstantNames::Propose(data), "CUSTOM_CONSTANT");
    data.m_aVars.push_back(std::make_unique<CBCVar>("CUSTOM_CONSTANT", "Value"));
    data.m_aVars.push_back(std::make_unique<CBCVar>("CUSTOM_CONSTANT_1", "Value"));
    // The base name and "_1" are taken, so the count stops at "_2", the first free number.
    EXPECT_EQ(CBuildConstantNames::Propose(data), "CUSTOM_CONSTANT_2");
    data.m_aVars.push_back(std::make_unique<CBCVar>("custom_constant_2", "Value"));
    EXPECT_EQ(CBuildConstantNames::Propose(data), "CUSTOM_CONSTANT_2"); // compared exactly
}

TEST(BuildConstantNames, AddAndRenameChecks)
{
    using ECheck = CBuildConstantNames::ECheck;
    CRVBuildData data;
    data.m_aVars.clear();
    data.m_aVars.push_back(std::make_unique<CBCVar>("ONE", "1"));
    data.m_aVars.push_back(std::make_unique<CBCVar>("TWO", "2"));
    EXPECT_EQ(CBuildConstantNames::CheckAdd(data, "ONE"), ECheck::Taken);
    EXPECT_EQ(CBuildConstantNames::CheckAdd(data, "one"), ECheck::Ok);
    // Keeping the own name is no clash, although CheckAdd calls the same name taken.
    EXPECT_EQ(CBuildConstantNames::CheckRename(data, "ONE", "ONE"), ECheck::Ok);
    // "two" differs from "TWO" in case alone, which is enough to be free.
    EXPECT_EQ(CBuildConstantNames::CheckRename(data, "ONE", "two"), ECheck::Ok);
    EXPECT_EQ(CBuildConstantNames::CheckRename(data, "ONE", "TWO"), ECheck::Taken);
    EXPECT_EQ(CBuildConstantNames::CheckRename(data, "ONE", ""), ECheck::Empty);
}

} // namespace
