#pragma once
// Which pages the "Screen Properties" sheet shows for a screen kind, in tab order, and the help
// topics that go with them. The settings page, the Style page and the Actions page are windows of
// other parts of the designer and of the script editor: the sheet asks its page factory for them
// and leaves out a page nobody has made.
#include "screens/screen_props_page.h"

#include <cstdint>
#include <string>
#include <vector>

class CScreenPropsPageTable {
public:
    // The pages of a screen of that type code, in tab order. Select Packages (145) has no
    // settings page; a code outside the table gets neither a settings nor an Attributes page.
    static std::vector<EScreenPropsPage> PagesFor(int32_t nType);
    static bool IsKnownType(int32_t nType);
    // The Attributes page of the progress kinds (130, 155).
    static bool IsProgressKind(int32_t nType);
    // The help topic of the Actions page ("SCREEN_EVENTS" for a code outside the table).
    static std::string ActionsHelpKey(int32_t nType);
    // The help topic of the Attributes page; empty for a code outside the table.
    static std::string AttributesHelpTopic(int32_t nType);
};
