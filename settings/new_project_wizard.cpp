/*
 * Runs the new-project wizard: it loads remembered answers, shows the pages through the view and,
 * after OK, stores the answers and builds the project in the open document. One answers object
 * carries the values through all these steps. Each answer group passes through an Exchange method
 * whose flag picks the direction. The project starts from a template file, which is opened before
 * FillProject so that the answers overwrite the template's values.
 */
#include "settings/new_project_wizard.h"

#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "project/server_file_location.h"
#include "project/upload_location.h"
#include "settings/project_wizard_key.h"

#include <filesystem>

namespace {

// A template file worth loading: a path that names a file with content (an empty file would
// load as a fresh project and be filled as if it were the template).
bool IsTemplateFile(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path native = ToNativePath(path);
    // When the size cannot be read, file_size returns the largest value, which would pass the test
    // for content; the final !ec rejects that case.
    return !path.empty() && std::filesystem::is_regular_file(native, ec) &&
           std::filesystem::file_size(native, ec) > 0 && !ec;
}

} // namespace

int CNewProjectWizard::Run(void* parent)
{
    // 1 means no document, no view or a cancelled wizard. 0 means the wizard ended with OK, even
    // if CreateProject could not open the template.
    if (!FindDocument() || !m_pView)
        return 1;
    LoadTemplates();
    CProjectWizardSheet sheet("Project Wizard", parent, 0);
    CProjectWizardAnswers answers;
    CProjectWizardAnswerStore store;
    LoadAnswers(answers, store);
    if (!m_pView->DoModal(Document(), sheet, answers, m_aTemplates))
        return 1;
    // Saved before the project is built, so the answers are remembered even when the template
    // fails to open.
    SaveAnswers(answers, store);
    CreateProject(answers);
    return 0;
}

void CNewProjectWizard::LoadAnswers(CProjectWizardAnswers& answers, CProjectWizardAnswerStore& store)
{
    ExchangeGeneralInfoAnswers(answers, store, true);
    // The general-information page makes its key when it is created, once per run.
    answers.m_strEncKey = CProjectWizardKey::GenerateKey();
    // Must come after the general-information load above, so that the fresh key is the one that
    // stays in the answers.
    ExchangeInterfaceTypeAnswers(answers, store, true);
    ExchangeThemeAnswers(answers, store, true);
    // The languages come from the open document rather than the profile, which is why this call
    // takes no store.
    ExchangeLanguages(answers, true);
    ExchangeUpdateServerAnswers(answers, store, true);
    ExchangeUploadAnswers(answers, store, true);
    ExchangeVersionIdAnswers(answers, store, true);
    ExchangeUpdateMethodAnswers(answers, store, true);
    ExchangePatchAnswers(answers, store, true);
}

// All answers go to the profile in one write, so a run never leaves half of them remembered.
void CNewProjectWizard::SaveAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& store)
{
    // These calls only stage their groups; the profile is written by the Commit below. The
    // languages are not among them, since FillProject puts them into the project.
    ExchangeGeneralInfoAnswers(a, store, false);
    ExchangeInterfaceTypeAnswers(a, store, false);
    ExchangeThemeAnswers(a, store, false);
    ExchangeUpdateServerAnswers(a, store, false);
    ExchangeUploadAnswers(a, store, false);
    ExchangeVersionIdAnswers(a, store, false);
    ExchangePatchAnswers(a, store, false);
    ExchangeUpdateMethodAnswers(a, store, false);
    std::string error;
    // A failed write is reported but does not stop the run: the project is still created from the
    // answers in memory.
    if (!store.Commit(&error))
        NotifyError("The wizard's answers could not be remembered: " + error);
}

void CNewProjectWizard::Exchange(EWizardAnswerGroup group, CProjectWizardAnswers& answers,
                                 CProjectWizardAnswerStore& store, bool bLast)
{
    // True reads a group into the answers, with the document's theme name passed along; false
    // stages the group for a later Commit.
    if (bLast)
        store.Load(group, answers, Document().GetProjectThemeName());
    else
        store.Stage(group, answers);
}

void CNewProjectWizard::ExchangeGeneralInfoAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::GeneralInfo, a, s, b);
}

void CNewProjectWizard::ExchangeInterfaceTypeAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::InterfaceType, a, s, b);
}

void CNewProjectWizard::ExchangeThemeAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::Theme, a, s, b);
}

void CNewProjectWizard::ExchangeUpdateServerAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::UpdateServer, a, s, b);
}

void CNewProjectWizard::ExchangeUploadAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::Upload, a, s, b);
}

void CNewProjectWizard::ExchangeVersionIdAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::VersionId, a, s, b);
}

void CNewProjectWizard::ExchangeUpdateMethodAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::UpdateMethod, a, s, b);
}

void CNewProjectWizard::ExchangePatchAnswers(CProjectWizardAnswers& a, CProjectWizardAnswerStore& s, bool b)
{
    Exchange(EWizardAnswerGroup::Patch, a, s, b);
}

// Copies the language list from the document into the answers when bLast is true, and back into
// the document when it is false.
void CNewProjectWizard::ExchangeLanguages(CProjectWizardAnswers& answers, bool bLast)
{
    auto& from = bLast ? Document().Languages().List() : answers.m_aLanguages;
    auto& to = bLast ? answers.m_aLanguages : Document().Languages().List();
    // The copies are completed in a separate list and then moved in, which drops the target's
    // former entries. Each side owns its own objects, so changing a language in the answers leaves
    // the document's alone until it is copied back.
    std::vector<std::unique_ptr<CVYXLanguageMap>> copies;
    for (const auto& language : from) {
        auto copy = std::make_unique<CVYXLanguageMap>();
        CVYXLanguageMap::CopyLanguage(language.get(), copy.get());
        copies.push_back(std::move(copy));
    }
    to = std::move(copies);
}

// Picks the built-in template by interface type. The silent-until-available answer counts only for
// type 0. An unknown type gives an empty path, which IsTemplateFile refuses, so OpenTemplate
// reports the error.
std::string CNewProjectWizard::GetStandardTemplatePath(const CProjectWizardAnswers& answers) const
{
    const char* name = nullptr;
    switch (answers.m_nInterfaceType) {
    case 0:
        name = answers.m_bSilentUntilUpdateAvailable ? "standard_wizard_silent_until_available.rv2"
                                                     : "standard_wizard.rv2";
        break;
    case 1:
        name = "standard_dialog.rv2";
        break;
    case 2:
        name = "standard_silent.rv2";
        break;
    default:
        return {};
    }
    return Document().Environment().Folders().m_strProjectWizardFolder + "\\" + name;
}

// The chosen template has one file per interface type. With no template chosen, or an unknown
// type, the path is empty and OpenTemplate fails as it does for a missing file.
std::string CNewProjectWizard::GetCustomTemplatePath(const CProjectWizardAnswers& answers) const
{
    const CProjectTemplateData* chosen = answers.m_pSelectedTemplate;
    if (!chosen)
        return {};
    switch (answers.m_nInterfaceType) {
    case 0:
        return chosen->m_strWizardFile;
    case 1:
        return chosen->m_strDialogFile;
    case 2:
        return chosen->m_strSilentFile;
    default:
        return {};
    }
}

bool CNewProjectWizard::OpenTemplate(const std::string& path)
{
    CDesignDoc& doc = Document();
    // The load is tried only on a file that passed the check. A missing file, an empty one and a
    // failed load all continue below with a new document and the same message.
    if (IsTemplateFile(path) && doc.LoadProjectWithProgress(path, true))
        return true;
    // Whatever was loaded or left before must not be taken for the template's project.
    doc.OnNewDocument();
    Notifier().Show(kOpenErrorCaption, kOpenErrorText);
    return false;
}

// Update method 0 uses a standard template and also generates the download script; method 1 uses
// the chosen custom template. Any other value leaves the document untouched. FillProject runs only
// after a template was opened.
void CNewProjectWizard::CreateProject(CProjectWizardAnswers& answers)
{
    if (answers.m_nUpdateMethod == 0) {
        if (!OpenTemplate(GetStandardTemplatePath(answers)))
            return;
        GenerateDownloadScript(answers);
    } else if (answers.m_nUpdateMethod == 1) {
        if (!OpenTemplate(GetCustomTemplatePath(answers)))
            return;
    } else {
        return;
    }
    FillProject(answers);
}

void CNewProjectWizard::FillProject(CProjectWizardAnswers& answers)
{
    CDesignDoc& doc = Document();
    ApplyCompanyAndProduct(answers);
    doc.SetProjectThemeName(answers.m_strTheme);
    doc.Environment().Themes().ApplyProjectTheme(doc, answers.m_strTheme);
    // False means from the answers to the document: the wizard's languages replace those of the
    // template. This must come before the refresh, which works on the document's languages.
    ExchangeLanguages(answers, false);
    // The template's screens need texts in the languages chosen here.
    doc.Languages().RefreshScreenLanguageTexts();
    AddUpdateServer(answers);
    AddUploadLocation(answers);
    CRVBuildData& build = doc.ProjectData().m_BuildData;
    build.m_strSvrShortName = answers.m_strServerFilesPrefix;
    // Generated once the server, the upload location and the file prefix are in the project.
    GenerateClientScript(answers);
    GenerateServerScript(answers);
    // A template may carry the build state of its own project. The new one counts as never built,
    // takes its output folder from the preferences and gets the key from the answers.
    build.m_bBuiltBefore = 0;
    build.m_strCliFolder = doc.Environment().Preferences().m_strClientOutputFolder;
    build.m_strCliFilename = kClientFilename;
    build.m_strEncKey = answers.m_strEncKey;
}

void CNewProjectWizard::ApplyCompanyAndProduct(const CProjectWizardAnswers& answers)
{
    CSessionVarList& vars = Document().SessionVars();
    vars.SetVar("%CompanyName%", answers.m_strCompany, 1);
    vars.SetVar("%ProductName%", answers.m_strProductName, 1);
}

void CNewProjectWizard::AddUpdateServer(const CProjectWizardAnswers& a)
{
    // Types 0 and 1 are web servers, 2 is FTP and 3 a local folder. Any other value adds no server
    // and leaves the template's list as it is.
    if (a.m_nServerType < 0 || a.m_nServerType > 3)
        return;
    auto server = std::make_unique<CServerFileLocation>();
    server->m_nLocationType = a.m_nServerType;
    if (a.m_nServerType <= 1) {
        server->m_strLocation = a.m_strWebServerURL;
        server->m_nTimeout = a.m_nWebServerTimeout;
        server->m_nPort = a.m_nWebServerPort;
        server->m_bUseHTTPAuthentication = a.m_bWebServerUseAuth ? 1 : 0;
        server->m_strUserName = a.m_strWebServerUserName;
        server->m_strPassword = a.m_strWebServerPassword;
    } else if (a.m_nServerType == 2) {
        server->m_strLocation = a.m_strFTPServerAddress;
        server->m_nTimeout = a.m_nFTPServerTimeout;
        server->m_nPort = a.m_nFTPServerPort;
        server->m_strUserName = a.m_strFTPServerUserName;
        server->m_strPassword = a.m_strFTPServerPassword;
        server->m_bUsePassiveMode = a.m_bFTPServerUsePassiveMode ? 1 : 0;
    } else {
        server->m_strLocation = a.m_strLocalServerFolder;
    }
    CDesignDoc& doc = Document();
    // The title is requested before the new server joins the list, so its own empty title plays no
    // part. The server is then added after those the template brought.
    server->m_strTitle = doc.ClientData().GetUniqueUpdateServerTitle();
    doc.ClientData().m_aServerFileLocations.push_back(std::move(server));
}

void CNewProjectWizard::AddUploadLocation(const CProjectWizardAnswers& a)
{
    // 1 is FTP, 2 is SFTP and 3 copies to a folder; any other value, such as 0, adds no upload
    // location.
    if (a.m_nUploadMethod < 1 || a.m_nUploadMethod > 3)
        return;
    auto upload = std::make_unique<CUploadLocation>();
    if (a.m_nUploadMethod == 3) {
        upload->m_nUploadMethod = CUploadLocation::MethodCopy;
        upload->m_strLocation = a.m_strUploadFolder;
    } else {
        // FTP and SFTP share one set of answers: method 2 becomes MethodSFTP but still takes the
        // FTP address, port and login, and the passive-mode flag is stored for it too.
        upload->m_nUploadMethod = a.m_nUploadMethod == 1 ? CUploadLocation::MethodFTP : CUploadLocation::MethodSFTP;
        upload->m_strLocation = a.m_strFTPUploadAddress;
        upload->m_nTimeout = a.m_nFTPUploadTimeout;
        upload->m_nPort = a.m_nFTPUploadPort;
        upload->m_strUsername = a.m_strFTPUploadUserName;
        upload->m_strPassword = a.m_strFTPUploadPassword;
        upload->m_bUsePassiveMode = a.m_bFTPUploadUsePassiveMode ? 1 : 0;
    }
    upload->m_bUpload = 1;
    CRVBuildData& build = Document().ProjectData().m_BuildData;
    upload->m_strID = build.GetUniqueUploadLocationName();
    build.m_aUploadLocations.push_back(std::move(upload));
}
