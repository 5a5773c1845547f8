// Loads arbitrary text as a catalogue file and uses every definition read from it: prototypes,
// sample calls, reports, value checks and the call lines made from them. Nothing may crash or hang.
#include "foundation/xml_document.h"
#include "project/action_template_list.h"
#include "project/vyx_action.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CXmlDocument doc;
    if (!doc.SetDocumentText(text))
        return 0;
    CActionTemplateList list;
    if (!list.AppendFromXml(doc, kActionOriginFile, {}))
        return 0;
    list.GetNameList();
    list.GetTextReport();
    list.GetHtmlReport();
    for (const auto& definition : list.GetTemplates()) {
        definition->GetPrototype();
        definition->GetCategory();
        list.GetSampleCall(definition->m_strName);
        std::string message;
        for (const CActionArgument& argument : definition->m_aArguments) {
            argument.Validate(argument.m_strEasyDefault, message);
            argument.CheckStringConstraint(argument.m_strDefault, message);
            argument.CheckNumberConstraint(argument.m_strDefault, message);
            CActionArgument::IsValidVariableName(argument.m_strName, message);
        }
        CVYXAction call;
        call.InitFromTemplate(definition.get());
        std::string name;
        list.GetCalledActionName(call.GetScriptText(), name);
        list.GetCalledActionName(call.GetScriptTextForTemplate(definition.get()), name);
    }
    return 0;
}
