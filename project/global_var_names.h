#pragma once
// The names of the client's global variables that the editors offer for insertion, read from
// "\Data\_globalvars.xml" under the program folder (root "Globals", one "GlobalVar" with a "Name"
// per variable). The file is read on first use; while it has given no name (missing, unreadable
// or empty) every use reads it again.
#include <string>
#include <utility>
#include <vector>

class CGlobalVarNames {
public:
    // path: the file, stored or native form.
    explicit CGlobalVarNames(std::string path) : m_strPath(std::move(path)) {}

    // The names in file order; empty when the file gives none.
    const std::vector<std::string>& GetNames();

private:
    void Read();

    std::string m_strPath;
    std::vector<std::string> m_aNames;
};
