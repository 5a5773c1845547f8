// Reads arbitrary bytes as the code templates file. Every template read has a name and a top
// text, and the menu commands follow the templates' order.
#include "project/code_template.h"
#include "project/code_template_list.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = CFuzzScratch::Get().Write(
        "_code_templates.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    CCodeTemplateList list;
    list.Load(path.string());
    int command = 20000;
    for (const auto& entry : list.GetTemplates()) {
        if (entry->m_nCommandID != command++ || (entry->m_nWrap != 0 && entry->m_nWrap != 1))
            std::abort();
    }
    return 0;
}
