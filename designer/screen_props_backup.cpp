/*
 * Serialises a screen into memory on construction and reads it back in Restore, with bookmarks and
 * the selected language saved separately. The screen is held by reference and must outlive the
 * backup.
 */
#include "designer/screen_props_backup.h"

#include "foundation/archive.h"
#include "screens/qm_event.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

namespace {
constexpr size_t kBackupGrowBytes = 32768;
}

CScreenPropsBackup::CScreenPropsBackup(CVYXScreenBase& screen) : m_screen(screen), m_file(kBackupGrowBytes)
{
    CArchive ar(m_file, CArchive::store);
    screen.Serialize(ar);
    for (const auto& event : screen.m_aEvents)
        m_aEventBookmarks.push_back(event->m_aBookmarks);
    if (const CVYXLanguageFile* current = screen.GetLanguageSelector().GetCurrent()) {
        m_bHadLanguage = true;
        m_nPrimary = current->m_Language.m_nPrimary;
        m_aSecondary = current->m_Language.m_aSecondary;
    }
}

bool CScreenPropsBackup::Restore()
{
    m_screen.DeleteContents();
    // Writing left the position at the end of the file, so reading has to start with a rewind.
    m_file.SeekToBegin();
    CArchive ar(m_file, CArchive::load);
    m_screen.Serialize(ar);
    // Bookmarks return to events by position; the double bound covers a read that stopped early
    // and left fewer events.
    for (size_t i = 0; i < m_screen.m_aEvents.size() && i < m_aEventBookmarks.size(); ++i)
        m_screen.m_aEvents[i]->m_aBookmarks = m_aEventBookmarks[i];
    // Reading replaced the tables, so the selector has none current until one is chosen.
    if (m_bHadLanguage && m_screen.GetLanguageSelector().FindLanguageFile(m_nPrimary, m_aSecondary))
        m_screen.GetLanguageSelector().SelectLanguage(m_nPrimary, m_aSecondary);
    return ar.IsOk();
}
