#pragma once
// The wizard's remembered answers in the profile (section "Preferences"): read once when the
// store is made, written all at once by Commit. Passwords are kept enciphered like the upload
// passwords of project files; a stored text that does not decipher gives the default.
#include "settings/project_wizard_answers.h"

#include <string>
#include <utility>
#include <vector>

class CProjectWizardAnswerStore {
public:
    static constexpr const char* kSection = "Preferences";

    // Reads the profile of the application context in force.
    CProjectWizardAnswerStore();

    // The group's answers from the profile; a missing key gives its default (for the theme, the
    // themeDefault given).
    void Load(EWizardAnswerGroup group, CProjectWizardAnswers& answers,
              const std::string& themeDefault = {}) const;
    // Notes the group's answers for Commit.
    void Stage(EWizardAnswerGroup group, const CProjectWizardAnswers& answers);
    // Writes every staged answer in one replacement of the profile. A text the profile cannot
    // hold (a line break) keeps the value remembered before. False with *error when the profile
    // cannot be written.
    bool Commit(std::string* error = nullptr);

private:
    std::string m_strProfile;
    std::vector<std::pair<std::string, std::string>> m_aStaged;
};
