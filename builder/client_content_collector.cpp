// CClientContentCollector: construction, the cancellation test, and the fonts step.
#include "builder/client_content_collector.h"

#include "builder/build_content.h"
#include "builder/build_log.h"
#include "foundation/preferences.h"
#include "project/screen_list_data.h"
#include "screens/screen_document.h"
#include "screens/vyx_screen_base.h"

#include <array>

namespace {

// The order in which a screen's five fonts are embedded.
constexpr std::array<int, kStyleFontCount> kFontOrder = {
    kStyleHeadingsFont, kStyleHeaderFont, kStyleSubheaderFont, kStyleStaticTextFont,
    kStyleControlFont};

// The key takes weight, italic, character set and face name alone, so fonts that differ in
// anything else count as one.
CQMTTFInfo FontKey(const CQMFont& font)
{
    CQMTTFInfo key;
    key.m_nWeight = font.m_nWeight;
    key.m_bItalic = font.m_bItalic;
    key.m_nCharSet = font.m_nCharSet;
    key.m_strFaceName = font.m_strFaceName;
    return key;
}

} // namespace

CClientContentCollector::CClientContentCollector(IBuildLog& log, CBuildContent& content,
                                                 IScreenDocument& document)
    : m_log(log), m_Content(content), m_Document(document)
{
}

// An error already in result wins: a cancel is logged and returned only when the step gave 0. A
// cancel found by an inner call therefore passes through the outer one without being logged again.
int32_t CClientContentCollector::TestCancel(int32_t result)
{
    m_log.PumpMessages();
    if (result == 0 && m_log.IsCancelled()) {
        m_log.AddError(kCancelled, "Build cancelled by user");
        return kCancelled;
    }
    return result;
}

int32_t CClientContentCollector::CollectFonts()
{
    m_log.LogLine("Collecting fonts...");
    CEmbeddedFontList& fonts = m_Content.m_EmbeddedFonts;
    fonts.RemoveAll();
    // The excluded names must be in place before the first AddFont, which checks against them.
    if (const CPreferences* preferences = m_Document.GetPreferences())
        preferences->GetExcludedFonts(fonts.GetExcludedNames());
    int32_t result = 0;
    for (const CScreenListVector* lists :
         {&m_Content.m_ClientData.m_aScreenLists, &m_Content.m_ServerData.m_aScreenLists}) {
        for (const auto& list : *lists) {
            // Stops both loops at the first failure; one in the last client list is caught at the
            // first server list, or by the final return if there is none.
            if (result != 0)
                return result;
            result = CollectScreenFonts(list->m_aScreens);
            // Tested here as well, because a list without screens makes no test of its own.
            result = TestCancel(result);
        }
    }
    return result;
}

int32_t CClientContentCollector::CollectScreenFonts(const CScreenList& screens)
{
    int32_t result = 0;
    for (const auto& screen : screens) {
        if (result != 0)
            break;
        if (screen->m_Style.m_bCustomFonts) {
            // A font that is excluded, collected already or may not be embedded is left out by
            // AddFont itself; the build goes on either way.
            for (int index : kFontOrder)
                m_Content.m_EmbeddedFonts.AddFont(FontKey(screen->m_Style.m_aFonts[index]));
        }
        // Outside the condition, so screens without custom fonts still pump messages and notice a
        // cancel.
        result = TestCancel(result);
    }
    return result;
}
