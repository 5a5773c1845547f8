// CVYXScreenBase: the message tables, one per language of the project.
#include "screens/vyx_screen_base.h"

#include "foundation/file_info_array.h"
#include "foundation/native_path.h"
#include "screens/screen_document.h"
#include "screens/language_map_list.h"
#include "screens/message_id_index.h"
#include "screens/screen_string_id_plan.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_language_map.h"

#include <algorithm>

namespace {

// A template's message files lie in a folder named like the template; a name that is not a plain
// folder name would lead the search out of the screens folder.
bool IsPlainFolderName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/") == std::string::npos;
}

// The first message file ("*.xml") of the folder that holds a table of the language.
std::string FindMessageFileIn(const std::filesystem::path& folder, const CVYXLanguageMap& language)
{
    CFileInfoArray files;
    files.FindFiles(folder.string() + "/", "*.xml", false, 0, false);
    for (const CFileInfo& file : files) {
        CVYXLanguageFile table;
        if (CLanguageMapList::LoadMessageFile(file.m_strPath, &table) &&
            CVYXLanguageMap::IsSameLanguage(&table.m_Language, &language))
            return file.m_strPath;
    }
    return {};
}

// The plan that AddStringID and RemoveStringID of one screen tell what they would do, while
// PlanStringIds runs for it. It is kept here rather than in the screen, so that a save, which
// plans every screen, writes into no screen whose tables it leaves as they are.
struct SActivePlan {
    const CVYXScreenBase* pScreen = nullptr;
    CScreenStringIdPlan* pPlan = nullptr;
};
// Per thread by rule: a save writes into no screen it leaves as it is, so the plan cannot be the
// screen's; it belongs to the one PlanStringIds call running on this thread, and handing it
// through every kind's AddStringIDs and PruneStringIDs would make each kind carry it.
thread_local SActivePlan t_activePlan;

CScreenStringIdPlan* ActivePlanOf(const CVYXScreenBase* screen)
{
    return t_activePlan.pScreen == screen ? t_activePlan.pPlan : nullptr;
}

// Makes plan the active one of screen for its lifetime.
class CActivePlanScope {
public:
    CActivePlanScope(const CVYXScreenBase* screen, CScreenStringIdPlan& plan) : m_was(t_activePlan)
    {
        t_activePlan = {screen, &plan};
    }
    ~CActivePlanScope() { t_activePlan = m_was; }
    CActivePlanScope(const CActivePlanScope&) = delete;
    CActivePlanScope& operator=(const CActivePlanScope&) = delete;

private:
    SActivePlan m_was;
};

} // namespace

void CVYXScreenBase::SetMessageText(CMessageList& messages, std::string_view id,
                                    std::string_view text)
{
    for (CVYXMessageID& message : messages) {
        if (message.m_strID == id) {
            message.m_strText = text;
            return;
        }
    }
    messages.emplace_back(id, std::string(text));
}

void CVYXScreenBase::AddStringID(std::string_view id, std::string_view defaultText)
{
    if (CScreenStringIdPlan* plan = ActivePlanOf(this)) {
        plan->Added(id, defaultText);
        return;
    }
    for (const auto& table : m_aLanguageFiles) {
        if (!table->FindMessage(id))
            table->m_aMessages.emplace_back(id, std::string(defaultText));
    }
}

// AddStringIDs for a screen just read. A kind with many ids (an edit-fields screen asks for 160)
// would otherwise search its whole tables for each and grow them many times: the ids are
// gathered first, then each table grows once and looks them up in an index.
void CVYXScreenBase::AddStringIDsIndexed()
{
    // cache: its room is used again by every screen this thread reads.
    thread_local CScreenStringIdPlan asked;
    asked.Clear();
    {
        CActivePlanScope scope(this, asked);
        AddStringIDs();
    }
    for (const auto& table : m_aLanguageFiles) {
        CMessageList& messages = table->m_aMessages;
        messages.reserve(messages.size() + asked.AddedCount());
        CMessageIdIndex index;
        for (size_t i = 0; i < asked.AddedCount(); ++i) {
            if (index.Find(messages, asked.AddedID(i)))
                continue;
            messages.emplace_back(asked.AddedID(i), std::string(asked.AddedText(i)));
            index.Appended(messages);
        }
    }
}

void CVYXScreenBase::RemoveStringID(std::string_view id)
{
    if (CScreenStringIdPlan* plan = ActivePlanOf(this)) {
        plan->Removed(id);
        return;
    }
    for (const auto& table : m_aLanguageFiles) {
        auto& messages = table->m_aMessages;
        auto found = std::find_if(messages.begin(), messages.end(),
                                  [id](const CVYXMessageID& message) { return message.m_strID == id; });
        if (found != messages.end())
            messages.erase(found);
    }
}

// Asks the kind what pruning and adding back would do, changing nothing. False when the plan
// cannot stand in for pruning (see CScreenStringIdPlan::Examine).
bool CVYXScreenBase::PlanStringIds(CScreenStringIdPlan& plan)
{
    CActivePlanScope scope(this, plan);
    PruneStringIDs();
    AddStringIDs();
    return plan.Examine(m_aLanguageFiles);
}

void CVYXScreenBase::SynchronizeLanguages(const CLanguageMapVector* languages)
{
    if (!languages)
        return;
    for (const auto& language : *languages) {
        if (!language)
            continue;
        CVYXLanguageFile* table =
            m_LanguageSelector.FindLanguageFile(language->m_nPrimary, language->m_aSecondary);
        if (table)
            table->m_Language.m_bDefault = language->m_bDefault;
        else
            AddProjectLanguage(*language);
    }
    if (m_pDocument) {
        const CLanguageMapList& known = m_pDocument->GetLanguageMapList();
        RemoveTablesIf([&known](const CVYXLanguageFile& table) {
            return !known.FindLanguage(table.m_Language.m_nPrimary, table.m_Language.m_aSecondary);
        });
    }
    RemoveTablesIf([languages](const CVYXLanguageFile& table) {
        return std::none_of(languages->begin(), languages->end(), [&table](const auto& language) {
            return CVYXLanguageMap::IsSameLanguage(language.get(), &table.m_Language);
        });
    });
    if (m_nType == kScreenLicenseAgreement)
        AddStringID("IDS_CTRL_SCROLLTEXT_FILE", "");
}

// A table for a project language the screen lacks: from the template's message file, else a copy
// of the default table's texts, else the default texts.
void CVYXScreenBase::AddProjectLanguage(const CVYXLanguageMap& language)
{
    auto table = std::make_unique<CVYXLanguageFile>();
    std::string path = FindTemplateMessageFile(&language);
    if (!path.empty()) {
        CLanguageMapList::LoadMessageFile(path, table.get());
        table->m_Language.m_bDefault = language.m_bDefault;
    } else {
        CVYXLanguageMap::CopyLanguage(&language, &table->m_Language);
        table->m_Language.m_bDefault = language.m_bDefault;
        // The table holds its own texts; the program's message file it came from is this
        // machine's, which the saved project does not keep, so the client data must not either.
        table->m_Language.m_strMsgFile.clear();
        if (const CVYXLanguageFile* source = m_LanguageSelector.FindDefaultLanguageFile()) {
            table->m_aMessages = source->m_aMessages;
        } else {
            AddDefaultTexts(table->m_aMessages);
        }
    }
    m_aLanguageFiles.push_back(std::move(table));
}

void CVYXScreenBase::RemoveTablesIf(const std::function<bool(const CVYXLanguageFile&)>& unwanted)
{
    std::erase_if(m_aLanguageFiles, [this, &unwanted](const auto& table) {
        if (!unwanted(*table))
            return false;
        if (m_LanguageSelector.GetCurrent() == table.get())
            m_LanguageSelector.ClearCurrent();
        return true;
    });
}

std::string CVYXScreenBase::FindTemplateMessageFile(const CVYXLanguageMap* language) const
{
    const IScreenDocument* document = m_pDocument;
    if (!language || !document || !IsPlainFolderName(m_strTemplateName))
        return {};
    // The user's own copy of a template comes before the one the program ships.
    const std::string userFolder = document->GetUserScreensFolder();
    if (!userFolder.empty()) {
        std::string path = FindMessageFileIn(
            ResolvePathNoCase(userFolder, m_strTemplateName), *language);
        if (!path.empty())
            return path;
    }
    return FindMessageFileIn(ResolvePathNoCase(ToNativePath(document->GetProgramFolder()),
                                               "Screens\\" + m_strTemplateName),
                             *language);
}
