/*
 * Turns a table of recipes into screens. Each recipe names a template, the controls to hide and
 * the version-1.0 texts to bring over. CreateScreen picks a recipe by the record's identity bit,
 * the named Create methods by a fixed bit, and both end in Make, which loads the template, adjusts
 * it and fills its message tables through CopyText. The progress screen also gets two event
 * scripts, put together in the shared m_script builder.
 */
#include "import_v1/standard_screen_factory.h"

#include "foundation/native_path.h"
#include "screens/screen_document.h"
#include "screens/screen_loader.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <initializer_list>

namespace {

// Control ids by which the four standard buttons are looked up on a loaded screen; the templates
// must use the same numbers.
constexpr int32_t kNextButton = 100;
constexpr int32_t kBackButton = 101;
constexpr int32_t kCancelButton = 102;
constexpr int32_t kHelpButton = 103;

struct SMessage {
    const char* id;
    const char* key;
};

const std::initializer_list<SMessage> kNoMessages = {};

// Replaces a backslash followed by n or N with CR LF and copies everything else. The four
// characters A, backslash, n, B become five: A, CR, LF, B. A backslash at the very end has no
// partner and is kept.
std::string WithLineBreaks(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'N')) {
            result += "\r\n";
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

// What sets one standard screen apart from its template. The rows are filled by position, so a
// change in the order of the fields must be made in the table too.
struct CStandardScreenFactory::SScreenRecipe {
    uint32_t bit;
    const char* templateName;
    const char* name; // null: the template's
    // Ids of controls to make invisible; an id the template lacks is skipped.
    std::vector<int32_t> hidden;
    // Whether the Next button shows. It is the only standard button that varies by recipe: Make
    // hides Help and Back and shows Cancel.
    bool next;
    std::vector<SMessage> messages;
    const char* titleKey;
};

namespace {

using Recipe = CStandardScreenFactory::SScreenRecipe;
using Factory = CStandardScreenFactory;

const std::vector<Recipe>& Recipes()
{
    // Built on the first call and kept for the life of the program, so references to its rows stay
    // valid. Two rows may share a template, as UpdateFailed and UpdateCancelled do; the bit and
    // the name tell them apart.
    static const std::vector<Recipe> recipes = {
        {Factory::Welcome, "Welcome", nullptr, {300}, true,
         {{"IDS_CTRL_STATICTEXT_BODY", "MLMSG_WELCOME_MAIN_WIZ"}, {"IDS_CTRL_BUTTON_NEXT", "MSG_BUTTON_NEXT"},
          {"IDS_CTRL_BUTTON_BACK", "MSG_BUTTON_BACK"}, {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CANCEL"}},
         "MSG_WELCOME_TITLE"},
        {Factory::CheckForUpdate, "Download Server Script", "Check for Update", {}, false,
         {{"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "MLMSG_CHECKUPDATE_MAIN_WIZ"},
          {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CANCEL"}},
         "MSG_CHECKUPDATE_TITLE"},
        {Factory::UpdateAvailable, "Update Available", nullptr, {}, true,
         {{"IDS_CTRL_STATICTEXT_BODY", "MLMSG_UPDATEAVAILABLE_MAIN_WIZ"},
          {"IDS_CTRL_BUTTON_NEXT", "MSG_BUTTON_NEXT"}, {"IDS_CTRL_BUTTON_BACK", "MSG_BUTTON_BACK"},
          {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CANCEL"}},
         "MSG_UPDATEAVAILABLE_TITLE"},
        {Factory::AlreadyUpdated, "Already At Target", "Already Updated", {}, false,
         {{"IDS_CTRL_STATICTEXT_BODY", "MLMSG_ALREADYUPDATED_MAIN_WIZ"},
          {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CLOSE"}},
         "MSG_ALREADYUPDATED_TITLE"},
        {Factory::UpdatingSoftware, "Progress Bars", "Updating Software", {901, 213, 214}, false,
         {{"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "MLMSG_UPDATING_MAIN_WIZ"},
          {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CANCEL"}},
         "MSG_UPDATING_TITLE"},
        {Factory::UpdateFinished, "Update Finished", nullptr, {}, false,
         {{"IDS_CTRL_STATICTEXT_BODY", "MLMSG_FINISHED_MAIN_SUCCESS_WIZ"},
          {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CLOSE"}},
         "MSG_FINISHED_TITLE_SUCCESS"},
        {Factory::UpdateFailed, "Update Failed", nullptr, {}, false,
         {{"IDS_CTRL_STATICTEXT_BODY", "MLMSG_FINISHED_MAIN_FAILED_WIZ"},
          {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CLOSE"}},
         "MSG_FINISHED_TITLE_FAILED"},
        {Factory::UpdateCancelled, "Update Failed", "Update Cancelled", {300}, false,
         {{"IDS_CTRL_STATICTEXT_BODY", "MLMSG_FINISHED_MAIN_ABORTED_WIZ"},
          {"IDS_CTRL_BUTTON_CANCEL", "MSG_BUTTON_CLOSE"}},
         "MSG_FINISHED_TITLE_ABORTED"},
    };
    return recipes;
}

const Recipe& RecipeOf(uint32_t bit)
{
    for (const Recipe& recipe : Recipes())
        if (recipe.bit == bit)
            return recipe;
    // The fallback only gives the function something to return: the callers pass enumerators, and
    // each of the eight has a row. CreateScreen searches the table itself because a record's
    // identity may match no row.
    return Recipes().front();
}

} // namespace

// Languages and document are kept by pointer and reference, so both must outlive the factory. The
// program folder is copied here, and a later change of it in the document does not reach
// GetTemplatePath.
CStandardScreenFactory::CStandardScreenFactory(
    const std::vector<std::unique_ptr<v1::CLanguage>>* languages, IScreenDocument& document)
    : m_pLanguages(languages), m_Document(document), m_strProgramFolder(document.GetProgramFolder())
{
}

std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateScreen(const v1::CScreenData* record)
{
    if (!record || !m_pLanguages)
        return nullptr;
    for (const Recipe& recipe : Recipes())
        if (recipe.bit == record->m_nID)
            return Make(recipe);
    return nullptr;
}

std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateWelcomeScreen() { return Make(RecipeOf(Welcome)); }
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateCheckForUpdateScreen() { return Make(RecipeOf(CheckForUpdate)); }
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateUpdateAvailableScreen() { return Make(RecipeOf(UpdateAvailable)); }
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateUpdatingSoftwareScreen() { return Make(RecipeOf(UpdatingSoftware)); }
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateAlreadyUpdatedScreen() { return Make(RecipeOf(AlreadyUpdated)); }
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateUpdateFinishedScreen() { return Make(RecipeOf(UpdateFinished)); }
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateUpdateFailedScreen() { return Make(RecipeOf(UpdateFailed)); }
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::CreateUpdateCancelledScreen() { return Make(RecipeOf(UpdateCancelled)); }

// Loads the recipe's template and applies the recipe to that fresh copy; the caller owns the
// result. Only a failed load gives null. A missing control or message is passed over, leaving that
// part as the template has it.
std::unique_ptr<CVYXScreenBase> CStandardScreenFactory::Make(const SScreenRecipe& recipe)
{
    std::unique_ptr<CVYXScreenBase> screen =
        CScreenLoader(&m_Document).LoadScreenFile(GetTemplatePath(recipe.templateName));
    if (!screen)
        return nullptr;
    // The name is replaced only where the recipe gives one, so "Progress Bars" becomes "Updating
    // Software" while "Welcome" stays.
    if (recipe.name)
        screen->m_strName = recipe.name;
    // Hiding the control is all that clearing its own first setting as well would achieve.
    for (int32_t id : recipe.hidden)
        if (CVYXCtrlBase* control = screen->FindControlByID(id))
            control->SetVisible(false);
    SetButtonVisibility(*screen, false, false, recipe.next, true);
    for (const SMessage& message : recipe.messages)
        SetControlMessage(*screen, message.key, message.id);
    SetWindowTitle(*screen, recipe.titleKey);
    if (recipe.bit == UpdatingSoftware)
        WriteProgressScripts(*screen);
    return screen;
}

// Gives the progress screen its two scripts: On Start runs the actions held in g_VersionScript,
// and On Finish then returns SR_SUCCESS from the screen. The builder is a member used for both, so
// it is cleared before each; otherwise the second event would also receive the lines of the first.
void CStandardScreenFactory::WriteProgressScripts(CVYXScreenBase& screen)
{
    m_script.Clear();
    m_script.AddLine("--Run the actions associated with this version", 0);
    m_script.AddLine("Ravolin.RunScript(g_VersionScript);", 0);
    m_script.StoreInScreenEvent(&screen, "On Start");
    m_script.Clear();
    m_script.AddLine("-- These actions are performed right after the On Start actions.", 0);
    m_script.AddLine("Screen.Return(SR_SUCCESS);", 0);
    m_script.StoreInScreenEvent(&screen, "On Finish");
}

void CStandardScreenFactory::SetButtonVisibility(CVYXScreenBase& screen, bool help, bool back,
                                                 bool next, bool cancel)
{
    for (auto [id, visible] : {std::pair{kHelpButton, help}, std::pair{kBackButton, back},
                               std::pair{kNextButton, next}, std::pair{kCancelButton, cancel}})
        if (CVYXCtrlBase* button = screen.FindControlByID(id))
            button->SetVisible(visible);
}

void CStandardScreenFactory::SetControlMessage(CVYXScreenBase& screen, const std::string& key,
                                               const std::string& messageId) const
{
    CopyText(screen, key, messageId, true);
}

void CStandardScreenFactory::SetWindowTitle(CVYXScreenBase& screen, const std::string& key) const
{
    CopyText(screen, key, "IDS_WINDOW_TITLE", false);
}

// For each version-1.0 language, finds the message with this key and writes its text to the entry
// messageId in the screen's tables of that language. Tables are matched by comparing m_nPrimary
// with the whole language id. If two languages carry the same id, the later one in the list wins.
void CStandardScreenFactory::CopyText(CVYXScreenBase& screen, const std::string& key,
                                      const std::string& messageId, bool lineBreaks) const
{
    // Without languages the template's own texts stay.
    if (!m_pLanguages)
        return;
    for (const auto& language : *m_pLanguages) {
        if (!language)
            continue;
        const v1::CMessage* found = nullptr;
        for (const auto& message : language->m_lstMessages)
            if (message && message->m_strKey == key) {
                found = message.get();
                // The first message with the key counts; later duplicates are ignored.
                break;
            }
        // A language without this message leaves its tables untouched, so the template's text
        // remains there.
        if (!found)
            continue;
        const std::string text = lineBreaks ? WithLineBreaks(found->m_strText) : found->m_strText;
        // The search goes through all tables, since more than one may belong to the language. A
        // table without the entry is skipped; none is added.
        for (const auto& table : screen.GetLanguageFiles())
            if (table && table->m_Language.m_nPrimary == static_cast<int32_t>(language->m_nLanguageID))
                if (CVYXMessageID* entry = table->FindMessage(messageId))
                    entry->m_strText = text;
    }
}

// For "Welcome" the relative part is Screens\Welcome\Welcome.dat: folder and file share the
// template's name. It is put into native form before the lookup, which works on native separators.
std::string CStandardScreenFactory::GetTemplatePath(const std::string& templateName) const
{
    // The program's own files are found whatever the letter case of their names.
    const std::string relative = "Screens\\" + templateName + "\\" + templateName + ".dat";
    return ResolvePathNoCase(ToNativePath(m_strProgramFolder), ToNativePath(relative).string()).string();
}
