#pragma once
// The project's session variables ("%ProductName%", "%SourceFolder%", ...): the plain list plus
// the default variables every project starts with and the built-in variables that the
// environment computes on the author's machine so that texts can be shown expanded while
// designing. Built-in variables have type 0 and are never saved with the project.
//
// On Linux the built-in variables come from the XDG folders, the user's account and the
// environment; the Windows, system, program-files, Start-menu and all-users folders, the
// registered organisation and the DAO engine's folder have no Linux counterpart and are empty.
#include "screens/session_var_list.h"

#include <string>
#include <string_view>
#include <utility>

class CProjectSessionVarList : public CSessionVarList {
public:
    CProjectSessionVarList() = default;

    // The default session-variables file (root "RV2SessionVars"); the document sets it to the
    // program folder + "\Data\_default_session_vars.xml".
    void SetDefaultsFilePath(std::string path) { m_strDefaultsFilePath = std::move(path); }
    const std::string& GetDefaultsFilePath() const { return m_strDefaultsFilePath; }

    // Reads the default file into the list (nothing when it is missing or unreadable).
    void LoadDefaults();
    // The base reader, then MergeDefaultsFile; the base reader's result.
    bool LoadXML(CXmlDocument doc, bool bClearFirst) override;
    // Appends, in the file's order, every variable of the default file whose name the list does
    // not hold (exact comparison), with its value and type.
    void MergeDefaultsFile();
    // Sets every built-in variable with type 0: a name already in the list takes the new value
    // and keeps its type.
    void AddBuiltInVars() override;

    // The drive part of a path: for a path beginning with two separators, the text up to the
    // next separator after them (empty when there is none); for a path with a drive letter, its
    // first two characters; empty for any other path.
    static std::string GetSourceDrive(std::string_view path);

private:
    void AddSourceVars();
    void AddSystemVars();
    void AddShellFolderVars();
    void AddMediaFolderVars();
    void AddSixtyFourBitVars();
    void SetBuiltIn(std::string_view name, std::string_view value);

    std::string m_strDefaultsFilePath;
};
