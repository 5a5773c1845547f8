/*
 * Walks the client's and then the server's screen lists and picks the screens whose type can show
 * a file. For such a screen it goes through the messages of each language, resolves the path a
 * file message holds and, if the file exists, adds it to the support files and rewrites the
 * message. The messages are changed in place, so content must be the build's copy and not the
 * project itself.
 */
#include "builder/screen_file_collector.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "foundation/file_exists.h"
#include "foundation/folder_relative_path.h"
#include "foundation/native_path.h"
#include "project/screen_list_data.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>
#include <system_error>

namespace {

// The scrolling-text control of the scrolling-text and licence screens.
constexpr int32_t kTextControlID = 400;
// SpecifyType of a control showing its message's text rather than a file.
constexpr int32_t kSpecifyMessageText = 1;

bool CanShowFile(int32_t type)
{
    return type == kScreenScrollingText || type == kScreenLicenseAgreement || type == kScreenCustom;
}

// Null lists and null screens are skipped, so the visitor can rely on a real screen.
template <class Visit> void ForEachScreen(const CScreenListVector& lists, Visit visit)
{
    for (const auto& list : lists) {
        if (!list)
            continue;
        for (const auto& screen : list->m_aScreens) {
            if (screen)
                visit(*screen);
        }
    }
}

} // namespace

std::string CScreenFileCollector::MakeClientPath(const std::string& path)
{
    // The client runs on Windows; a folder written with either separator is no use to it.
    size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return path;
    // Only the part after the last separator of either kind is kept: "C:\docs/licence.txt" gives
    // "%TempLaunchFolder%\licence.txt".
    return kTempLaunchFolder + path.substr(separator + 1);
}

int32_t CScreenFileCollector::CollectScreenFiles()
{
    m_log.LogLine("Collecting extra screen files...");
    auto collect = [this](CVYXScreenBase& screen) {
        if (CanShowFile(screen.m_nType))
            CollectScrollTextFiles(screen);
    };
    ForEachScreen(m_content.m_ClientData.m_aScreenLists, collect);
    ForEachScreen(m_content.m_ServerData.m_aScreenLists, collect);
    return 0;
}

bool CScreenFileCollector::ShowsMessageText(const CVYXScreenBase& screen)
{
    // The cast gives null when the control is missing or of another class; the screen then counts
    // as showing a file and its messages are searched.
    const auto* control =
        dynamic_cast<const CVYXCtrlScrollingText*>(screen.FindControlByID(kTextControlID));
    return control && control->m_nSpecifyType == kSpecifyMessageText;
}

void CScreenFileCollector::CollectScrollTextFiles(CVYXScreenBase& screen)
{
    const bool custom = screen.m_nType == kScreenCustom;
    // A custom screen is not asked about its text control; its file messages are taken whatever
    // that control shows.
    if (!custom && ShowsMessageText(screen))
        return;
    for (const auto& language : screen.m_aLanguageFiles) {
        if (!language)
            continue;
        for (CVYXMessageID& message : language->m_aMessages) {
            // A part of the id is enough, so ids with something before or after the fixed text
            // match too.
            if (message.m_strID.View().find(kFileMessageID) == std::string_view::npos)
                continue;
            const std::string file =
                ResolveAgainstFolder(message.m_strText, m_content.m_strProjectFolder);
            // The resolved path serves the disk check and the support list, while the new message
            // is made from the text as written. A missing file leaves both alone, yet on screens
            // other than custom ones it still ends the search in this language.
            if (StoredFileExists(file)) {
                m_content.m_aSupportFiles.push_back(file);
                message.m_strText = MakeClientPath(message.m_strText);
            }
            // Other screens have one file message per language.
            if (!custom)
                break;
        }
    }
}
