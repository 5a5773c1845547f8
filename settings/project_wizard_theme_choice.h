#pragma once
// The theme page's list: the themes by name, sorted without regard to case, and which of them
// the page selects for the remembered name.
#include <string>
#include <vector>

class CThemeList;

class CProjectWizardThemeChoice {
public:
    // The names of the list's themes, sorted without regard to case.
    static std::vector<std::string> SortedNames(const CThemeList& themes);
    // The index of the name equal to the remembered one without regard to case, else 0; -1 when
    // there are no names (nothing selected).
    static int Choose(const std::vector<std::string>& names, const std::string& remembered);
    // The name the page takes: the chosen one, or the remembered one when nothing is selected.
    static std::string ChosenName(const std::vector<std::string>& names, const std::string& remembered);
};
