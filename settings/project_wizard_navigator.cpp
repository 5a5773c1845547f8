/*
 * Steers the wizard from page to page and carries answers from the record to the sheet. Next takes
 * the typed numbers, checks the page, pushes it on the sheet's history, lets Leave copy its
 * answers to the sheet and returns the page PeekNext names; Back pops that history. OnShowPage
 * fills in suggestions when a page opens and reads choices from the sheet, so it depends on the
 * earlier pages having been left through Next. The target value takes a path of its own: value
 * pages load it from the profile, and leaving the target page writes it back.
 */
#include "settings/project_wizard_navigator.h"

#include "foundation/typed_integer.h"
#include "platform/ansi_text.h"
#include "foundation/app_context.h"
#include "foundation/clock.h"
#include "foundation/ini_text.h"
#include "foundation/native_path.h"
#include "project/project_template_data.h"
#include "settings/server_files_prefix_rule.h"
#include "settings/project_wizard_pages.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

using A = CProjectWizardAnswers;

constexpr const char* kTargetSection = "Preferences";
// Names the box for typed numbers and failures; it is no profile key, as the return code is not
// remembered.
constexpr const char* kReturnCodeField = "ReturnCode";

// The key serves twice: it finds the typed text in the map given to Next and names the box in a
// failure.
struct SNumberBox {
    const char* key;
    int32_t A::* member;
};

// A page not listed here gives an empty list, so texts passed for it are ignored by TakeNumbers.
std::vector<SNumberBox> NumberBoxes(int page)
{
    switch (page) {
    case kPageWebServer:
        return {{"LastProjWiz_WebServer_Timeout", &A::m_nWebServerTimeout},
                {"LastProjWiz_WebServer_Port", &A::m_nWebServerPort}};
    case kPageFTPServer:
        return {{"LastProjWiz_FTPServer_Timeout", &A::m_nFTPServerTimeout},
                {"LastProjWiz_FTPServer_Port", &A::m_nFTPServerPort}};
    case kPageUploadFTP:
        return {{"LastProjWiz_FTPUpload_Timeout", &A::m_nFTPUploadTimeout},
                {"LastProjWiz_FTPUpload_Port", &A::m_nFTPUploadPort}};
    case kPageWebPatch:
        return {{"LastProjWiz_WebPatch_Timeout", &A::m_nWebPatchTimeout},
                {"LastProjWiz_WebPatch_Port", &A::m_nWebPatchPort}};
    case kPageFTPPatch:
        return {{"LastProjWiz_FTPPatch_Timeout", &A::m_nFTPPatchTimeout},
                {"LastProjWiz_FTPPatch_Port", &A::m_nFTPPatchPort}};
    case kPagePatchSettings:
        return {{kReturnCodeField, &A::m_nReturnCode}};
    default:
        return {};
    }
}

// A text box that must not be empty: its answer, message and the key naming its box.
struct STextCheck {
    std::string A::* member;
    const char* message;
    const char* field;
};

// The order of the rows decides which message appears, as CheckPage stops at the first empty
// answer: with company and product name both empty, the company is asked for first. The field
// names must match those the pages use for their boxes.
std::vector<STextCheck> TextChecks(int page)
{
    switch (page) {
    case kPageGeneralInfo:
        return {{&A::m_strCompany, "Please enter a company name.", "LastProjWiz_Company"},
                {&A::m_strProductName, "Please enter a product name.", "LastProjWiz_ProductName"},
                {&A::m_strEncKey, "Please enter a server file encryption key.", "EncKey"}};
    case kPageLocalServer:
        return {{&A::m_strLocalServerFolder, "Please enter a network folder path.",
                 "LastProjWiz_LocalServer_Folder"}};
    case kPageWebServer:
        return {{&A::m_strWebServerURL, "Please enter a folder URL.", "LastProjWiz_WebServer_URL"}};
    case kPageFTPServer:
        return {{&A::m_strFTPServerAddress, "Please enter a folder address.",
                 "LastProjWiz_FTPServer_Address"}};
    case kPageServerFilesPrefix:
        return {{&A::m_strServerFilesPrefix, "Please enter a server files prefix.", "ServerFilesPrefix"}};
    case kPageUploadFTP:
        return {{&A::m_strFTPUploadAddress, "Please enter a folder address.",
                 "LastProjWiz_FTPUpload_Address"}};
    case kPageUploadFileCopy:
        return {{&A::m_strUploadFolder, "Please enter a network folder path.", "LastProjWiz_Upload_Folder"}};
    case kPageRegistryValue:
        return {{&A::m_strRegSubKey, "Please enter a sub key.", "LastProjWiz_VerDetect_ByReg_SubKey"},
                {&A::m_strRegValueName, "Please enter a registry \"value.\"",
                 "LastProjWiz_VerDetect_ByReg_ValueName"}};
    case kPageFileVersion:
        return {{&A::m_strFilePath, "Please enter a file path.", "LastProjWiz_VerDetect_ByFile_FilePath"}};
    case kPageINIFileValue:
        return {{&A::m_strINIFilePath, "Please enter an INI file path.", "LastProjWiz_VerDetect_ByINI_FilePath"},
                {&A::m_strINISection, "Please enter an INI file section.", "LastProjWiz_VerDetect_ByINI_Section"},
                {&A::m_strINIValueName, "Please enter an INI file \"value.\"",
                 "LastProjWiz_VerDetect_ByINI_ValueName"}};
    case kPageLocalPatch:
        return {{&A::m_strLocalPatchFilePath, "Please enter an installer/patch file path.",
                 "LastProjWiz_LocalPatch_FilePath"}};
    case kPageWebPatch:
        return {{&A::m_strWebPatchURL, "Please enter a URL.", "LastProjWiz_WebPatch_URL"}};
    case kPageFTPPatch:
        return {{&A::m_strFTPPatchAddress, "Please enter a folder address.", "LastProjWiz_FTPPatch_Address"}};
    case kPagePatchSettings:
        return {{&A::m_strPatchFullPath, "Please enter a destination for the installer/patch file.",
                 "LastProjWiz_PatchSettings_FullPath"}};
    default:
        return {};
    }
}

// The remembered target value of a kind: its key and its default.
std::pair<const char*, std::string> TargetKey(int32_t kind)
{
    // Kinds 0 and 1 share one key, so a version entered for one is offered again for the other.
    if (kind == 0 || kind == 1)
        return {"LastProjWiz_TargetValue_Version", "1.0.0.0"};
    if (kind == 4)
        return {"LastProjWiz_TargetValue_CRC", "0"};
    // The remaining kinds are dates and default to the present local time. The format yields 19
    // characters for a four-digit year, which fits the buffer with its closing zero.
    std::time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return {"LastProjWiz_TargetValue_Date", text};
}

// The target kind of a registry or INI value type (version, ISO date, CRC); -1 for another.
int32_t TargetKindOfValueType(int32_t type)
{
    // Type 1 gives kind 3, a date, and type 2 gives kind 4, a CRC. The range is tested before the
    // table is indexed, because the type may come from a remembered answer.
    static constexpr int32_t kKinds[] = {0, 3, 4};
    return type >= 0 && type <= 2 ? kKinds[type] : -1;
}

// Uses the answer as an index into the pages listed. An answer outside the list, such as a damaged
// remembered number, falls back to the page that follows in the fixed order instead of reading
// past the end: update method 1 leads to kPageSelectTemplate, while 2 leads to whatever follows
// kPageUpdateMethod in kWizardPageOrder.
int ByChoice(int32_t choice, std::initializer_list<int> pages, int page)
{
    if (choice < 0 || choice >= static_cast<int32_t>(pages.size()))
        return CProjectWizardNavigator::NextInOrder(page);
    return *(pages.begin() + choice);
}

} // namespace

CProjectWizardNavigator::CProjectWizardNavigator(CProjectWizardSheet& sheet, CProjectWizardAnswers& answers)
    : m_sheet(sheet), m_answers(answers)
{
}

int CProjectWizardNavigator::NextInOrder(int page)
{
    auto it = std::find(kWizardPageOrder.begin(), kWizardPageOrder.end(), page);
    // Both an unknown page and the last one give 0. The first test must stay first, since stepping
    // beyond end() is not allowed.
    if (it == kWizardPageOrder.end() || it + 1 == kWizardPageOrder.end())
        return 0;
    return *(it + 1);
}

bool CProjectWizardNavigator::IsCRCValue(const std::string& text)
{
    // At most ten digits reach stoull, so it can neither throw nor overflow. The comparison then
    // sets the 32-bit limit: 4294967295 passes and 4294967296 does not. Signs, blanks and
    // hexadecimal letters are refused here.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::stoull(text) <= 4294967295ULL;
}

bool CProjectWizardNavigator::HasMessageFile(const CVYXLanguageMap& language)
{
    // With an error code the file test reports false for an unreadable path instead of throwing.
    std::error_code ec;
    return !language.m_strMsgFile.empty() &&
           std::filesystem::is_regular_file(ToNativePath(language.m_strMsgFile), ec);
}

// Returns -1 when the page is refused, with the reason in *failure if a place for it was given, 0
// when the finished page is confirmed, and otherwise the number of the page to show.
int CProjectWizardNavigator::Next(int page, const WizardNumberTexts& numbers, SWizardCheckFailure* failure)
{
    // Numbers are taken before the texts are checked, so numbers that parse stay in the record
    // even when CheckPage then refuses the page.
    std::optional<SWizardCheckFailure> refused = TakeNumbers(page, numbers);
    if (!refused)
        refused = CheckPage(page);
    if (refused) {
        if (failure)
            *failure = std::move(*refused);
        return -1;
    }
    // The last page passes on no answers and has no successor, so it does not enter the history.
    if (page == kPageFinished)
        return 0;
    m_sheet.PushPage(page);
    Leave(page);
    return PeekNext(page);
}

// Follows the pages actually visited rather than the fixed order, so branches that were skipped
// stay skipped. Typed numbers are not taken and nothing is checked on the way back.
int CProjectWizardNavigator::Back(int page)
{
    // Saving here lets PrimeTarget find the value again when the user moves forward through a
    // value page.
    if (page == kPageTargetVersion)
        StoreTargetValue();
    return m_sheet.PopPage();
}

std::optional<SWizardCheckFailure> CProjectWizardNavigator::TakeNumbers(int page,
                                                                        const WizardNumberTexts& numbers)
{
    // Values are collected first and written once they have all parsed. With a timeout of 45 and a
    // port of "x", the port is reported and the timeout in the record keeps its old value too.
    std::vector<std::pair<int32_t A::*, int32_t>> parsed;
    for (const SNumberBox& box : NumberBoxes(page)) {
        auto typed = numbers.find(box.key);
        // A box without a typed text leaves its answer as it was.
        if (typed == numbers.end())
            continue;
        std::optional<int32_t> value = ParseTypedInteger(typed->second);
        if (!value)
            return SWizardCheckFailure{kIntegerMessage, box.key};
        parsed.emplace_back(box.member, *value);
    }
    for (const auto& [member, value] : parsed)
        m_answers.*member = value;
    return std::nullopt;
}

// The plain tests for empty text come first; the pages with rules of their own follow. Nothing is
// changed, so the check can be repeated freely.
std::optional<SWizardCheckFailure> CProjectWizardNavigator::CheckPage(int page) const
{
    for (const STextCheck& check : TextChecks(page)) {
        if ((m_answers.*check.member).empty())
            return SWizardCheckFailure{check.message, check.field};
    }
    if (page == kPageLanguages)
        return CheckLanguages();
    if (page == kPageTargetVersion)
        return CheckTarget();
    // The field name is empty because no text box is at fault.
    if (page == kPageSelectTemplate && !m_answers.m_pSelectedTemplate)
        return SWizardCheckFailure{"Please select a template.", "", "No Template Selected"};
    return std::nullopt;
}

std::optional<SWizardCheckFailure> CProjectWizardNavigator::CheckLanguages() const
{
    const auto& languages = m_answers.m_aLanguages;
    // Must precede the next test: none_of is true for an empty list, which would give the message
    // about missing language files instead.
    if (languages.empty())
        return SWizardCheckFailure{"You must check at least one language.", ""};
    if (std::none_of(languages.begin(), languages.end(), [](const auto& l) { return HasMessageFile(*l); }))
        return SWizardCheckFailure{"You must select at least one language that has a language file "
                                   "installed.\r\nThese languages are denoted with an asterix (*)",
                                   ""};
    // Searched from the back, so that with several flags the last one counts, the same choice the
    // languages page makes when it fills its default list.
    auto chosen = std::find_if(languages.rbegin(), languages.rend(), [](const auto& l) { return l->m_bDefault; });
    if (chosen == languages.rend())
        return SWizardCheckFailure{"Select a default language.", ""};
    if (!HasMessageFile(**chosen))
        return SWizardCheckFailure{"Your default language does not have a language file installed.\r\n"
                                   "Choose one of your selected languages that has an asterix (*)\r\n"
                                   "beside it as your default language instead.",
                                   ""};
    return std::nullopt;
}

// A CRC target goes into the server script as a bare number, so it must be one.
std::optional<SWizardCheckFailure> CProjectWizardNavigator::CheckTarget() const
{
    if (m_answers.m_strTargetValue.empty())
        return SWizardCheckFailure{"Please enter a target value.", "TargetValue"};
    // Kind 4 is the CRC. For versions and dates a text that is not empty is enough.
    if (m_answers.m_nTargetKind == 4 && !IsCRCValue(m_answers.m_strTargetValue))
        return SWizardCheckFailure{kCRCTargetMessage, "TargetValue"};
    return std::nullopt;
}

// Works from the answers, not from the sheet, and changes nothing, so the next page can be asked
// for without leaving the present one.
int CProjectWizardNavigator::PeekNext(int page) const
{
    const CProjectWizardAnswers& a = m_answers;
    switch (page) {
    case kPageInterfaceType:
        // Interface type 0 visits the theme page; types 1 and 2 go straight to the languages.
        return ByChoice(a.m_nInterfaceType, {kPageTheme, kPageLanguages, kPageLanguages}, page);
    case kPageDownloadMethod:
        // Types 0 and 1 share the web page and differ in the port OnShowPage sets there; 2 is FTP
        // and 3 a network folder.
        return ByChoice(a.m_nServerType, {kPageWebServer, kPageWebServer, kPageFTPServer, kPageLocalServer},
                        page);
    case kPageLocalServer:
    case kPageWebServer:
    case kPageFTPServer:
        return kPageServerFilesPrefix;
    case kPageUploadMethod:
        // Method 0 needs no upload settings and skips ahead. Methods 1 and 2 share the FTP page,
        // where OnShowPage sets port 21 or 22.
        return ByChoice(a.m_nUploadMethod,
                        {kPageVersionIdMethod, kPageUploadFTP, kPageUploadFTP, kPageUploadFileCopy}, page);
    case kPageUploadFTP:
    case kPageUploadFileCopy:
        return kPageVersionIdMethod;
    case kPageVersionIdMethod:
        // Method 3 bypasses the value pages and with them the target page, so no target value is
        // primed on that route.
        return ByChoice(a.m_nVersionIdMethod,
                        {kPageRegistryValue, kPageFileVersion, kPageINIFileValue, kPageUpdateMethod}, page);
    case kPageRegistryValue:
    case kPageFileVersion:
    case kPageINIFileValue:
        return kPageTargetVersion;
    case kPageUpdateMethod:
        return ByChoice(a.m_nUpdateMethod, {kPagePatchLocation, kPageSelectTemplate}, page);
    case kPagePatchLocation:
        return ByChoice(a.m_nPatchDownloadMethod, {kPageWebPatch, kPageWebPatch, kPageFTPPatch, kPageLocalPatch},
                        page);
    case kPageLocalPatch:
    case kPageWebPatch:
    case kPageFTPPatch:
        return kPagePatchSettings;
    case kPagePatchSettings:
    case kPageSelectTemplate:
        return kPageFinished;
    default:
        return NextInOrder(page);
    }
}

// Hands the page's answers to the sheet once Next has accepted them. Pages that open later read
// these copies in OnShowPage, so a choice they depend on has to be copied here.
void CProjectWizardNavigator::Leave(int page)
{
    CProjectWizardAnswers& a = m_answers;
    switch (page) {
    case kPageGeneralInfo:
        m_sheet.m_strProductName = a.m_strProductName;
        m_sheet.m_strEncKey = a.m_strEncKey;
        break;
    case kPageInterfaceType:
        m_sheet.m_nInterfaceType = a.m_nInterfaceType;
        m_sheet.m_bSilentUntilUpdateAvailable = a.m_bSilentUntilUpdateAvailable;
        break;
    case kPageTheme:
        m_sheet.m_strThemeName = a.m_strTheme;
        break;
    case kPageDownloadMethod:
        m_sheet.m_nServerType = a.m_nServerType;
        break;
    case kPageUploadMethod:
        m_sheet.m_nUploadMethod = a.m_nUploadMethod;
        break;
    case kPageVersionIdMethod:
        m_sheet.m_nVersionIdMethod = a.m_nVersionIdMethod;
        break;
    case kPageRegistryValue:
        // Done on leaving the value page so that the target page opens with a value of the right
        // kind. Coming through again loads it from the profile once more, which is why the target
        // page stores its value when it is left.
        PrimeTarget(TargetKindOfValueType(a.m_nRegValueType));
        break;
    case kPageFileVersion:
        // The file page's types 0 to 4 are already target kinds and need no table, unlike the
        // registry and INI types.
        PrimeTarget(a.m_nFileValueType >= 0 && a.m_nFileValueType <= 4 ? a.m_nFileValueType : -1);
        break;
    case kPageINIFileValue:
        PrimeTarget(TargetKindOfValueType(a.m_nINIValueType));
        break;
    case kPageTargetVersion:
        StoreTargetValue();
        break;
    case kPageUpdateMethod:
        m_sheet.m_nUpdateMethod = a.m_nUpdateMethod;
        break;
    case kPagePatchLocation:
        m_sheet.m_nPatchDownloadMethod = a.m_nPatchDownloadMethod;
        break;
    case kPageLocalPatch:
        m_sheet.SetPatchFileName(a.m_strLocalPatchFilePath);
        break;
    case kPageWebPatch:
        m_sheet.SetPatchFileName(a.m_strWebPatchURL);
        break;
    case kPageFTPPatch:
        m_sheet.SetPatchFileName(a.m_strFTPPatchAddress);
        break;
    case kPageSelectTemplate:
        // Next refuses this page while no template is selected, so the placeholder name is a
        // fallback that also avoids reading through a null pointer.
        m_sheet.m_strCustomTemplateName = a.m_pSelectedTemplate ? a.m_pSelectedTemplate->m_strName
                                                                : CProjectWizardSheet::kNoTemplateName;
        break;
    default:
        break;
    }
}

void CProjectWizardNavigator::OnShowPage(int page)
{
    // insert reports true the first time a page is shown by this navigator. Suggestions tied to it
    // are made once, so what the user typed survives going back and returning.
    bool first = m_shown.insert(page).second;
    CProjectWizardAnswers& a = m_answers;
    switch (page) {
    case kPageLanguages:
        EnsureDefaultLanguage();
        break;
    case kPageWebServer:
        // Runs on each showing, so the port follows the server type: 80 for 0 and 443 for 1. Other
        // types leave the port alone.
        if (m_sheet.m_nServerType == 0 || m_sheet.m_nServerType == 1)
            a.m_nWebServerPort = m_sheet.m_nServerType == 0 ? 80 : 443;
        break;
    case kPageServerFilesPrefix:
        if (first)
            a.m_strServerFilesPrefix = CServerFilesPrefixRule::MakePrefix(m_sheet.m_strProductName);
        break;
    case kPageUploadFTP:
        // The usual port for the upload method has to be set before the block below, which may
        // replace it with the port of the update server.
        a.m_nFTPUploadPort = m_sheet.m_nUploadMethod == 2 ? 22 : 21;
        // Server type 2 means the updates are fetched by FTP, so the upload most likely goes to
        // the same place: its address, login and transfer settings are offered as a start.
        if (first && m_sheet.m_nServerType == 2) {
            a.m_strFTPUploadAddress = a.m_strFTPServerAddress;
            a.m_nFTPUploadTimeout = a.m_nFTPServerTimeout;
            a.m_nFTPUploadPort = a.m_nFTPServerPort;
            a.m_strFTPUploadUserName = a.m_strFTPServerUserName;
            a.m_strFTPUploadPassword = a.m_strFTPServerPassword;
            a.m_bFTPUploadUsePassiveMode = a.m_bFTPServerUsePassiveMode;
        }
        break;
    case kPageUploadFileCopy:
        // Likewise for a network folder, server type 3: the folder the updates are read from is
        // suggested as the one to copy them to.
        if (first && m_sheet.m_nServerType == 3)
            a.m_strUploadFolder = a.m_strLocalServerFolder;
        break;
    case kPageWebPatch:
        // Same rule as for the web server page, with the patch's own download method deciding
        // between 80 and 443.
        if (m_sheet.m_nPatchDownloadMethod == 0 || m_sheet.m_nPatchDownloadMethod == 1)
            a.m_nWebPatchPort = m_sheet.m_nPatchDownloadMethod == 0 ? 80 : 443;
        break;
    case kPagePatchSettings:
        if (first)
            a.m_strPatchFullPath = "%SourceFolder%\\Patches\\" + m_sheet.m_strPatchFileName;
        break;
    default:
        break;
    }
}

void CProjectWizardNavigator::PrimeTarget(int32_t kind)
{
    // An unknown value type leaves the previous target value and kind untouched.
    if (kind < 0)
        return;
    auto [key, fallback] = TargetKey(kind);
    std::string text;
    std::optional<std::string> stored;
    // The profile is read afresh on each call, so a value StoreTargetValue wrote a moment ago in
    // the same run is found.
    if (ReadIniFile(AppContext().GetProfilePath(), text))
        stored = CIniText(std::move(text)).FindValue(kTargetSection, key);
    // What counts is whether the key was found, not whether its text is empty. The default also
    // serves when the profile cannot be read.
    m_answers.m_strTargetValue = stored ? *stored : fallback;
    m_answers.m_nTargetKind = kind;
}

// The target page remembers its value itself, whenever it is left: also in a run that is
// cancelled later.
void CProjectWizardNavigator::StoreTargetValue() const
{
    // Without a kind there is no key to store under; this is the state until a value page has
    // primed the target.
    if (m_answers.m_nTargetKind < 0)
        return;
    const std::string& value = m_answers.m_strTargetValue;
    // The length of 3 is needed to search for the zero character as well: built from the literal
    // alone, the string would end before it. A line break would split the entry in the profile, so
    // such a value is not written and the one remembered before stays.
    if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return;
    AppContext().WriteProfileString(kTargetSection, TargetKey(m_answers.m_nTargetKind).first, value);
}

// With languages but none marked default, the first by name becomes the default, as the sorted
// default list selects it.
void CProjectWizardNavigator::EnsureDefaultLanguage()
{
    auto& languages = m_answers.m_aLanguages;
    // The test for an empty list also protects the dereference below, as min_element would return
    // end().
    if (languages.empty() ||
        std::any_of(languages.begin(), languages.end(), [](const auto& l) { return l->m_bDefault; }))
        return;
    // Among names equal but for case, min_element returns the earliest, which agrees with the
    // first entry of a stable sort by name.
    auto first = std::min_element(languages.begin(), languages.end(), [](const auto& x, const auto& y) {
        return AnsiCompareNoCase(x->m_strName, y->m_strName) < 0;
    });
    (*first)->m_bDefault = 1;
}
