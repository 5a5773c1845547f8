#pragma once
// The new-project wizard's driver: one run reads the template catalogue and the remembered
// answers, shows the sheet, and after Finish remembers the answers, opens the template project
// that fits them into the open document and fills it: company and product, theme, languages, the
// first update server and upload location, prefix, key, output settings and the two generated
// scripts. Everything works on the document its source gives when asked.
#include "project/new_project_wizard_hooks.h"
#include "settings/project_wizard_answer_store.h"
#include "settings/project_wizard_answers.h"
#include "settings/project_wizard_sheet_view.h"

#include <functional>
#include <string>

class CDesignDoc;

class CNewProjectWizard : public INewProjectWizard {
public:
    static constexpr const char* kClientFilename = "RavolinClient.exe";
    static constexpr const char* kOpenErrorCaption = "Open Error";
    static constexpr const char* kOpenErrorText = "Unable to open template file.";

    // The open document, or null while there is none.
    using DocumentSource = std::function<CDesignDoc*()>;

    // view shows the sheet (not owned; null: no window, so no run ever finishes).
    explicit CNewProjectWizard(DocumentSource document, IProjectWizardSheetView* view = nullptr)
        : m_Document(std::move(document)), m_pView(view)
    {
    }
    ~CNewProjectWizard() override = default;

    // 1 when the sheet ended without Finish (nothing written, the document untouched); 0 after
    // Finish, also when the template cannot be opened (the document is then a new untitled
    // project, not filled).
    int Run(void* parent) override;

    // ---- template catalogue ----
    // Re-reads the "\Templates\" folder of the program folder into the driver's list.
    void LoadTemplates();
    void LoadTemplates(ProjectTemplateList& templates) override;
    // Reads the description file named by the record's path into it; false when it cannot be read
    // or its root is not "RavolinProjectTemplate".
    static bool LoadTemplateDescription(CProjectTemplateData& data);
    const ProjectTemplateList& GetTemplates() const { return m_aTemplates; }

    // ---- remembered answers: true reads the profile into the answers, false stages them ----
    void ExchangeGeneralInfoAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    void ExchangeInterfaceTypeAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    void ExchangeThemeAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    void ExchangeUpdateServerAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    void ExchangeUploadAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    void ExchangeVersionIdAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    void ExchangeUpdateMethodAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    void ExchangePatchAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store, bool bLast);
    // true: the open project's languages into the answers; false: the answers' languages replace
    // the project's.
    void ExchangeLanguages(CProjectWizardAnswers& answers, bool bLast);

    // ---- choosing, opening and filling ----
    std::string GetStandardTemplatePath(const CProjectWizardAnswers& answers) const;
    std::string GetCustomTemplatePath(const CProjectWizardAnswers& answers) const;
    // Opens the project file into the document without making it the document's path. A missing,
    // empty or unreadable file says "Unable to open template file." and leaves a new untitled
    // project; false then.
    bool OpenTemplate(const std::string& path);
    void ApplyCompanyAndProduct(const CProjectWizardAnswers& answers);
    void AddUpdateServer(const CProjectWizardAnswers& answers);
    void AddUploadLocation(const CProjectWizardAnswers& answers);

    // ---- script generation ----
    void GenerateDownloadScript(const CProjectWizardAnswers& answers);
    void GenerateClientScript(const CProjectWizardAnswers& answers);
    void GenerateServerScript(const CProjectWizardAnswers& answers);
    void InsertVersionComparison(std::string* script, const std::string& folder, int32_t valueType,
                                 const CProjectWizardAnswers& answers);
    void InsertFileVersionDetection(std::string* script, const std::string& folder, int32_t fileValueType,
                                    const CProjectWizardAnswers& answers);
    // The file's whole text; empty when it does not exist. path: stored form.
    static std::string ReadSnippetFile(const std::string& path);
    // The text of the project script of that name (any letter case), or null.
    std::string* FindScriptText(const std::string& name);
    // Every occurrence of search, without regard to case, replaced by value unchanged.
    static void ReplaceToken(std::string* script, const std::string& search, const std::string& value);
    // The same with the value escaped for a Lua string, and enclosed in double quotes when bQuote.
    static void ReplaceTokenEscaped(std::string* script, const std::string& token, const std::string& value,
                                    bool bQuote);
    static std::string EscapeLuaString(const std::string& text);

private:
    void LoadAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store);
    void SaveAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store);
    // Steps 7 to 13 of a finished run.
    void CreateProject(CProjectWizardAnswers& answers);
    void FillProject(CProjectWizardAnswers& answers);
    void Exchange(EWizardAnswerGroup group, CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store,
                  bool bLast);
    // Replaces the marker by the snippet file of the folder (stored form).
    static void InsertSnippet(std::string* script, const std::string& folder, const std::string& marker,
                              const std::string& snippet);
    // The open document; only asked for while there is one.
    CDesignDoc& Document() const { return *m_Document(); }
    // The open document, or null.
    CDesignDoc* FindDocument() const { return m_Document ? m_Document() : nullptr; }

    DocumentSource m_Document;
    IProjectWizardSheetView* m_pView = nullptr;
    ProjectTemplateList m_aTemplates;
};
