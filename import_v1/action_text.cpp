// The text forms of CAction: type names, one-line summaries, argument lines and the on-error
// lines, and the expansion of its texts through a variable table.
#include "import_v1/action.h"

#include "import_v1/record_names.h"
#include "import_v1/variable_table.h"

#include "foundation/string_helper.h"

#include <map>

namespace v1 {

namespace {

// Built once, on the first call. Numbers missing from the table, such as 15, 16 and 23, have no
// name, and GetTypeName answers them with an empty string.
const std::map<uint32_t, const char*>& TypeNames()
{
    static const std::map<uint32_t, const char*> names = {
        {0, "Latest Version"}, {1, "Download (FTP)"}, {2, "HTTP Download"}, {3, "Execute"},
        {4, "Open Document"}, {5, "Unzip Files"}, {6, "Close Program"}, {7, "Copy Files"},
        {8, "Delete Files"}, {9, "Rename File"}, {10, "Create Directory"},
        {11, "Remove Directory"}, {12, "Read from Registry"}, {13, "Read from INI File"},
        {14, "Assign Value"}, {17, "Modify Registry"}, {18, "Modify INI File"},
        {19, "Submit to Web"}, {20, "Show Message Box"}, {21, "Read File Association"},
        {22, "Abort Update"}, {24, "Send Email"}, {26, "Upload File FTP"},
        {28, "Show Yes/No Dialog"}, {29, "Read File Information"}, {30, "Find String"},
        {31, "Mid String"}, {32, "Left String"}, {33, "Right String"}, {34, "Length of String"},
        {35, "Move Files"}, {36, "Read Text File"}, {37, "Write to Text File"},
        {38, "Generate Random Value"}, {39, "Zip Files"}, {100, "IF"}, {101, "END IF"},
        {102, "WHILE"}, {103, "END WHILE"}, {104, "GOTO Label"}, {105, "Label"},
        {200, "Comment"}, {201, "Blank line"},
    };
    return names;
}

// Uses the value as an index into the texts. With three texts, 2 gives the last one and 3 or more
// gives an empty string, so a number out of range in a record is harmless to the lookup.
std::string Pick(uint32_t value, std::initializer_list<const char*> texts)
{
    return value < texts.size() ? texts.begin()[value] : "";
}

// Host, folder and file of an FTP path: no leading or trailing "/", no trailing "\".
std::string TrimSlashes(std::string text)
{
    // Backslashes are cut only at the end, while forward slashes go at both ends: "/pub/files/"
    // becomes "pub/files". A text of slashes alone is used up by this loop and comes back empty.
    while (!text.empty() && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    size_t first = text.find_first_not_of('/');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The pair "\r\n" has to go first, so that it becomes one space; replacing "\n" first would leave
// the "\r" behind.
std::string OneLine(const std::string& text)
{
    return CStringHelper::Replace(CStringHelper::Replace(text, "\r\n", " ", true), "\n", " ", true);
}

// Messages and conditions longer than 101 characters keep their first 97 and "...".
std::string CutLong(const std::string& text)
{
    // The limit and the cut differ: 101 characters stay whole, while 102 become 97 plus the three
    // dots, 100 in all.
    return text.size() > 101 ? text.substr(0, 97) + "..." : text;
}

// Unlike CutLong, this never returns more than 100 characters: a text of 101 is already cut to 97
// plus the dots.
std::string Shorten100(const std::string& text)
{
    return text.size() > 100 ? text.substr(0, 97) + "..." : text;
}

// Submit-to-Web parameters: names and values separated by 0x01, joined as "name=value&...".
std::string JoinParameters(const std::string& text)
{
    // The separators alternate, starting with "=": the pieces a, 1, b and 2 with 0x01 between them
    // become "a=1&b=2". A separator at the very end still leaves its "=" or "&".
    std::string joined;
    bool equals = true;
    for (char c : text) {
        if (c != '\x01') {
            joined += c;
            continue;
        }
        joined += equals ? '=' : '&';
        equals = !equals;
    }
    return joined;
}

// Each line brings its own newline, so callers can simply add lines together.
std::string Line(const char* label, const std::string& value)
{
    return std::string(label) + " = " + value + "\n";
}

// Prints the stored bits as a signed number, so 0xFFFFFFFF comes out as "-1".
std::string Number(uint32_t value)
{
    return std::to_string(static_cast<int32_t>(value));
}

} // namespace

// The three special cases apply only when generic is 0; with it set, the same types fall through
// to the table and get their fixed names.
std::string CAction::GetTypeName(bool generic) const
{
    if (!generic) {
        if (m_nType == 105)
            return m_strTarget;
        if (m_nType == 200)
            return m_strValue;
        if (m_nType == 201)
            return {};
    }
    auto found = TypeNames().find(m_nType);
    return found == TypeNames().end() ? std::string() : found->second;
}

// Works on the stored texts without expanding variables, and GetArgumentText falls back on it when
// it has no table. Types without a case, such as 0, 22, 101 and 105, have an empty summary.
std::string CAction::GetSummary() const
{
    switch (m_nType) {
    case 1:
        // The parts are trimmed so that the slashes added here are the only ones between them:
        // server "host/", folder "/pub/" and file "a.zip" give "host/pub/a.zip".
        return TrimSlashes(m_strServer) + "/" + TrimSlashes(m_strFolder) + "/" +
               TrimSlashes(m_strFileName) + " -> " + m_strLocalFolder;
    case 26:
        // An upload runs the other way: the local file stands on the left and is left untrimmed,
        // because only the remote side is an FTP path.
        return m_strFileName + " -> " + TrimSlashes(m_strServer) + "/" + TrimSlashes(m_strFolder);
    case 2: return m_strServer + " -> " + m_strLocalFolder;
    case 5: return m_strFileName + " -> " + m_strLocalFolder;
    case 39: return m_strValue + " -> " + m_strFileName;
    case 7:
    case 9:
    case 35: return m_strSource + " -> " + m_strTarget;
    case 3: return m_strFileName;
    case 8: return m_strSource;
    case 10:
    case 11:
    case 104: return m_strTarget;
    case 4: return m_strVerb + " " + m_strFileName;
    case 6:
        // Kinds 0 and 1 both read "Program" here; GetArgumentLines tells them apart as full path
        // and plain file name. Kind 2 looks for a window title.
        return Pick(m_nValueType, {"Program", "Program", "Window"}) + " \"" + m_strFileName + "\", " +
               Pick(m_nMode, {"Send close message", "Force termination", "Prompt user"});
    case 12:
        return m_strVariable + " = " + RootKeyName(m_nRootKey) + "\\" + m_strKey + "\\" + m_strValue;
    case 13:
        return m_strVariable + " = \"" + m_strFileName + "\": [" + m_strSection + "], " + m_strValue;
    // The assigned value of this type is in m_strSource, not in m_strValue as for the dialog
    // below.
    case 14: return m_strVariable + " = " + OneLine(m_strSource);
    case 28: return m_strVariable + " = " + CutLong(OneLine(m_strValue));
    // For registry changes m_strSource holds the value's name and m_strValue its data; m_strKey is
    // the key path below the root. Modes 0 and 1 concern the key alone.
    case 17: {
        std::string key = RootKeyName(m_nRootKey) + "\\" + m_strKey;
        switch (m_nMode) {
        case 0: return "Create Key: " + key;
        case 1: return "Delete Key: " + key;
        case 2: return "Set Value: " + key + " - " + m_strSource + "  = " + m_strValue;
        case 3: return "Delete Value: " + key + " - " + m_strSource;
        default: return {};
        }
    }
    // The modes count differently from the registry ones above: setting a value is 0 here and 2
    // there. The value's name is in m_strKey, and m_strSource is not used.
    case 18: {
        std::string place = m_strFileName + " [" + m_strSection + "]";
        switch (m_nMode) {
        case 0: return "Set Value: " + place + ": " + m_strKey + " = " + m_strValue;
        case 1: return "Delete Value: " + place + ": " + m_strKey;
        case 2: return "Delete Section: " + place;
        default: return {};
        }
    }
    case 19:
        // Only the address with its parameters is shortened; the method stands outside the cut, so
        // the summary can reach 106 characters with "POST: ".
        return (m_nMode == 0 ? "POST: " : "GET: ") +
               Shorten100(m_strServer + "?" + JoinParameters(m_strValue));
    case 20: return CutLong(OneLine(m_strValue));
    case 100:
    case 102: return CutLong(OneLine(m_strCondition));
    case 21: return m_strVariable + " = File associated with \"" + m_strFileName + "\" extension";
    // The subject of a mail is kept in m_strKey, the sender in m_strSource and the recipient in
    // m_strTarget.
    case 24: return "From " + m_strSource + " to " + m_strTarget + ", Subject = \"" + m_strKey + "\"";
    case 29:
        return m_strVariable + " = " +
               Pick(m_nMode, {"Version of", "CRC value of", "Size of", "Existence of",
                              "Short file name of"}) +
               " " + m_strFileName;
    case 30: return m_strVariable + " = position of " + m_strTarget + " in " + m_strSource;
    case 31:
        // The two numbers are stored start first: m_strExtra1 is the position and m_strExtra2 the
        // count, though the sentence names the count first.
        return m_strVariable + " = mid " + m_strExtra2 + " characters of \"" + m_strSource +
               "\" starting at " + m_strExtra1;
    case 32: return m_strVariable + " = left-most " + m_strExtra1 + " characters of \"" + m_strSource + "\"";
    case 33: return m_strVariable + " = right-most " + m_strExtra1 + " characters of \"" + m_strSource + "\"";
    case 34: return m_strVariable + " = length of string \"" + m_strSource + "\"";
    case 36: return m_strVariable + " = Contents of " + m_strFileName;
    case 37: return "\"" + Shorten100(OneLine(m_strValue)) + "\" to " + m_strFileName;
    case 38:
        // Mode 0 uses the two limits; every other mode is shown as a mask, taken from m_strKey.
        return m_nMode == 0 ? m_strVariable + " = Number between " + m_strExtra1 + " and " + m_strExtra2
                            : m_strVariable + " = Based on mask \"" + m_strKey + "\"";
    default: return {};
    }
}

// The table only decides whether there is any text; the custom message and the label are shown as
// stored.
std::string CAction::GetErrorHandlingText(const CVariableTable* variables) const
{
    if (!variables)
        return {};
    std::string text = "(On Error) User notification mode = ";
    // Mode 3 adds a line of its own for the message, so it is handled apart from the named modes 0
    // to 2. A higher number leaves nothing after the equals sign.
    text += m_nErrorNotify == 3 ? "Custom\nCustom Message = " + m_strErrorMessage
                                : Pick(m_nErrorNotify, {"None", "Simple", "Verbose"});
    text += "\n(On Error) Action = ";
    // Action 1 needs its label and never reaches Pick; the empty text holds its place in the list
    // so that 2 still lands on "Abort Update".
    text += m_nErrorAction == 1 ? "Continue at label: " + m_strErrorLabel
                                : Pick(m_nErrorAction, {"Continue", "", "Abort Update"});
    return text + "\n";
}

// Builds the argument lines first, then decides whether the on-error lines follow them.
std::string CAction::GetArgumentText(const CVariableTable* variables, bool withComment) const
{
    if (!variables)
        return GetSummary();
    std::string lines = GetArgumentLines(*variables, withComment);
    // Empty lines cover types without arguments, unusable modes and a withheld comment. The types
    // named here do return text, such as "No Arguments" for type 0 or the bare newline of END IF,
    // and so must be listed to keep the on-error lines off.
    bool withoutErrorLines = lines.empty() || m_nType == 0 || (m_nType >= 30 && m_nType <= 34) ||
                             m_nType == 101 || m_nType == 103 || m_nType == 200;
    return withoutErrorLines ? lines : lines + GetErrorHandlingText(variables);
}

// Each case decides what the shared fields mean for its type, so a field's label here is the best
// guide to its use. Types 28 and 36 expand m_strVariable; the other types that list it print the
// name as stored. An empty result also makes GetArgumentText drop the on-error lines.
std::string CAction::GetArgumentLines(const CVariableTable& variables, bool withComment) const
{
    // Expands one text through the table. It captures by reference, which is enough because it is
    // used only within this call.
    auto x = [&](const std::string& text) { return variables.Expand(text); };
    auto flag = FlagText;
    switch (m_nType) {
    // The one case whose text has no newline at its end; GetArgumentText returns it as it is.
    case 0: return "No Arguments";
    case 1:
        // For FTP downloads m_bFlag4 means passive mode and m_strFolder the folder on the server.
        // Both fields mean something else in the cases below.
        return Line("Host name", x(m_strServer)) + Line("Remote site folder", x(m_strFolder)) +
               Line("File name", x(m_strFileName)) + Line("Local download folder", x(m_strLocalFolder)) +
               Line("FTP user name", x(m_strUserName)) + Line("FTP password", x(m_strPassword)) +
               Line("FTP Account", m_strAccount) + Line("Port", x(m_strPort)) +
               Line("Connection timeout", x(m_strTimeout)) +
               Line("Transfer type", TransferTypeName(m_nTransferType)) +
               Line("Use passive/firewall mode", flag(m_bFlag4)) +
               Line("Verify file size", Number(m_bVerifySize)) + Line("File size", x(m_strFileSize)) +
               Line("Verfify file CRC", Number(m_bVerifyCRC)) + Line("File CRC", x(m_strFileCRC));
    case 2:
        // Here m_strServer holds the whole URL, m_bFlag4 switches basic authentication, and the
        // four extra texts describe the proxy.
        return Line("URL", x(m_strServer)) + Line("Local download folder", x(m_strLocalFolder)) +
               Line("Connection timeout", x(m_strTimeout)) + Line("Port", x(m_strPort)) +
               Line("Verify file size", flag(m_bVerifySize)) + Line("File size", x(m_strFileSize)) +
               Line("Verify file CRC", flag(m_bVerifyCRC)) + Line("File CRC", x(m_strFileCRC)) +
               Line("Use HTTP Basic Authentication", flag(m_bFlag4)) +
               Line("User name", x(m_strUserName)) + Line("Password", x(m_strPassword)) +
               Line("Proxy Server Address", x(m_strExtra1)) + Line("Proxy Server Port", x(m_strExtra2)) +
               Line("Proxy Server User Name", x(m_strExtra3)) +
               Line("Proxy Server Password", x(m_strExtra4));
    case 3:
        // m_strFolder is the working directory for this type and the next, and m_bFlag1 tells
        // whether to wait for the program.
        return Line("File to execute", x(m_strFileName)) +
               Line("Command line arguments", x(m_strArguments)) +
               Line("Working directory", x(m_strFolder)) + Line("Run mode", RunModeName(m_nMode)) +
               Line("Wait for return", flag(m_bFlag1));
    case 4:
        return Line("File to open", x(m_strFileName)) + Line("Verb", x(m_strVerb)) +
               Line("Working directory", x(m_strFolder)) + Line("Run mode", RunModeName(m_nMode));
    case 5:
        return Line("Zip file", x(m_strFileName)) + Line("Unzip to folder", x(m_strLocalFolder)) +
               Line("Use folder names", flag(m_bFlag2));
    case 6:
        // Mode 2 has a message of its own, kept in m_strTarget and quoted in the line; modes 0 and
        // 1 have fixed texts, and a higher one leaves the value empty.
        return Line("Look for", Pick(m_nValueType, {"Full path and file name", "File name only",
                                                    "Window title"})) +
               Line("Name", x(m_strFileName)) +
               Line("If Program is Running",
                    m_nMode == 2 ? "Tell the user to close the program: \"" + x(m_strTarget) + "\""
                                 : Pick(m_nMode, {"Send it a close message",
                                                  "Force immediate termination"})) +
               Line("Program must be closed to continue", flag(m_bFlag1));
    case 7:
    case 35:
        // Copy and move share one layout, in which m_bFlag1 is the switch to continue after a
        // failure and m_bFlag4 the one to overwrite.
        return Line("Source", x(m_strSource)) + Line("Destination", x(m_strTarget)) +
               Line("Recurse subfolders", flag(m_bFlag5)) +
               Line("Overwrite existing files", flag(m_bFlag4)) +
               Line("Continue if one or more fail", flag(m_bFlag1)) +
               Line("Include hidden and system files", flag(m_bFlag3));
    case 8:
        // For deletions m_bFlag4 is the switch to continue after a failure, the part m_bFlag1
        // plays for copying and moving.
        return Line("Files to delete", x(m_strSource)) + Line("Recurse subfolders", flag(m_bFlag5)) +
               Line("Continue if one or more fail", flag(m_bFlag4)) +
               Line("Include hidden and system files", flag(m_bFlag3));
    case 9: return Line("Old name", x(m_strSource)) + Line("New name", x(m_strTarget));
    case 10: return Line("Directory to create", x(m_strTarget));
    case 11: return Line("Directory to remove", x(m_strTarget));
    case 12:
        // m_bFlag3 asks for a test of existence and m_bFlag4 for expansion of the registry's own
        // variables; m_strDefault is the default value.
        return Line("Variable", m_strVariable) + Line("Default value", x(m_strDefault)) +
               Line("Main key", RootKeyName(m_nRootKey)) + Line("Sub key", x(m_strKey)) +
               Line("Value name", x(m_strValue)) + Line("TRUE if exists", flag(m_bFlag3)) +
               Line("Expand REG_EXPAND_SZ values", flag(m_bFlag4));
    case 13:
        return Line("Variable", m_strVariable) + Line("Default value", x(m_strDefault)) +
               Line("INI file", x(m_strFileName)) + Line("Section", x(m_strSection)) +
               Line("Value name", x(m_strValue));
    case 14:
        return Line("Variable", m_strVariable) + Line("Value", x(m_strSource)) +
               Line("Evaluate as expression", flag(m_bFlag3));
    case 17: {
        static const char* const actions[] = {"Create Key", "Delete Key", "Set Value", "Delete Value"};
        // The array is indexed directly, without the range check that Pick makes, so a mode above
        // 3 has to leave before the next statement.
        if (m_nMode > 3)
            return {};
        std::string text = Line("Registry action", actions[m_nMode]) +
                           Line("Main key", RootKeyName(m_nRootKey)) + Line("Sub key", x(m_strKey));
        // The lines grow with what the mode needs: 0 and 1 stop at the key, 3 adds the value's
        // name, and 2 adds the name, the type and the data.
        if (m_nMode >= 2)
            text += Line("Value name", x(m_strSource));
        if (m_nMode == 2)
            text += Line("Value type", ValueTypeName(m_nValueType)) + Line("Value data", x(m_strValue));
        return text;
    }
    case 18: {
        static const char* const actions[] = {"Set Value", "Delete Value", "Delete Section"};
        // Guards the array index below, as for the registry: the three texts allow modes 0 to 2
        // only.
        if (m_nMode > 2)
            return {};
        std::string text = Line("INI file action", actions[m_nMode]) +
                           Line("File name", x(m_strFileName)) + Line("Section", x(m_strSection));
        // Deleting a section, mode 2, names no value; deleting a value, mode 1, needs the name but
        // no data, which only mode 0 prints.
        if (m_nMode <= 1)
            text += Line("Value name", x(m_strKey));
        if (m_nMode == 0)
            text += Line("Value data", x(m_strValue));
        return text;
    }
    case 19:
        // The proxy's address and port are in m_strArguments and m_strFolder here, because
        // m_strExtra1 and m_strExtra2 hold the timeout and the port. The parameters are joined
        // before they are expanded, so a 0x01 that came from a variable's value would not be
        // turned into "=" or "&".
        return Line("URL", x(m_strServer)) + Line("Timeout", x(m_strExtra1)) +
               Line("Port", x(m_strExtra2)) + Line("Use HTTP Basic Authentication", flag(m_bFlag4)) +
               Line("User name", x(m_strUserName)) + Line("Password", x(m_strPassword)) +
               Line("Proxy Server Address", x(m_strArguments)) +
               Line("Proxy Server Port", x(m_strFolder)) +
               Line("Proxy Server User Name", x(m_strExtra3)) +
               Line("Proxy Server Password", x(m_strExtra4)) +
               Line("Submission Method", m_nMode == 0 ? "POST" : "GET") +
               Line("Parameters", x(JoinParameters(m_strValue)));
    case 20:
        // The title of a message box is kept in m_strDefault, and m_nMode holds the icon's number,
        // shown as it is.
        return Line("Title", x(m_strDefault)) + Line("Message", x(m_strValue)) +
               Line("Icon", Number(m_nMode));
    case 21:
        return Line("Variable", m_strVariable) + Line("Default value", x(m_strDefault)) +
               Line("File extension", x(m_strFileName));
    case 24:
        // A mail uses m_strExtra1 and m_strExtra2 for the CC and BCC lists, m_strValue for the
        // body and m_strFileName for the attachments.
        return Line("To", x(m_strTarget)) + Line("CC", x(m_strExtra1)) + Line("BCC", x(m_strExtra2)) +
               Line("From", x(m_strSource)) + Line("Subject", x(m_strKey)) +
               Line("Body", x(m_strValue)) + Line("Attachments", x(m_strFileName)) +
               Line("SMTP server", x(m_strServer)) + Line("Port", x(m_strPort)) +
               Line("Timeout", x(m_strTimeout));
    case 26:
        // Uploads do not share the layout of type 1: port and timeout come from m_strExtra1 and
        // m_strExtra2 and are printed unexpanded, and passive mode is read from m_nMode.
        return Line("Host name", x(m_strServer)) + Line("Remote folder", x(m_strFolder)) +
               Line("File name", x(m_strFileName)) + Line("FTP user name", x(m_strUserName)) +
               Line("FTP password", x(m_strPassword)) + Line("FTP Account", m_strAccount) +
               Line("Port", m_strExtra1) + Line("Connection timeout", m_strExtra2) +
               Line("Transfer type", TransferTypeName(m_nTransferType)) +
               Line("Use passive/firewall mode", flag(m_nMode));
    case 28:
        // Laid out like the message box of type 20, with the variable to set and the values for
        // the two answers, Yes in m_strExtra1 and No in m_strExtra2.
        return Line("Variable", x(m_strVariable)) + Line("Title", x(m_strDefault)) +
               Line("Message", x(m_strValue)) + Line("Icon", Number(m_nMode)) +
               Line("Yes value", x(m_strExtra1)) + Line("No value", x(m_strExtra2));
    case 29:
        // The texts stand in the same mode order as those in GetSummary; a change to one list has
        // to be made in the other.
        return Line("Variable", m_strVariable) + Line("Default value", x(m_strDefault)) +
               Line("File name", x(m_strFileName)) +
               Line("Read", Pick(m_nMode, {"Version", "CRC value", "Size", "Existence",
                                           "Short file name"}));
    case 30:
        // Any mode but 0 reads as a backward search. m_strExtra1 is the start position, and
        // m_bFlag4 makes the search case sensitive.
        return Line("Variable", m_strVariable) + Line("Search in", x(m_strSource)) +
               Line("Search for", x(m_strTarget)) + Line("Start at", x(m_strExtra1)) +
               Line("Direction", m_nMode == 0 ? "Forward" : "Backward") +
               Line("Case sensitive", flag(m_bFlag4));
    case 31:
        return Line("Variable", m_strVariable) + Line("Source string", x(m_strSource)) +
               Line("Start at", x(m_strExtra1)) + Line("Number of characters", x(m_strExtra2));
    case 32:
    case 33:
        // Left and right take the same arguments; only the type's name and the summary tell them
        // apart.
        return Line("Variable", m_strVariable) + Line("Source string", x(m_strSource)) +
               Line("Number of characters", x(m_strExtra1));
    case 34: return Line("Variable", m_strVariable) + Line("Source string", x(m_strSource));
    case 36: return Line("Variable", x(m_strVariable)) + Line("File name", x(m_strFileName));
    case 37:
        return Line("File name", x(m_strFileName)) + Line("Data", x(m_strValue)) +
               Line("If file already exists",
                    Pick(m_nMode, {"Overwrite with new data", "Prepend data to start of file",
                                   "Append data to end of file"}));
    case 38: {
        std::string text = Line("Variable", m_strVariable) +
                           Line("Generation method", GenerationMethodName(m_nMode));
        // The same split as in GetSummary: mode 0 lists the two limits, any other mode the mask.
        return m_nMode == 0 ? text + Line("Minimum value", x(m_strExtra1)) + Line("Maximum value", x(m_strExtra2))
                            : text + Line("Mask", x(m_strKey));
    }
    case 39:
        // m_bFlag2 strips the paths here, whereas for unzipping, type 5, it asks for folder names
        // to be used.
        return Line("Zip file", x(m_strFileName)) + Line("Files to add", x(m_strValue)) +
               Line("Strip paths", flag(m_bFlag2));
    case 100:
    case 102: return Line("Condition", x(m_strCondition));
    case 101:
    // A lone newline rather than an empty string, so the block ends are shown as a blank line;
    // GetArgumentText keeps the on-error lines away from them.
    case 103: return "\n";
    case 104: return Line("Label", x(m_strTarget));
    // The comment's text is not expanded. Without withComment the result is empty.
    case 200: return withComment ? Line("Comment", m_strValue) : std::string();
    default: return {};
    }
}

// Overwrites the texts in place, so the unexpanded forms are lost and a second call would expand
// the results again. Numbers, flags and m_TextLoss stay as they are.
void CAction::ExpandVariables(const CVariableTable& variables)
{
    // The list holds pointers so that the loop changes the members themselves and not copies. It
    // names each text field of the class, and a new one must be added here by hand or it will stay
    // unexpanded.
    for (std::string* text :
         {&m_strServer, &m_strFileName, &m_strPassword, &m_strUserName, &m_strLocalFolder,
          &m_strArguments, &m_strFolder, &m_strVerb, &m_strAccount, &m_strCondition, &m_strSource,
          &m_strTarget, &m_strVariable, &m_strDefault, &m_strValue, &m_strSection, &m_strKey,
          &m_strPort, &m_strTimeout, &m_strFileCRC, &m_strFileSize, &m_strExtra1, &m_strExtra2,
          &m_strExtra3, &m_strExtra4, &m_strErrorMessage, &m_strErrorLabel})
        *text = variables.Expand(*text);
}

} // namespace v1
