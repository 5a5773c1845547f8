// Reads arbitrary bytes as a session-variables file and expands texts with what was read: the
// expansion ends within its bounds, and the variables written, read and written again give the
// same text.
#include "foundation/xml_document.h"
#include "screens/session_var.h"
#include "screens/session_var_list.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Written(const CSessionVarList& list)
{
    CXmlDocument doc;
    doc.AddElement("Vars");
    if (!list.SaveXML(doc))
        std::abort();
    return doc.GetDocumentText();
}

void ExpandWithinBounds(const CSessionVarList& list, const std::string& text)
{
    const std::string expanded = list.Expand(text);
    if (expanded.size() > std::max<size_t>(text.size(), CSessionVarList::kMaxExpandedBytes))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = CFuzzScratch::Get().Write(
        "vars.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    CSessionVarList list;
    if (!list.LoadFile(path.string(), true))
        return 0;
    // One expansion through every variable: a variable that names itself doubles the text up
    // to the size bound, which takes seconds, so each input expands once.
    if (!list.GetVars().empty()) {
        std::string text;
        for (const auto& var : list.GetVars())
            text += var->m_strName;
        ExpandWithinBounds(list, text);
    }

    const std::string first = Written(list);
    CXmlDocument doc;
    CSessionVarList again;
    if (!doc.SetDocumentText(first) || !doc.FindElement("Vars") || !again.LoadXML(doc, true) ||
        Written(again) != first)
        std::abort();
    return 0;
}
