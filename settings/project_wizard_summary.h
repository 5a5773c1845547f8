#pragma once
// The summary of the wizard's last page: one line per choice of the road actually taken, built
// from the sheet's shared values and the answers as they stood when each page was last left.
// Every line ends with CR LF; a format that begins with CR LF leaves an empty line before it.
#include "settings/project_wizard_answers.h"
#include "settings/project_wizard_sheet.h"

#include <initializer_list>
#include <string>

class CProjectWizardSummary {
public:
    static constexpr const char* kHiddenPassword = "<<hidden>>";
    static constexpr const char* kNoPassword = "<<no password>>";

    // Empties the summary and builds it anew.
    void BuildSummary(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& answers);
    const std::string& GetSummary() const { return m_strSummary; }

    // Appends the format with each "%s" replaced by the next value, as one line.
    void AddLine(const std::string& format, std::initializer_list<std::string> values = {});
    // Appends the format with its "%d" replaced by the number, as one line.
    void AddNumberLine(const std::string& format, int32_t number);

private:
    void AddInterface(const CProjectWizardSheet& sheet);
    void AddWebLines(const std::string& url, int32_t timeout, int32_t port, int32_t useAuth,
                     const std::string& user, const std::string& password);
    void AddFTPLines(const std::string& address, int32_t timeout, int32_t port, const std::string& user,
                     const std::string& password, int32_t passive);
    void AddUpdateServer(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& answers);
    void AddUpload(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& answers);
    void AddVersionId(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& answers);
    void AddValueType(int32_t type);
    void AddUpdateMethod(const CProjectWizardSheet& sheet, const CProjectWizardAnswers& answers);
    void AddPatchSettings(const CProjectWizardAnswers& answers);

    std::string m_strSummary;
};
