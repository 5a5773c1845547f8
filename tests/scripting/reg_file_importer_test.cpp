/*
 * Runs .reg files through the importer and compares the whole Lua script, or the error text, that
 * comes out. Each table case writes its bytes to a file in the test directory and reads them back
 * with a fresh importer. Scripts from good files must also compile, which ties the importer's
 * escaping to the Lua syntax check. The last two tests attach an insert function or a progress
 * receiver before calling Import, and then check what reaches those instead of only the final
 * result.
 */
#include "scripting/lua_syntax_check.h"
#include "scripting/reg_file_importer.h"
#include "scripting_test_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kV4 = "REGEDIT4\r\n\r\n";
const std::string kV5 = "Windows Registry Editor Version 5.00\r\n\r\n";

// Widens text to UTF-16 with the low byte first, so "A" becomes 41 00. The zero high byte is right
// for ASCII input, which is why characters such as the euro sign are spliced in as raw bytes.
std::string Utf16Le(const std::string& ascii)
{
    // Each call starts with the byte order mark FF FE. A piece joined to an earlier one has to
    // drop it with substr(2), or a second mark would land in the middle of the file.
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// Compiles the script without running it, so the Registry table and its functions need not exist
// in the test.
bool LoadsWithLua(const std::string& script)
{
    return CLuaSyntaxCheck::Check(script, "import").m_bOk;
}

class RegFileImporterTest : public ScriptingTestDir {
protected:
    // Makes a new importer for each call, so the output or error of one case cannot leak into the
    // next.
    bool Import(const std::string& bytes)
    {
        m_importer = std::make_unique<CRegFileImporter>();
        return m_importer->Import(Write("file.reg", bytes));
    }
    // Null until the first Import. It keeps the latest importer alive so that a test can read its
    // error and output after the call.
    std::unique_ptr<CRegFileImporter> m_importer;
};

} // namespace

// Data go through two steps: the .reg escapes are undone, then the plain text is escaped for a Lua
// literal. In the multi string case 61,00,62,00,00 is "a", "b" and a closing empty string, which
// gives a|b with no bar at the end. In the UTF-16 file case AC 20 is U+20AC, which is byte 80 in
// Windows-1252, and E9 00 stays E9.
TEST_F(RegFileImporterTest, EachValueTypeBecomesOneCall)
{
    // Files and outputs are std::string, not char pointers, because the UTF-16 case holds zero
    // bytes that would end a C string early.
    const struct {
        const char* what;
        std::string file;
        std::string output;
    } cases[] = {
        {"string with doubled backslashes",
         kV4 + "[HKEY_LOCAL_MACHINE\\Software\\Acme]\r\n"
               "\"Path\"=\"C:\\\\Program Files\\\\Acme\"\r\n",
         "Registry.SetValue(HKEY_LOCAL_MACHINE,\"Software\\\\Acme\",\"Path\","
         "\"C:\\\\Program Files\\\\Acme\",REG_SZ);\r\n"},
        {"quoted name and data unescaped, then escaped for Lua",
         kV4 + "[HKEY_CURRENT_USER\\K]\r\n\"a\\\"b=c\"=\"it's \\\"x\\\"\"\r\n",
         "Registry.SetValue(HKEY_CURRENT_USER,\"K\",\"a\\\"b=c\",\"it\\'s "
         "\\\"x\\\"\",REG_SZ);\r\n"},
        {"default dword", kV4 + "[HKEY_USERS\\K]\r\n@=dword:0000000a\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"\",\"10\",REG_DWORD);\r\n"},
        {"dword is unsigned", kV4 + "[HKEY_USERS\\K]\r\n\"D\"=dword:FFFFFFFF\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"D\",\"4294967295\",REG_DWORD);\r\n"},
        {"binary", kV4 + "[HKEY_USERS\\K]\r\n\"B\"=hex:0a,ff\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"B\",\"0A FF\",REG_BINARY);\r\n"},
        {"other hex types are binary", kV4 + "[HKEY_USERS\\K]\r\n\"Q\"=hex(b):01,02\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"Q\",\"01 02\",REG_BINARY);\r\n"},
        {"expand string, REGEDIT4 bytes", kV4 + "[HKEY_USERS\\K]\r\n\"E\"=hex(2):25,41,25,00\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"E\",\"%A%\",REG_EXPAND_SZ);\r\n"},
        {"expand string, 5.00 UTF-16",
         kV5 + "[HKEY_USERS\\K]\r\n\"E\"=hex(2):25,00,41,00,e9,00,25,00,00,00\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"E\",\"%A\xE9%\",REG_EXPAND_SZ);\r\n"},
        {"multi string joined without terminator bars",
         kV4 + "[HKEY_USERS\\K]\r\n\"M\"=hex(7):61,00,62,00,00\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"M\",\"a|b\",REG_MULTI_SZ);\r\n"},
        {"multi string, 5.00",
         kV5 + "[HKEY_USERS\\K]\r\n\"M\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"M\",\"a|b\",REG_MULTI_SZ);\r\n"},
        {"value continued over lines",
         kV4 + "[HKEY_USERS\\K]\r\n\"B\"=hex:01,02,\\\r\n  03,\\\r\n  04\r\n\"S\"=\"x\"\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"B\",\"01 02 03 04\",REG_BINARY);\r\n"
         "Registry.SetValue(HKEY_USERS,\"K\",\"S\",\"x\",REG_SZ);\r\n"},
        {"section followed by a section gives a key",
         kV4 + "[HKEY_USERS\\A]\r\n\r\n[HKEY_USERS\\B]\r\n\"v\"=\"1\"\r\n",
         "Registry.CreateKey(HKEY_USERS,\"A\");\r\n"
         "Registry.SetValue(HKEY_USERS,\"B\",\"v\",\"1\",REG_SZ);\r\n"},
        {"hive alone, any case", kV4 + "[hkey_current_config]\r\n",
         "Registry.CreateKey(HKEY_CURRENT_CONFIG,\"\");\r\n"},
        {"comments are dropped even with =",
         kV4 + "; made by hand\r\n[HKEY_USERS\\K]\r\n;\"x\"=\"y\"\r\n\"v\"=\"1\"\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"v\",\"1\",REG_SZ);\r\n"},
        {"key deletion", kV4 + "[-HKEY_CURRENT_USER\\Software\\Old]\r\n",
         "Registry.DeleteKey(HKEY_CURRENT_USER,\"Software\\\\Old\");\r\n"},
        {"value deletion is a comment", kV4 + "[HKEY_USERS\\K]\r\n\"gone\"=-\r\n",
         "-- Value not deleted (no action deletes a value): \"K\" \"gone\"\r\n"},
        {"last line without line feed kept", kV4 + "[HKEY_USERS\\K]\r\n\"v\"=\"last\"",
         "Registry.SetValue(HKEY_USERS,\"K\",\"v\",\"last\",REG_SZ);\r\n"},
        {"UTF-16 file converted by character",
         Utf16Le("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_USERS\\K]\r\n\"v\"=\"") +
             std::string("\xAC\x20\xE9\x00", 4) + Utf16Le("\"").substr(2),
         "Registry.SetValue(HKEY_USERS,\"K\",\"v\",\"\x80\xE9\",REG_SZ);\r\n"},
        {"control bytes in data stay inside the literal",
         kV4 + "[HKEY_USERS\\K]\r\n\"v\"=\"a\rb\x01\"\r\n",
         "Registry.SetValue(HKEY_USERS,\"K\",\"v\",\"a\\013b\\001\",REG_SZ);\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ASSERT leaves the whole test at the first import that fails, with the importer's reason
        // in the message; the later cases then do not run.
        ASSERT_TRUE(Import(c.file)) << m_importer->GetError();
        EXPECT_EQ(m_importer->GetOutput(), c.output);
        // Matching text alone would not show that Lua accepts it. Control bytes come out as
        // three-digit decimal escapes such as \013, since Lua reads up to three digits and a
        // shorter escape could swallow a digit that follows it.
        EXPECT_TRUE(LoadsWithLua(m_importer->GetOutput()));
    }
}

// Line numbers in the errors count from 1 over the whole file, header and empty lines included.
// The hive is written into the script without quotes, so a section whose hive is not one of the
// known names has to fail instead of being copied out.
TEST_F(RegFileImporterTest, BadFilesFailWithTheirReason)
{
    // In dword:12345678Z eight good digits come before the stray character, so a parser that
    // stopped quietly at the first bad one would let it through. The bytes 10,04 are U+0410, a
    // Cyrillic letter with no place in Windows-1252.
    const struct {
        const char* what;
        std::string file;
        std::string error;
        std::string output;
    } cases[] = {
        {"bad header", "REGEDIT\r\n[HKEY_USERS\\K]\r\n", "Could not identify .REG file format.",
         ""},
        {"one line", "REGEDIT4", "Not a valid REG file.  Must have at least two lines.", ""},
        {"crafted hive", kV4 + "[HKEY_USERS\\A]\r\n[os.execute(\"x\")--\\K]\r\n\"v\"=\"1\"\r\n",
         "Unknown registry hive \"os.execute(\"x\")--\" on line 4.",
         "Registry.CreateKey(HKEY_USERS,\"A\");\r\n"},
        {"crafted deleted hive", kV4 + "[-X);os.exit(\\K]\r\n",
         "Unknown registry hive \"X);os.exit(\" on line 3.", ""},
        {"bad dword", kV4 + "[HKEY_USERS\\K]\r\n\r\n\"d\"=dword:12345678Z\r\n",
         "Bad dword value on line 5.", ""},
        {"dword too long", kV4 + "[HKEY_USERS\\K]\r\n\"d\"=dword:123456789\r\n",
         "Bad dword value on line 4.", ""},
        {"bad hex byte", kV4 + "[HKEY_USERS\\K]\r\n\"b\"=hex:0g\r\n",
         "Bad hexadecimal data on line 4.", ""},
        {"UTF-16 value outside Windows-1252",
         kV5 + "[HKEY_USERS\\K]\r\n\"v\"=\"ok\"\r\n\"m\"=hex(7):10,04,00,00\r\n",
         "A character that Windows-1252 cannot hold was found on line 5.",
         "Registry.SetValue(HKEY_USERS,\"K\",\"v\",\"ok\",REG_SZ);\r\n"},
        {"UTF-16 file line outside Windows-1252",
         Utf16Le("REGEDIT4\r\n") + std::string("\x10\x04", 2) + Utf16Le("\r\n").substr(2),
         "A character that Windows-1252 cannot hold was found on line 2.", ""},
        {"unquoted string data", kV4 + "[HKEY_USERS\\K]\r\n\"v\"=plain\r\n",
         "A string value does not start with a quotation mark on line 4.", ""},
        {"text after a string", kV4 + "[HKEY_USERS\\K]\r\n\"v\"=\"a\"\"); x()\r\n",
         "Text follows the closing quotation mark of a string on line 4.", ""},
        {"unclosed name", kV4 + "[HKEY_USERS\\K]\r\n\"v=1\r\n",
         "A value name has no closing quotation mark on line 4.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Import(c.file));
        EXPECT_EQ(m_importer->GetError(), c.error);
        EXPECT_EQ(m_importer->GetOutput(), c.output);
    }
    CRegFileImporter importer;
    // This path is never written, so the error comes from the missing file and not from its
    // content.
    EXPECT_FALSE(importer.Import(m_dir / "missing.reg"));
    EXPECT_EQ(importer.GetError(),
              "The specified file does not exist: " + (m_dir / "missing.reg").string());
}

TEST_F(RegFileImporterTest, TheEditorGetsTheHeaderCommentAndEveryLine)
{
    // A file name may hold a line feed: it must stay inside the comment.
    const auto path = Write("evil\nos.exit(1)\r--.reg", kV4 + "[HKEY_USERS\\K]\r\n\"v\"=\"1\"\r\n");
    std::vector<std::string> inserted;
    CRegFileImporter importer;
    // With an insert function set, the text goes to it piece by piece and GetOutput stays empty,
    // as the end of this block checks.
    importer.SetInsertText([&](const std::string& text) { inserted.push_back(text); });
    ASSERT_TRUE(importer.Import(path));
    ASSERT_EQ(inserted.size(), 2u);
    // The two control bytes of the name appear as the visible text \010 and \013, their decimal
    // codes. A raw line feed would end the Lua comment and leave os.exit(1) as code.
    EXPECT_EQ(inserted[0], "\r\n--Imported from REG file: " + (m_dir / "evil").string() +
                               "\\010os.exit(1)\\013--.reg\r\n");
    EXPECT_EQ(inserted[1], "Registry.SetValue(HKEY_USERS,\"K\",\"v\",\"1\",REG_SZ);\r\n");
    EXPECT_TRUE(importer.GetOutput().empty());

    // A file that fails its header inserts nothing.
    inserted.clear();
    // Two lines are enough to pass the minimum length, so it is the unknown header that fails
    // here. The heading comment must therefore wait until the header has been recognised.
    EXPECT_FALSE(importer.Import(Write("bad.reg", "nothing\r\nhere\r\n")));
    EXPECT_TRUE(inserted.empty());
}

namespace {

// Cancels when the second entry's progress is shown.
class CCancellingStatus : public IProgressStatus {
public:
    // Keeps a reference to the flag, so the flag's owner must outlive this object. The test
    // declares the importer first, which means it is destroyed last.
    explicit CCancellingStatus(CancelFlag& flag) : m_flag(flag) {}
    void SetStatusText(const std::string& text) override
    {
        m_texts.push_back(text);
        // The progress text quotes the line as it stands in the file, so the quoted name alone
        // finds the entry without its data.
        if (text.find("Line: \"b\"") != std::string::npos)
            m_flag = 1;
    }
    CancelFlag& m_flag;
    std::vector<std::string> m_texts;
};

} // namespace

// The flag is set while the progress of "b" is being shown, yet the output holds only "a". The
// importer thus has to test the flag between showing an entry and writing it.
TEST_F(RegFileImporterTest, CancelStopsAtTheNextTest)
{
    CRegFileImporter importer;
    CCancellingStatus status(importer.GetCancelFlag());
    importer.SetProgress(&status);
    const auto path =
        Write("c.reg", kV4 + "[HKEY_USERS\\K]\r\n\"a\"=\"1\"\r\n\"b\"=\"2\"\r\n\"c\"=\"3\"\r\n");
    EXPECT_FALSE(importer.Import(path));
    EXPECT_EQ(importer.GetError(), "Operation cancelled by user");
    EXPECT_EQ(importer.GetOutput(), "Registry.SetValue(HKEY_USERS,\"K\",\"a\",\"1\",REG_SZ);\r\n");
    // Loading, locating, "a" and "b" make four texts. ASSERT stops the test before the indexes
    // below could run past the end.
    ASSERT_GE(status.m_texts.size(), 4u);
    EXPECT_EQ(status.m_texts[0], "Loading REG file...");
    EXPECT_EQ(status.m_texts[1], "Locating sections...");
    EXPECT_EQ(status.m_texts[2], "Importing: 50%\r\nSection: [HKEY_USERS\\K]\r\nLine: \"a\"=\"1\"");
}
