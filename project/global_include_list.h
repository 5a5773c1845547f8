#pragma once
// The project's global include scripts, in the order the client loads them, and the folder in
// which the build looks for a script that is not found under its own name.
//
// Binary form: the entries as a tagged object list; the scripts folder is not part of it.
#include "project/global_include_lua_file.h"

#include <memory>
#include <string>
#include <vector>

class CArchive;

class CGlobalIncludeList {
public:
    // The include every new project gets.
    static constexpr const char* kBuiltInInclude = "_RV20_Global_Functions.lua";

    CGlobalIncludeList() = default;
    CGlobalIncludeList(const CGlobalIncludeList&) = delete;
    CGlobalIncludeList& operator=(const CGlobalIncludeList&) = delete;

    void RemoveAll() { m_aFiles.clear(); }

    // Appends the built-in include with Required 1: its bare name when a file of that name
    // exists in the current folder, else "#RVDIR#\Includes\Scripts\" followed by it.
    void AddBuiltInIncludes();

    // The scripts folder without a trailing separator: the folder set before when it exists,
    // else (and from then on) programFolder + "\Includes\Scripts".
    std::string GetScriptsFolder(const std::string& programFolder);
    // The same folder, without remembering it.
    std::string FindScriptsFolder(const std::string& programFolder) const;
    void SetScriptsFolder(std::string folder) { m_strScriptsFolder = std::move(folder); }

    // Reading deletes every entry first.
    void Serialize(CArchive& ar);

    const std::vector<std::unique_ptr<CGlobalIncludeLuaFile>>& GetFiles() const { return m_aFiles; }
    std::vector<std::unique_ptr<CGlobalIncludeLuaFile>>& GetFiles() { return m_aFiles; }

private:
    std::vector<std::unique_ptr<CGlobalIncludeLuaFile>> m_aFiles;
    std::string m_strScriptsFolder;
};
