/*
 * Turns version-1.0 actions into Lua script text, one action at a time. ConvertAction picks a
 * family by type number, and the family's method fills a script template with the action's fields,
 * which pass through helpers that return finished Lua expressions. Transfers mostly become global
 * assignments followed by a Screen.Show call, and their methods also add the screens that the
 * script names. Actions that set a variable go through Set, so the variable map decides how the
 * assignment is written. What has no counterpart becomes a Lua comment or empty text, and doubtful
 * conversions are reported through the warning sink.
 */
#include "import_v1/legacy_action_converter.h"

#include "import_v1/action.h"
#include "import_v1/lua_comment.h"
#include "import_v1/lua_expression_converter.h"
#include "import_v1/lua_number.h"

#include <initializer_list>

namespace {

// The format with each "%s" taking the next argument and "%%" standing for "%".
std::string Fill(std::string_view format, std::initializer_list<std::string> args)
{
    std::string result;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // Arguments are copied in without being scanned again, so a '%' inside a value stays as it
        // is. A missing argument gives empty text, a surplus one is ignored, and a '%' before any
        // other character is copied. For example "%s == %%A%%" with "x" gives "x == %A%".
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 's') {
                result += next != args.end() ? *next++ : std::string();
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                result += '%';
                ++i;
                continue;
            }
        }
        result += format[i];
    }
    return result;
}

std::string B(uint32_t flag)
{
    // Any nonzero flag counts as 1, so records holding other values than 0 and 1 convert alike.
    return CLegacyActionConverter::BoolText(flag ? 1 : 0, true);
}

std::string NotB(uint32_t flag)
{
    // For options whose sense is reversed in the script, such as g_AbortOnFail, which is on when
    // the record's flag is off.
    return CLegacyActionConverter::BoolText(flag ? 0 : 1, true);
}

// A number right before ".." would be read as a malformed number ("5..x"); a blank parts them.
std::string ConcatOperand(const std::string& lua)
{
    return LuaNumberText(lua) ? lua + " " : lua;
}

std::string TrimRight(std::string text, char c)
{
    while (!text.empty() && text.back() == c)
        text.pop_back();
    return text;
}

std::string TrimBoth(std::string text, char c)
{
    // The right end goes first; a text made up of c alone is then already empty, the search finds
    // nothing and the result is empty. "/pub/files/" with '/' gives "pub/files".
    text = TrimRight(std::move(text), c);
    size_t first = text.find_first_not_of(c);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string FirstParagraph(const std::string& text)
{
    // Without a blank line find gives npos and the whole text is kept.
    return text.substr(0, text.find("\n\n"));
}

// Ends without a line break because each line from Assignments starts with one.
constexpr const char* kTransferHeader =
    "------------------------------------------\r\n"
    "-- Setting global variables\r\n"
    "------------------------------------------ ";
// A Lua comment, so the script around it still runs when the action is left out.
constexpr const char* kNoZip = "--Warning: Zip plugin not available for conversion";
// Takes the screen group, the screen and the failure screen. Any result but SR_SUCCESS leads to
// the failure screen.
constexpr const char* kShowOrFail =
    "if (Screen.Show(\"%s\",\"%s\")~= SR_SUCCESS) then\r\n\tScreen.Show(\"%s\");\r\nend";
// Takes the same three arguments, but only SR_FAIL leads to the failure screen; any other result
// lets the script go on.
constexpr const char* kShowUnlessFailed =
    "if (Screen.Show(\"%s\",\"%s\")== SR_FAIL) then\r\n\tScreen.Show(\"%s\");\r\nend";

// One "name = value;" line per global.
std::string Assignments(std::initializer_list<std::pair<const char*, std::string>> globals)
{
    // Values are pasted in as Lua source. Text must therefore arrive already quoted, while
    // constants such as MODE_BINARY and tables go in bare.
    std::string text;
    for (const auto& [name, value] : globals)
        text += std::string("\r\n") + name + " = " + value + ";";
    return text;
}

} // namespace

void CLegacyActionConverter::Warn(int32_t number, const std::string& text) const
{
    // Without a sink the warning is dropped and the conversion goes on.
    if (m_warningSink)
        m_warningSink(number, text);
}

void CLegacyActionConverter::WarnValueEmptiedOnce() const
{
    if (m_bValueEmptiedWarned)
        return;
    // Set before the warning goes out and not reset here, so a record with many such actions gives
    // one message. It is set even when no sink is there to take the message.
    m_bValueEmptiedWarned = true;
    Warn(kWarningExpression, "A registry action that deletes a value was imported as "
                             "Registry.SetValue: the value is emptied rather than deleted.");
}

std::string CLegacyActionConverter::Set(const v1::CAction& action, const std::string& luaValue) const
{
    // The map is optional; without one a temporary built-in map writes the statement.
    if (m_pVariableMap)
        return m_pVariableMap->GetSetStatement(action.m_strVariable, luaValue);
    return CBuiltInVariableMap().GetSetStatement(action.m_strVariable, luaValue);
}

std::string CLegacyActionConverter::Condition(CLuaExpressionConverter& expressions,
                                              const std::string& text) const
{
    // The failure state is asked for after the conversion because it belongs to the converter
    // object. Callers pass a fresh converter for each action, so an earlier failure cannot show up
    // here. A false condition still leaves a complete "if" or "while" line, so the "end" from the
    // closing action keeps its partner.
    std::string lua = expressions.ConvertCondition(text, m_pVariableMap);
    if (expressions.HasFailed()) {
        Warn(kWarningExpression, "The condition \"" + text + "\" could not be converted (" +
                                     FirstParagraph(expressions.GetError()) +
                                     "); it was replaced by false.");
    }
    return lua;
}

std::string CLegacyActionConverter::AssignedExpression(CLuaExpressionConverter& expressions,
                                                       const std::string& text) const
{
    // Works like Condition, but a failed expression still gives something to assign: its own text.
    std::string lua = expressions.ConvertValue(text, m_pVariableMap);
    if (expressions.HasFailed()) {
        Warn(kWarningExpression, "The expression \"" + text + "\" could not be converted (" +
                                     FirstParagraph(expressions.GetError()) +
                                     "); its text is assigned instead.");
    }
    return lua;
}

std::string CLegacyActionConverter::ConvertAction(const v1::CAction* action)
{
    if (!action)
        return {};
    // The type numbers listed here and the switches inside the family methods belong together. In
    // the families called from the listed cases, the default label handles real types (37 in
    // ConvertFile, 29 in ConvertRegistryAndIni), so a number added here without a case of its own
    // there would be converted as that type. Numbers not listed go to ConvertFlow, which gives
    // empty text for those it does not know.
    switch (action->m_nType) {
    case 1: case 2: case 5: case 7: case 35: case 39:
        return ConvertTransfer(*action);
    case 3: case 4: case 6: case 8: case 9: case 10: case 11: case 36: case 37:
        return ConvertFile(*action);
    case 12: case 13: case 17: case 18: case 21: case 29:
        return ConvertRegistryAndIni(*action);
    case 14: case 30: case 31: case 32: case 33: case 34: case 38:
        return ConvertText(*action);
    case 19: case 20: case 22: case 24: case 26: case 28:
        return ConvertDialog(*action);
    default:
        return ConvertFlow(*action);
    }
}

std::string CLegacyActionConverter::ConvertTransfer(const v1::CAction& action)
{
    switch (action.m_nType) {
    case 1: return FtpDownload(action);
    case 2: return HttpDownload(action);
    case 5: return Unzip(action);
    case 39: return ZipFiles(action);
    // Types 7 (copy) and 35 (move) share one method.
    default: return CopyOrMove(action);
    }
}

std::string CLegacyActionConverter::FtpDownload(const v1::CAction& action)
{
    // Slashes at the joints are trimmed so that one stands between the parts: "ftp.example.com/",
    // "/pub/" and "a.zip" give "ftp.example.com/pub/a.zip". The parts are joined before Value is
    // called, so the script gets one expression for the whole path.
    const std::string source = TrimRight(action.m_strServer, '/') + "/" +
                               TrimBoth(action.m_strFolder, '/') + "/" + action.m_strFileName;
    // Trimmed for the same reason: "C:\Temp\" and "C:\Temp" both lead to "C:\Temp\a.zip".
    const std::string destination =
        TrimRight(action.m_strLocalFolder, '\\') + "\\" + action.m_strFileName;
    std::string text = kTransferHeader +
                       Assignments({{"g_Source", Value(source)},
                                    {"g_Destination", Value(destination)},
                                    {"g_Username", Value(action.m_strUserName)},
                                    {"g_Password", Value(action.m_strPassword)},
                                    {"g_TransferType", action.m_nTransferType ? "MODE_BINARY" : "MODE_TEXT"},
                                    {"g_Timeout", Value(action.m_strTimeout)},
                                    {"g_Port", Value(action.m_strPort)},
                                    {"g_PassiveMode", B(action.m_bFlag4)}}) +
                       "\r\n" + Fill(kShowOrFail, {"FTP Screens", "Download File (FTP)",
                                                   "Update Actions Failed"});
    // The script above shows these screens by name, so they have to go along with it.
    AddFtpDownloadScreens();
    return text;
}

std::string CLegacyActionConverter::HttpDownload(const v1::CAction& action)
{
    // Used both as the source and inside the script that derives a file name from it.
    const std::string server = Value(action.m_strServer);
    std::string text =
        kTransferHeader +
        Assignments({{"g_Source", server},
                     {"g_Port", Value(action.m_strPort)},
                     {"g_Timeout", Value(action.m_strTimeout)},
                     {"g_UseBasicAuth", B(action.m_bFlag4)},
                     {"g_Username", Value(action.m_strUserName)},
                     {"g_Password", Value(action.m_strPassword)},
                     {"g_TransferType", "MODE_BINARY"},
                     {"g_Destination", Value("%NextDownloadWebFilename%")}}) +
        "\r\n" +
        Fill("if ((%s == \"%%NextDownloadWebFilename%%\") or (%s == \"\")) then\r\n"
             "\tnPos = String.ReverseFind(%s,\"/\");\r\n"
             "\tif (nPos ~= -1) then\r\n"
             "\t\t%s = String.Right(%s,String.Length(%s)-(nPos));\r\n"
             "\tend\r\n"
             "end\r\n"
             "%s = (%s..\"\\\\\"..%s)\r\n",
             {"g_Destination", "g_Destination", server, "g_Destination", server, server,
              "g_Destination", ConcatOperand(Value(action.m_strLocalFolder)), "g_Destination"}) +
        Fill(kShowOrFail, {"HTTP Screens", "Download File (HTTP)", "Update Actions Failed"});
    AddHttpDownloadScreens();
    return text;
}

std::string CLegacyActionConverter::Unzip(const v1::CAction& action)
{
    // Asked before anything is built, so that without the plugin neither the script nor its
    // screens are added.
    if (!UseZipPlugin(true))
        return kNoZip;
    std::string text = kTransferHeader +
                       Assignments({{"g_Source", Value(action.m_strFileName)},
                                    {"g_TableFiles", "{\"*.*\"}"},
                                    {"g_Destination", Value(action.m_strLocalFolder)},
                                    {"g_Recurse", "true"},
                                    {"g_UseInternalFolders", B(action.m_bFlag2)},
                                    {"g_Password", "\"\""},
                                    {"g_Overwrite", "ZIP_OVERWRITE_NEWER"}}) +
                       "\r\n" +
                       Fill(kShowUnlessFailed, {"Unzip Screens", "Extract from Zip", "Update Failed"});
    AddUnzipScreens();
    return text;
}

std::string CLegacyActionConverter::CopyOrMove(const v1::CAction& action)
{
    // The type alone decides between copying and moving. The assignments are the same for both;
    // only the screen names and the added screens differ, and these two choices must agree, since
    // the script shows the screens by name.
    const bool copy = action.m_nType == 7;
    std::string text = kTransferHeader +
                       Assignments({{"g_Source", Value(action.m_strSource)},
                                    {"g_Destination", Value(action.m_strTarget)},
                                    {"g_Recurse", B(action.m_bFlag5)},
                                    {"g_Overwrite", B(action.m_bFlag4)},
                                    {"g_AbortOnFail", NotB(action.m_bFlag1)},
                                    {"g_IncludeHiddenFiles", B(action.m_bFlag3)}}) +
                       "\r\n" +
                       Fill(kShowUnlessFailed, {copy ? "File Copy Screens" : "File Move Screens",
                                                copy ? "Copy File" : "Move File", "Update Failed"});
    if (copy)
        AddCopyFileScreens();
    else
        AddMoveFileScreens();
    return text;
}

std::string CLegacyActionConverter::ZipFiles(const v1::CAction& action)
{
    if (!UseZipPlugin(true))
        return kNoZip;
    // A direct call that needs no screens, unlike Unzip. The expanded list items go between braces
    // and so form a Lua table.
    return Fill("Zip.Add(%s,{%s},%s,%s,%s,%s,%s);",
                {Value(action.m_strFileName), ExpandedListItems(action.m_strValue),
                 B(action.m_bFlag2), "\"\"", "5", "nil", "true"});
}

std::string CLegacyActionConverter::ConvertFile(const v1::CAction& action) const
{
    switch (action.m_nType) {
    case 3:
        return Fill("File.Run(%s,%s,%s,%s,%s);",
                    {Value(action.m_strFileName), Value(action.m_strArguments),
                     Value(action.m_strFolder), ShowModeName(action.m_nMode), B(action.m_bFlag1)});
    case 4:
        return OpenDocument(action);
    case 6:
        return CloseProgram(action);
    case 8:
        // The third argument is the reverse of m_bFlag4, while the flags beside it are passed as
        // they are.
        return Fill("File.Delete(%s,%s,%s,%s,%s);",
                    {Value(action.m_strSource), B(action.m_bFlag5), NotB(action.m_bFlag4),
                     B(action.m_bFlag3), "nil"});
    case 9:
        return Fill("File.Rename(%s,%s);", {Value(action.m_strSource), Value(action.m_strTarget)});
    case 10:
        return Fill("Folder.Create(%s);", {Value(action.m_strTarget)});
    case 11:
        return Fill("Folder.Delete(%s);", {Value(action.m_strTarget)});
    case 36:
        return Set(action, Fill("TextFile.ReadToString(%s)", {Value(action.m_strFileName)}));
    default: // 37
        // Mode 1 puts the new text in front of the old. The file has to be read into strText
        // first, because the write that follows replaces its content with the new text and strText
        // together. The new text goes through ConcatOperand since it can be a plain number: 5
        // becomes "5 ..strText".
        if (action.m_nMode == 1) {
            return Fill("strText = TextFile.ReadToString(%s);\r\n"
                        "TextFile.WriteFromString(%s,%s..strText,%s);",
                        {Value(action.m_strFileName), Value(action.m_strFileName),
                         ConcatOperand(Value(action.m_strValue)), "false"});
        }
        // Mode 2 appends (true); the remaining modes write with false and replace the content.
        return Fill("TextFile.WriteFromString(%s,%s,%s);",
                    {Value(action.m_strFileName), Value(action.m_strValue),
                     action.m_nMode == 2 ? "true" : "false"});
    }
}

std::string CLegacyActionConverter::OpenDocument(const v1::CAction& action) const
{
    // Built ahead of the switch because modes 0 and 3 both use it. For this action m_nRootKey
    // holds the window's show mode, since m_nMode already selects the verb.
    const std::string open = Fill("File.Open(%s,%s,%s);",
                                  {Value(action.m_strFileName), Value(action.m_strFolder),
                                   ShowModeName(action.m_nRootKey)});
    switch (action.m_nMode) {
    case 0: return open;
    case 1: return Fill("File.Print(%s);", {Value(action.m_strFileName)});
    case 2:
        return Fill("File.Print(%s,%s);",
                    {Value(action.m_strFileName), ShowModeName(action.m_nRootKey)});
    // The document is still opened, with a comment above the call that tells what was lost.
    case 3: return "--The Play verb is no longer supported\r\n" + open;
    default: return {};
    }
}

std::string CLegacyActionConverter::CloseProgram(const v1::CAction& action) const
{
    // Value 1 (the file name alone) uses the processes form too: it finds the name anywhere in
    // each running program's path.
    const char* processes =
        "tbWindows = Window.EnumerateProcesses(true);\r\n"
        "for handle, file_path in tbWindows do\r\n"
        "\tlocal result = String.Find(file_path, %s, 1, false);\r\n"
        "\tif (result ~= -1) then\r\n"
        "\t\tWindow.Close(handle,%s);\r\n"
        "\tend\r\n"
        "end";
    const char* titles =
        "tbWindows = Window.EnumerateTitles(true);\r\n"
        "for handle, title in tbWindows do\r\n"
        "\tlocal result = String.Find(title, %s, 1, false);\r\n"
        "\tif (result ~= -1) then\r\n"
        "\t\tWindow.Close(handle,%s);\r\n"
        "\tend\r\n"
        "end";
    // Both scripts take the same two arguments in this order: the text to look for, then the way
    // of closing. The texts live as long as args, because the list is initialized straight from
    // the braces.
    const std::initializer_list<std::string> args = {Value(action.m_strFileName),
                                                     CloseModeName(action.m_nMode)};
    switch (action.m_nValueType) {
    case 0: case 1: return Fill(processes, args);
    case 2: return Fill(titles, args);
    default: return {};
    }
}

std::string CLegacyActionConverter::ConvertRegistryAndIni(const v1::CAction& action) const
{
    const std::string root = RootKeyName(action.m_nRootKey);
    switch (action.m_nType) {
    case 12:
        // With this flag the variable receives whether the key exists, and the default value plays
        // no part. Otherwise the default is assigned first and replaced only when the value read
        // is not empty, so a missing value leaves the default in place.
        if (action.m_bFlag3) {
            return Set(action,
                       Fill("Registry.DoesKeyExist(%s,%s)", {root, Value(action.m_strKey)}));
        }
        // The name of the registry value is in m_strValue here, whereas type 17 keeps it in
        // m_strSource and uses m_strValue for the data.
        return Fill("%s\r\nstrValue = Registry.GetValue(%s,%s,%s,%s);\r\n"
                    "if (strValue ~= \"\") then\r\n\t%s\r\nend",
                    {Set(action, Value(action.m_strDefault)), root, Value(action.m_strKey),
                     Value(action.m_strValue), "false", Set(action, "strValue")});
    case 13:
        // Follows the same default-first pattern as the registry read. The entry's name is in
        // m_strValue here but in m_strKey for type 18.
        return Fill("%s\r\nstrValue = INIFile.GetValue(%s,%s,%s);\r\n"
                    "if (strValue ~= \"\") then\r\n\t%s\r\nend",
                    {Set(action, Value(action.m_strDefault)), Value(action.m_strFileName),
                     Value(action.m_strSection), Value(action.m_strValue),
                     Set(action, "strValue")});
    case 17:
        switch (action.m_nMode) {
        case 0: return Fill("Registry.CreateKey(%s,%s);", {root, Value(action.m_strKey)});
        case 1: return Fill("Registry.DeleteKey(%s,%s);", {root, Value(action.m_strKey)});
        case 2:
            // m_strSource is the value's name and m_strValue its data.
            return Fill("Registry.SetValue(%s,%s,%s,%s,%s);",
                        {root, Value(action.m_strKey), Value(action.m_strSource),
                         Value(action.m_strValue), ValueTypeName(action.m_nValueType)});
        case 3:
            // The client has no call that deletes a value: the value is emptied instead.
            WarnValueEmptiedOnce();
            return Fill("Registry.SetValue(%s,%s,%s);",
                        {root, Value(action.m_strKey), Value(action.m_strSource)});
        default: return {};
        }
    case 18:
        switch (action.m_nMode) {
        case 0:
            return Fill("INIFile.SetValue(%s,%s,%s,%s);",
                        {Value(action.m_strFileName), Value(action.m_strSection),
                         Value(action.m_strKey), Value(action.m_strValue)});
        case 1:
            return Fill("INIFile.DeleteValue(%s,%s,%s);",
                        {Value(action.m_strFileName), Value(action.m_strSection),
                         Value(action.m_strKey)});
        case 2:
            return Fill("INIFile.DeleteSection(%s,%s);",
                        {Value(action.m_strFileName), Value(action.m_strSection)});
        default: return {};
        }
    case 21:
        // The default comes first again, and an empty viewer path leaves it standing.
        return Fill("%s\r\nstrViewer = File.GetDefaultViewer(%s);\r\n"
                    "if (strViewer~=\"\") then\r\n\t%s\r\nend",
                    {Set(action, Value(action.m_strDefault)), Value(action.m_strFileName),
                     Set(action, "strViewer")});
    default: // 29
        return ReadFileInformation(action);
    }
}

std::string CLegacyActionConverter::ReadFileInformation(const v1::CAction& action) const
{
    const std::string file = Value(action.m_strFileName);
    // The default is assigned before the query, and each mode below overwrites it only on success.
    // The sign of failure differs: no table for the version, -1 for checksum and size, false for
    // existence. An unknown mode leaves just the default.
    std::string text = Set(action, Value(action.m_strDefault)) + "\r\n";
    switch (action.m_nMode) {
    case 0:
        return text + Fill("tbVersion = File.GetVersionInfo(%s);\r\nif (tbVersion) then\r\n"
                           "\t%s\r\nend",
                           {file, Set(action, "tbVersion.FileVersion")});
    case 1:
        return text + Fill("nCRC = File.GetCRC(%s);\r\nif (nCRC~=-1) then\r\n\t%s\r\nend",
                           {file, Set(action, "nCRC")});
    case 2:
        return text + Fill("nSize = File.GetSize(%s);\r\nif (nSize~=-1) then\r\n\t%s\r\nend",
                           {file, Set(action, "nSize")});
    case 3:
        // The variable receives the text "TRUE" rather than a Lua boolean; a missing file keeps
        // the default.
        return text + Fill("if (File.DoesExist(%s)) then\r\n\t%s\r\nend",
                           {file, Set(action, "\"TRUE\"")});
    default:
        return text;
    }
}

std::string CLegacyActionConverter::ConvertText(const v1::CAction& action) const
{
    switch (action.m_nType) {
    case 14: {
        // The flag tells an expression to be evaluated from plain text; without it the source is
        // assigned as a value and no expression warning can arise.
        if (!action.m_bFlag3)
            return Set(action, Value(action.m_strSource));
        CLuaExpressionConverter expressions;
        return Set(action, AssignedExpression(expressions, action.m_strSource));
    }
    case 30:
        return FindString(action);
    case 31:
        return Set(action, Fill("String.Mid(%s,%s,%s)",
                                {Value(action.m_strSource), Value(action.m_strExtra1),
                                 Value(action.m_strExtra2)}));
    case 32:
        // One is added to the stored number: 4 takes five characters from the left. Type 33 passes
        // its number unchanged, so 4 takes four from the right.
        return Set(action, Fill("String.Left(%s,%s + 1)",
                                {Value(action.m_strSource), Value(action.m_strExtra1)}));
    case 33:
        return Set(action, Fill("String.Right(%s,%s)",
                                {Value(action.m_strSource), Value(action.m_strExtra1)}));
    case 34:
        return Set(action, Fill("String.Length(%s)", {Value(action.m_strSource)}));
    default: // 38
        // Any mode but 0 leaves only the comment, and the variable keeps its earlier value.
        if (action.m_nMode != 0)
            return "--Random String not supported";
        return Set(action, Fill("Math.Random(%s,%s)",
                                {Value(action.m_strExtra1), Value(action.m_strExtra2)}));
    }
}

// The backward search starts with ReverseFind, and that result stands when the start is -1.
// Otherwise nStart counts from 0 while found positions count from 1, hence the nStart + 1 in the
// loop. For "abc" in "abcabc" with start 2, position 1 passes (1 <= 3) and position 4 does not (4
// <= 3), so nPos is 1; with start 3, position 4 passes too and nPos becomes 4. If nothing begins
// early enough, nPos stays -1.
std::string CLegacyActionConverter::FindString(const v1::CAction& action) const
{
    const std::string source = Value(action.m_strSource);
    const std::string target = Value(action.m_strTarget);
    const std::string matchCase = B(action.m_bFlag4);
    if (action.m_nMode == 0) {
        return Set(action, Fill("String.Find(%s,%s,%s,%s)",
                                {source, target, Value(action.m_strExtra1), matchCase}));
    }
    // Backward from a start position: the last occurrence that begins at or before it (-1: no
    // limit). Each round finds a later occurrence than the one before, so the loop ends.
    return Fill("nPos = String.ReverseFind(%s,%s,%s);\r\n"
                "nStart = %s;\r\n"
                "if (nStart ~= -1) then\r\n"
                "\tnPos = -1;\r\n"
                "\tlocal nFound = String.Find(%s,%s,1,%s);\r\n"
                "\twhile ((nFound ~= -1) and (nFound > nPos) and (nFound <= nStart + 1)) do\r\n"
                "\t\tnPos = nFound;\r\n"
                "\t\tnFound = String.Find(%s,%s,nFound + 1,%s);\r\n"
                "\tend\r\n"
                "end\r\n"
                "%s",
                {source, target, matchCase, Value(action.m_strExtra1), source, target, matchCase,
                 source, target, matchCase, Set(action, "nPos")});
}

std::string CLegacyActionConverter::ConvertDialog(const v1::CAction& action) const
{
    switch (action.m_nType) {
    case 19: {
        // Name and password go into the call as a Lua table; without the flag the argument is nil.
        const std::string authentication =
            action.m_bFlag4 ? Fill("{UserName=%s,Password=%s}", {Value(action.m_strUserName),
                                                                 Value(action.m_strPassword)})
                            : "nil";
        // The stored value becomes the inside of a Lua table, so the braces are added here.
        return Fill("HTTP.Submit(%s,%s,%s,%s,%s,%s,%s);",
                    {Value(action.m_strServer), "{" + Value(action.m_strValue) + "}",
                     SubmitMethodName(action.m_nMode), Value(action.m_strExtra1),
                     Value(action.m_strExtra2), authentication, "nil"});
    }
    case 20:
        return Fill("nReturn = Dialog.Message(%s,%s,%s,%s,%s);",
                    {Value(action.m_strDefault), Value(action.m_strValue), "MB_OK",
                     IconName(action.m_nMode), "MB_DEFBUTTON1"});
    case 22:
        return "Application.Exit()";
    case 24:
        return "--Send Email Not Supported";
    case 26:
        return "--FTP Upload not supported";
    default: // 28
        // Both answers assign the same variable: m_strExtra1 for yes, m_strExtra2 for anything
        // else.
        return Fill("nReturn = Dialog.Message(%s,%s,%s,%s,%s);\r\n"
                    "if (nReturn == IDYES) then\r\n\t%s\r\nelse\r\n\t%s\r\nend",
                    {Value(action.m_strDefault), Value(action.m_strValue), "MB_YESNO",
                     IconName(action.m_nMode), "MB_DEFBUTTON1",
                     Set(action, Value(action.m_strExtra1)), Set(action, Value(action.m_strExtra2))});
    }
}

std::string CLegacyActionConverter::ConvertFlow(const v1::CAction& action) const
{
    // Made new for each action, so a failed condition does not mark the next one as failed.
    CLuaExpressionConverter expressions;
    switch (action.m_nType) {
    case 100:
        // Only the opening line is written here. The block is closed by the "end" that a later
        // action of type 101 or 103 gives, so the caller has to keep the actions in their order.
        return Fill("if (%s) then", {Condition(expressions, action.m_strCondition)});
    case 101: case 103:
        return "end";
    case 102:
        return Fill("while (%s) do", {Condition(expressions, action.m_strCondition)});
    case 104:
        // The target comes from the record and may hold line breaks. A plain "--" in front would
        // cover only its first line, so it goes through MakeLuaComment.
        return "--The goto action not supported\r\n" + MakeLuaComment("Goto(" + action.m_strTarget + ")");
    case 105:
        return "--The label action not supported\r\n" + MakeLuaComment("Label(" + action.m_strTarget + ")");
    case 200:
        return MakeLuaComment(action.m_strValue);
    default: // 0, 201 and every type without a counterpart
        return {};
    }
}
