// Reads arbitrary bytes as the help map file. Every topic read must be found again by its ID (as
// that ID's first topic), and asking for actions' help must end.
#include "project/action_template_list.h"
#include "project/help_topic_map.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = CFuzzScratch::Get().Write(
        "_help_map.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    CHelpTopicMap map;
    if (!map.Load(path.string(), "Help.chm", "/nonexistent/Help.chm"))
        return 0;
    static const CActionTemplateList catalogue;
    for (const CHelpTopic& topic : map.GetTopics()) {
        const CHelpTopic* found = map.FindTopic(topic.m_strID);
        if (!found || found->m_strID != topic.m_strID)
            std::abort();
        map.GetActionHelpUrl(topic.m_strID, catalogue);
    }
    return 0;
}
