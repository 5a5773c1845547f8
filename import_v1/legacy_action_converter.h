#pragma once
// Turns version-1.0 actions and version tests into the Lua text of the current client's action
// library. Transfer steps (downloads, copies, moves, unzipping) set global variables and show a
// server screen list that this class adds to the project once, from the default screen files
// beside the program; zip actions need the installed "Zip" plug-in and add it to the project.
//
// Every text of a version-1.0 record reaches Lua only as a string literal made by
// QuoteLuaString, a number, or a comment made by MakeLuaComment.
#include "import_v1/built_in_variable_map.h"

#include "project/project_screen_lists.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CActionPluginList;
class CLuaExpressionConverter;
class CVYXScreenBase;
class IScreenDocument;

namespace v1 {
class CAction;
class CIdentifier;
class CVersionData;
} // namespace v1

class CLegacyActionConverter {
public:
    // Numbered warnings; the importer logs them as "WARNING (#%d): %s".
    static constexpr int32_t kWarningExpression = 1003;
    static constexpr int32_t kWarningScreenFile = 1004;
    using WarningSink = std::function<void(int32_t number, const std::string& text)>;

    CLegacyActionConverter() = default;
    virtual ~CLegacyActionConverter() = default;
    CLegacyActionConverter(const CLegacyActionConverter&) = delete;
    CLegacyActionConverter& operator=(const CLegacyActionConverter&) = delete;

    // The Lua text of the action, lines joined by CR LF, no line break at the end (type 29 with
    // an information kind it does not convert excepted); empty for a null action and for types
    // without a counterpart.
    std::string ConvertAction(const v1::CAction* action);

    // A numeric text as a Lua number, any other text as a Lua string with its built-in variables
    // converted.
    std::string ToLuaValue(const std::string& text) const;
    // The inside of a Lua string literal (the one quoting helper of foundation/lua_string.h).
    static std::string EscapeLuaString(std::string_view text);
    static std::string BoolText(int32_t value, bool asWord);
    static std::string ShowModeName(uint32_t value);
    static std::string CloseModeName(uint32_t value);
    static std::string RootKeyName(uint32_t value);
    static std::string IconName(uint32_t value);
    static std::string ValueTypeName(uint32_t value);
    static std::string SubmitMethodName(uint32_t value);
    static std::string OperatorText(uint32_t value);
    // A comma-separated list as Lua strings: blanks around the items stay outside the quotes,
    // except before the last item.
    static std::string QuoteListItems(const std::string& text);
    // Whether an installed plug-in reports the name "Zip"; with add, its entry name joins the
    // project's plug-in names unless they hold it already.
    bool UseZipPlugin(bool add);

    // One version test as a parenthesised Lua expression; empty for a null test, OR markers,
    // comments and kinds without an expression.
    std::string ConvertIdentifier(const v1::CIdentifier* identifier) const;
    // The condition of a version: "(true)" or the tests joined by " and ", or by " or " across an
    // OR marker, in one pair of parentheses. Empty for a null version or without a variable map.
    std::string ConvertVersionTests(const v1::CVersionData* version) const;

    // The screen lists of the transfer steps, each added once after "Update Actions Failed".
    void AddHttpDownloadScreens();
    void AddFtpDownloadScreens();
    void AddCopyFileScreens();
    void AddMoveFileScreens();
    void AddUnzipScreens();
    void AddFailureScreens();
    // Whether the server screen lists hold one named exactly so (letter case counts).
    bool HasServerScreenList(const std::string& name) const;
    // The document's program folder, "\Screens\", the name, a backslash, the name and ".dat".
    std::string GetDefaultScreenFile(const std::string& name) const;
    // Every statement beginning with start, up to its semicolon, becomes start, variable, ";".
    static std::string SetScreenGlobal(const std::string& script, std::string_view start,
                                       std::string_view variable);

    CBuiltInVariableMap* m_pVariableMap = nullptr;        // not owned
    // The project converted into (not owned): its program's screen files, made for it.
    IScreenDocument* m_pDocument = nullptr;
    // The transfer and failure screens' lists go to its server side (not owned).
    CProjectScreenLists* m_pScreenLists = nullptr;
    const CActionPluginList* m_pInstalledPlugins = nullptr; // not owned; none: no "Zip"
    std::vector<std::string>* m_pProjectPluginNames = nullptr; // not owned
    WarningSink m_warningSink; // may be empty

private:
    mutable bool m_bValueEmptiedWarned = false;
    struct SScreenGlobal {
        const char* start;
        const char* variable;
    };

    std::string Value(const std::string& text) const { return ToLuaValue(text); }
    // QuoteListItems with the built-in variables of each item converted.
    std::string ExpandedListItems(const std::string& text) const;
    std::string Set(const v1::CAction& action, const std::string& luaValue) const;
    std::string Condition(CLuaExpressionConverter& expressions, const std::string& text) const;
    std::string AssignedExpression(CLuaExpressionConverter& expressions,
                                   const std::string& text) const;
    void Warn(int32_t number, const std::string& text) const;
    // The warning that a delete-value action empties the value, once per converter.
    void WarnValueEmptiedOnce() const;

    std::string ConvertTransfer(const v1::CAction& action);
    std::string ConvertFile(const v1::CAction& action) const;
    std::string ConvertRegistryAndIni(const v1::CAction& action) const;
    std::string ConvertText(const v1::CAction& action) const;
    std::string ConvertDialog(const v1::CAction& action) const;
    std::string ConvertFlow(const v1::CAction& action) const;

    std::string FtpDownload(const v1::CAction& action);
    std::string HttpDownload(const v1::CAction& action);
    std::string Unzip(const v1::CAction& action);
    std::string CopyOrMove(const v1::CAction& action);
    std::string ZipFiles(const v1::CAction& action);
    std::string OpenDocument(const v1::CAction& action) const;
    std::string CloseProgram(const v1::CAction& action) const;
    std::string FindString(const v1::CAction& action) const;
    std::string ReadFileInformation(const v1::CAction& action) const;

    // Copy and move share their statements.
    static const std::vector<SScreenGlobal>& FileJobGlobals();
    void AddTransferScreens(const char* listName, const char* screenName,
                            const std::vector<SScreenGlobal>& globals);
    // The loaded default screen, or null after warning 1004.
    std::unique_ptr<CVYXScreenBase> LoadDefaultScreen(const char* screenName) const;
};
