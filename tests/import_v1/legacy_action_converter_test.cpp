/*
 * Pins the exact Lua text that the converter makes from single version-1.0 actions, one type
 * number at a time. A test describes each case as a setter that fills an action's fields; Check
 * builds the action, converts it, compares the result with the expected text and has its syntax
 * checked. Warnings arrive through a sink in the fixture's m_warnings, where tests count them.
 * Every test gets its own fixture and converter, but the Check calls inside one test share them,
 * so warnings add up until they are cleared.
 */
#include "import_v1/action.h"
#include "import_v1/built_in_variable_map.h"
#include "import_v1/identifier.h"
#include "import_v1/legacy_action_converter.h"
#include "import_v1/version_data.h"

#include "lua_syntax.h"
#include "project/client_data.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using ActionSetter = std::function<void(v1::CAction&)>;

// One row of a test table. The name appears only in failure messages, and a null setter leaves the
// action as MakeAction made it.
struct ActionCase {
    const char* name;
    ActionSetter set;
    const char* lua; // "\n" stands for CR LF
};

// Expects text with bare "\n" only: "a\nb" becomes "a\r\nb", but a "\r\n" already there would turn
// into "\r\r\n" and never match.
std::string Crlf(std::string_view text)
{
    std::string result;
    for (char c : text)
        result += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return result;
}

// The result variable is set before the setter runs, so that a setter can replace it, as the
// registry case does with %ProductName%. Calling an empty std::function throws, hence the test for
// a null setter.
v1::CAction MakeAction(uint32_t type, const ActionSetter& set)
{
    v1::CAction action;
    action.m_nType = type;
    action.m_strVariable = "%Result%";
    if (set)
        set(action);
    return action;
}

class ActionConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_map.LoadStandardVariables();
        m_converter.m_pVariableMap = &m_map;
        m_converter.m_pScreenLists = &m_screenLists;
        // The sink holds this, which is fine because the converter is a member and cannot outlive
        // the fixture.
        m_converter.m_warningSink = [this](int32_t number, const std::string& text) {
            m_warnings.emplace_back(number, text);
        };
    }

    void Check(const std::vector<ActionCase>& cases, uint32_t type)
    {
        for (const ActionCase& c : cases) {
            const v1::CAction action = MakeAction(type, c.set);
            const std::string lua = m_converter.ConvertAction(&action);
            EXPECT_EQ(lua, Crlf(c.lua)) << "type " << type << " " << c.name;
            // A match with the expected text does not prove that text to be Lua, so a mistake in
            // the table itself is caught here.
            EXPECT_EQ(LuaSyntaxError(InBlock(type, lua)), "") << lua;
        }
    }

    CBuiltInVariableMap m_map;
    CClientData m_client;
    CServerFileData m_server;
    // Takes m_client and m_server, so it must stay declared after them: members are constructed in
    // the order of their declaration.
    CProjectScreenLists m_screenLists{m_client, m_server, [] {}};
    CLegacyActionConverter m_converter;
    std::vector<std::pair<int32_t, std::string>> m_warnings;
};

} // namespace

TEST_F(ActionConversion, NullAndTypesWithoutCounterpartGiveNothing)
{
    EXPECT_EQ(m_converter.ConvertAction(nullptr), "");
    // Type numbers come from a file and can be anything, so the largest 32-bit value is tried too.
    // Giving nothing differs from types such as 24 or 104, which leave a Lua comment saying that
    // the action is not supported.
    for (uint32_t type : {0u, 15u, 16u, 23u, 25u, 27u, 40u, 99u, 106u, 150u, 199u, 201u, 202u,
                          0xFFFFFFFFu}) {
        const v1::CAction action = MakeAction(type, nullptr);
        EXPECT_EQ(m_converter.ConvertAction(&action), "") << type;
    }
}

TEST_F(ActionConversion, FileAndProgramActions)
{
    // A known variable is taken out of the string and joined with "..", while the rest stays
    // quoted with its backslash doubled. Mode 2 becomes SW_MAXIMIZE and the set flag becomes the
    // closing true.
    Check({{"", [](v1::CAction& a) {
                a.m_strFileName = "%WinDir%\\app.exe";
                a.m_strArguments = "/s";
                a.m_strFolder = "";
                a.m_nMode = 2;
                a.m_bFlag1 = 1;
            },
            "File.Run(_WindowsFolder..\"\\\\app.exe\",\"/s\",\"\",SW_MAXIMIZE,true);"}},
          3);
    // For type 4 m_nMode holds the verb, so the window's show mode comes from m_nRootKey instead:
    // 1 gives SW_MINIMIZE in the cases below.
    const ActionSetter document = [](v1::CAction& a) {
        a.m_strFileName = "a.txt";
        a.m_strFolder = "C:\\";
        a.m_nRootKey = 1;
    };
    // Both values are captured by copy because the setter runs later, inside Check, when the mode
    // parameter no longer exists.
    auto withMode = [document](uint32_t mode) {
        return [document, mode](v1::CAction& a) {
            document(a);
            a.m_nMode = mode;
        };
    };
    Check({{"open", withMode(0), "File.Open(\"a.txt\",\"C:\\\\\",SW_MINIMIZE);"},
           {"print", withMode(1), "File.Print(\"a.txt\");"},
           {"print with mode", withMode(2), "File.Print(\"a.txt\",SW_MINIMIZE);"},
           {"play", withMode(3),
            "--The Play verb is no longer supported\nFile.Open(\"a.txt\",\"C:\\\\\",SW_MINIMIZE);"},
           {"other", withMode(4), ""}},
          4);
    auto close = [](uint32_t valueType, uint32_t mode) {
        return [valueType, mode](v1::CAction& a) {
            a.m_strFileName = "app";
            a.m_nValueType = valueType;
            a.m_nMode = mode;
        };
    };
    const char* processes =
        "tbWindows = Window.EnumerateProcesses(true);\nfor handle, file_path in tbWindows do\n"
        "\tlocal result = String.Find(file_path, \"app\", 1, false);\n\tif (result ~= -1) then\n"
        "\t\tWindow.Close(handle,CLOSEWND_SENDMESSAGE);\n\tend\nend";
    // Value types 0 and 1 share one expected text: the search looks for the name anywhere in the
    // process's path, so a bare file name needs no code of its own. Mode 0 sends a close message
    // and mode 1 terminates.
    Check({{"processes", close(0, 0), processes},
           {"file name only", close(1, 0), processes},
           {"titles", close(2, 1),
            "tbWindows = Window.EnumerateTitles(true);\nfor handle, title in tbWindows do\n"
            "\tlocal result = String.Find(title, \"app\", 1, false);\n\tif (result ~= -1) then\n"
            "\t\tWindow.Close(handle,CLOSEWND_TERMINATE);\n\tend\nend"},
           {"other", close(3, 0), ""}},
          6);
    // Flags 5 and 4 are set and flag 3 is clear, yet only one argument is true, so the flags are
    // not simply copied into the call one by one.
    Check({{"", [](v1::CAction& a) {
                a.m_strSource = "*.tmp";
                a.m_bFlag5 = 1;
                a.m_bFlag4 = 1;
                a.m_bFlag3 = 0;
            },
            "File.Delete(\"*.tmp\",true,false,false,nil);"}},
          8);
    Check({{"", [](v1::CAction& a) {
                a.m_strSource = "a";
                a.m_strTarget = "b";
            },
            "File.Rename(\"a\",\"b\");"}},
          9);
    Check({{"", [](v1::CAction& a) { a.m_strTarget = "C:\\D"; }, "Folder.Create(\"C:\\\\D\");"}},
          10);
    Check({{"", [](v1::CAction& a) { a.m_strTarget = "D"; }, "Folder.Delete(\"D\");"}}, 11);
    Check({{"", [](v1::CAction& a) { a.m_strFileName = "f"; },
            "_Result = TextFile.ReadToString(\"f\");"}},
          36);
    auto write = [](uint32_t mode, const char* value) {
        return [mode, value](v1::CAction& a) {
            a.m_strFileName = "f";
            a.m_strValue = value;
            a.m_nMode = mode;
        };
    };
    // Prepending reads the old text first and then overwrites the file with value and old text
    // joined. A numeric value is written without quotes and needs the space before "..", as Lua
    // would read "5.." as a malformed number.
    Check({{"prepend", write(1, "x"),
            "strText = TextFile.ReadToString(\"f\");\n"
            "TextFile.WriteFromString(\"f\",\"x\"..strText,false);"},
           {"prepend a number", write(1, "5"),
            "strText = TextFile.ReadToString(\"f\");\n"
            "TextFile.WriteFromString(\"f\",5 ..strText,false);"},
           {"append", write(2, "x"), "TextFile.WriteFromString(\"f\",\"x\",true);"},
           {"overwrite", write(0, "x"), "TextFile.WriteFromString(\"f\",\"x\",false);"}},
          37);
}

TEST_F(ActionConversion, RegistryIniAndInformationActions)
{
    // Flag 3 asks only whether the key exists. Without it a value is read, and m_strValue is then
    // the value's name, not its data.
    auto registry = [](uint32_t flag3) {
        return [flag3](v1::CAction& a) {
            a.m_bFlag3 = flag3;
            a.m_nRootKey = 3;
            a.m_strKey = "Software\\X";
            a.m_strDefault = "none";
            a.m_strValue = "Path";
            a.m_strVariable = "%ProductName%";
        };
    };
    // %ProductName% is a session variable, so it is set by a call where %Result% would be a plain
    // assignment. The default is stored first and replaced only if the value read is not empty, so
    // a missing value leaves the default.
    Check({{"key exists", registry(1),
            "SessionVar.Set(\"%ProductName%\",Registry.DoesKeyExist(HKEY_LOCAL_MACHINE,"
            "\"Software\\\\X\"));"},
           {"value", registry(0),
            "SessionVar.Set(\"%ProductName%\",\"none\");\n"
            "strValue = Registry.GetValue(HKEY_LOCAL_MACHINE,\"Software\\\\X\",\"Path\",false);\n"
            "if (strValue ~= \"\") then\n\tSessionVar.Set(\"%ProductName%\",strValue);\nend"}},
          12);
    // Here m_strValue names the INI key, while type 18 below takes the key from m_strKey and uses
    // m_strValue as the data. The default "0" looks like a number and loses its quotes.
    Check({{"", [](v1::CAction& a) {
                a.m_strDefault = "0";
                a.m_strFileName = "a.ini";
                a.m_strSection = "S";
                a.m_strValue = "K";
            },
            "_Result = 0;\nstrValue = INIFile.GetValue(\"a.ini\",\"S\",\"K\");\n"
            "if (strValue ~= \"\") then\n\t_Result = strValue;\nend"}},
          13);
    // Unlike type 12, the value's name is in m_strSource and m_strValue is the data. The value
    // type matters only to mode 2, where 7 becomes REG_MULTI_SZ.
    auto modify = [](uint32_t mode) {
        return [mode](v1::CAction& a) {
            a.m_nMode = mode;
            a.m_nRootKey = 4;
            a.m_strKey = "K";
            a.m_strSource = "Name";
            a.m_strValue = "V";
            a.m_nValueType = 7;
        };
    };
    Check({{"create", modify(0), "Registry.CreateKey(HKEY_USERS,\"K\");"},
           {"delete key", modify(1), "Registry.DeleteKey(HKEY_USERS,\"K\");"},
           {"set", modify(2), "Registry.SetValue(HKEY_USERS,\"K\",\"Name\",\"V\",REG_MULTI_SZ);"},
           {"delete value", modify(3), "Registry.SetValue(HKEY_USERS,\"K\",\"Name\");"},
           {"other", modify(4), ""}},
          17);
    auto ini = [](uint32_t mode) {
        return [mode](v1::CAction& a) {
            a.m_nMode = mode;
            a.m_strFileName = "a.ini";
            a.m_strSection = "S";
            a.m_strKey = "K";
            a.m_strValue = "3.5";
        };
    };
    Check({{"set", ini(0), "INIFile.SetValue(\"a.ini\",\"S\",\"K\",3.5);"},
           {"delete value", ini(1), "INIFile.DeleteValue(\"a.ini\",\"S\",\"K\");"},
           {"delete section", ini(2), "INIFile.DeleteSection(\"a.ini\",\"S\");"},
           {"other", ini(3), ""}},
          18);
    Check({{"", [](v1::CAction& a) {
                a.m_strDefault = "";
                a.m_strFileName = ".txt";
            },
            "_Result = \"\";\nstrViewer = File.GetDefaultViewer(\".txt\");\n"
            "if (strViewer~=\"\") then\n\t_Result = strViewer;\nend"}},
          21);
    auto info = [](uint32_t mode) {
        return [mode](v1::CAction& a) {
            a.m_nMode = mode;
            a.m_strDefault = "-1";
            a.m_strFileName = "f";
        };
    };
    // The default is assigned first, so a failed query leaves it in place. Each query has its own
    // sign of failure: no table for the version, -1 for CRC and size, false for existence. The
    // short name has no query at all and keeps just the default, with its line end.
    Check({{"version", info(0),
            "_Result = -1;\ntbVersion = File.GetVersionInfo(\"f\");\nif (tbVersion) then\n"
            "\t_Result = tbVersion.FileVersion;\nend"},
           {"crc", info(1),
            "_Result = -1;\nnCRC = File.GetCRC(\"f\");\nif (nCRC~=-1) then\n\t_Result = nCRC;\nend"},
           {"size", info(2),
            "_Result = -1;\nnSize = File.GetSize(\"f\");\nif (nSize~=-1) then\n"
            "\t_Result = nSize;\nend"},
           {"exists", info(3),
            "_Result = -1;\nif (File.DoesExist(\"f\")) then\n\t_Result = \"TRUE\";\nend"},
           {"short name", info(4), "_Result = -1;\n"}},
          29);
}

// The client cannot delete a value: the conversion empties it and says so once per project.
TEST_F(ActionConversion, DeletedRegistryValueIsEmptiedWithOneWarning)
{
    const v1::CAction action = MakeAction(17, [](v1::CAction& a) {
        a.m_nMode = 3;
        a.m_nRootKey = 2;
        a.m_strKey = "Software\\Co";
        a.m_strSource = "Path";
    });
    // The same converter runs three times: the Lua must be the same each time, although the
    // warning comes only once.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_converter.ConvertAction(&action),
                  "Registry.SetValue(HKEY_CURRENT_USER,\"Software\\\\Co\",\"Path\");");
    // ASSERT stops the test here, since the next lines read the first element and an empty list
    // has none.
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(m_warnings[0].first, CLegacyActionConverter::kWarningExpression);
    EXPECT_NE(m_warnings[0].second.find("emptied rather than deleted"), std::string::npos);
}

TEST_F(ActionConversion, TextAndValueActions)
{
    auto assign = [](uint32_t flag3, const char* source) {
        return [flag3, source](v1::CAction& a) {
            a.m_bFlag3 = flag3;
            a.m_strSource = source;
        };
    };
    // With flag 3 clear the source is a plain value: "+7" becomes the number 7, but a sign without
    // digits stays a string. With flag 3 set it is an expression, and one that cannot be converted
    // falls back to its own text in quotes, with a warning.
    Check({{"value", assign(0, "+7"), "_Result = 7;"},
           {"lone sign", assign(0, "-"), "_Result = \"-\";"},
           {"expression", assign(1, "2 MOD 3 + %CurrentYear%"),
            "_Result = Math.Mod(2,3) + System.GetDate(DATE_FMT_YEAR) ;"},
           {"bad expression", assign(1, "2 +"), "_Result = \"2 +\";"}},
          14);
    // Exactly one warning also shows that the three good cases above gave none.
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(m_warnings[0].first, CLegacyActionConverter::kWarningExpression);
    EXPECT_NE(m_warnings[0].second.find("2 +"), std::string::npos);

    auto find = [](uint32_t mode) {
        return [mode](v1::CAction& a) {
            a.m_nMode = mode;
            a.m_strSource = "abcabc";
            a.m_strTarget = "b";
            a.m_strExtra1 = "3";
            a.m_bFlag4 = 0;
        };
    };
    // The backward search starts from the last match and, if a start is given, replaces it by
    // walking forward. For "abcabc", "b" and start 3 the matches are at 2 and 5: 2 is within 3 + 1
    // and is kept, 5 is not and ends the loop, so the result is 2. With a start of -1 the last
    // match stands.
    Check({{"forward", find(0), "_Result = String.Find(\"abcabc\",\"b\",3,false);"},
           {"backward", find(1),
            "nPos = String.ReverseFind(\"abcabc\",\"b\",false);\nnStart = 3;\n"
            "if (nStart ~= -1) then\n\tnPos = -1;\n"
            "\tlocal nFound = String.Find(\"abcabc\",\"b\",1,false);\n"
            "\twhile ((nFound ~= -1) and (nFound > nPos) and (nFound <= nStart + 1)) do\n"
            "\t\tnPos = nFound;\n\t\tnFound = String.Find(\"abcabc\",\"b\",nFound + 1,false);\n"
            "\tend\nend\n_Result = nPos;"}},
          30);
    const ActionSetter text = [](v1::CAction& a) {
        a.m_strSource = "s";
        a.m_strExtra1 = "1";
        a.m_strExtra2 = "2";
    };
    Check({{"", text, "_Result = String.Mid(\"s\",1,2);"}}, 31);
    // Left gets m_strExtra1 plus one, written as a sum in the Lua rather than worked out here,
    // while Right passes the number unchanged.
    Check({{"", text, "_Result = String.Left(\"s\",1 + 1);"}}, 32);
    Check({{"", text, "_Result = String.Right(\"s\",1);"}}, 33);
    Check({{"", text, "_Result = String.Length(\"s\");"}}, 34);
    // A random string has no conversion, so only a comment is left and the result variable is not
    // assigned.
    Check({{"number", text, "_Result = Math.Random(1,2);"},
           {"string", [](v1::CAction& a) { a.m_nMode = 1; }, "--Random String not supported"}},
          38);
}

TEST_F(ActionConversion, DialogsAndFlow)
{
    auto submit = [](uint32_t mode, uint32_t auth) {
        return [mode, auth](v1::CAction& a) {
            a.m_nMode = mode;
            a.m_bFlag4 = auth;
            a.m_strServer = "http://x/";
            a.m_strValue = "a=1";
            a.m_strExtra1 = "";
            a.m_strExtra2 = "r";
            a.m_strUserName = "u";
            a.m_strPassword = "p";
        };
    };
    // Flag 4 decides whether the login table is passed. The user name and password are filled in
    // for both cases, so the first one shows that they stay out when the flag is clear.
    Check({{"post", submit(0, 0),
            "HTTP.Submit(\"http://x/\",{\"a=1\"},SUBMITWEB_POST,\"\",\"r\",nil,nil);"},
           {"get with login", submit(1, 1),
            "HTTP.Submit(\"http://x/\",{\"a=1\"},SUBMITWEB_GET,\"\",\"r\","
            "{UserName=\"u\",Password=\"p\"},nil);"}},
          19);
    auto box = [](uint32_t icon) {
        return [icon](v1::CAction& a) {
            a.m_nMode = icon;
            a.m_strDefault = "T";
            a.m_strValue = "M";
            a.m_strExtra1 = "yes";
            a.m_strExtra2 = "no";
        };
    };
    // An icon number without a match, such as 9, gives MB_ICONNONE, so the message itself is still
    // shown.
    Check({{"information", box(2),
            "nReturn = Dialog.Message(\"T\",\"M\",MB_OK,MB_ICONINFORMATION,MB_DEFBUTTON1);"},
           {"question", box(3),
            "nReturn = Dialog.Message(\"T\",\"M\",MB_OK,MB_ICONQUESTION,MB_DEFBUTTON1);"},
           {"stop", box(4),
            "nReturn = Dialog.Message(\"T\",\"M\",MB_OK,MB_ICONSTOP,MB_DEFBUTTON1);"},
           {"other", box(9),
            "nReturn = Dialog.Message(\"T\",\"M\",MB_OK,MB_ICONNONE,MB_DEFBUTTON1);"}},
          20);
    Check({{"", nullptr, "Application.Exit()"}}, 22);
    Check({{"", nullptr, "--Send Email Not Supported"}}, 24);
    Check({{"", nullptr, "--FTP Upload not supported"}}, 26);
    // The same fields as type 20, but the box asks yes or no, and m_strExtra1 or m_strExtra2 goes
    // into the result variable by the answer. Type 20 ignores both texts.
    Check({{"", box(1),
            "nReturn = Dialog.Message(\"T\",\"M\",MB_YESNO,MB_ICONEXCLAMATION,MB_DEFBUTTON1);\n"
            "if (nReturn == IDYES) then\n\t_Result = \"yes\";\nelse\n\t_Result = \"no\";\nend"}},
          28);
    auto condition = [](const char* text) {
        return [text](v1::CAction& a) { a.m_strCondition = text; };
    };
    // A known variable becomes its Lua expression in brackets, which keeps it whole beside the
    // other operators. %x% is not in the table and stays as quoted text.
    Check({{"", condition("%IsWinXP% AND %x% <> 1"),
            "if ((System.GetOSName() ==\"Windows XP\") and \"%x%\" ~= 1 ) then"}},
          100);
    Check({{"", nullptr, "end"}}, 101);
    Check({{"", condition("1 = 1"), "while (1 == 1 ) do"}}, 102);
    Check({{"", nullptr, "end"}}, 103);
    // Drops what the cases above may have recorded, so that the count below belongs to the bad
    // condition alone.
    m_warnings.clear();
    // A condition that cannot be converted becomes false, so the actions under it do not run. The
    // line still opens a block, which the "end" of a later type 101 action needs.
    Check({{"bad", condition("(1"), "if (false) then"}}, 100);
    EXPECT_EQ(m_warnings.size(), 1u);
    auto target = [](const char* text) {
        return [text](v1::CAction& a) { a.m_strTarget = text; };
    };
    // A line break in the target would end the Lua comment and leave the rest as code, so each
    // line gets its own "--". The second bracket after B belongs to the Goto text.
    Check({{"", target("Start"), "--The goto action not supported\n--Goto(Start)"},
           {"line break", target("A\r\nB)"), "--The goto action not supported\n--Goto(A\n--B))"}},
          104);
    Check({{"", target("Start"), "--The label action not supported\n--Label(Start)"}}, 105);
    auto comment = [](const char* text) {
        return [text](v1::CAction& a) { a.m_strValue = text; };
    };
    // The space before "[[x" is added by the conversion, because "--[[" would open a block comment
    // and swallow the lines after it. The space in "-- note" is the text's own, as "--a" shows.
    Check({{"", comment(" note"), "-- note"},
           {"two lines", comment("a\r\nb = 1"), "--a\n--b = 1"},
           {"long bracket", comment("[[x"), "-- [[x"}},
          200);
}
