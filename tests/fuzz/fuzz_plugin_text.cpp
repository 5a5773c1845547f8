// Arbitrary bytes as the texts an action plug-in returns, through the plug-in's buffer protocol
// (kept or broken as the first byte says): texts come back without NUL bytes and within the
// protocol's limit, and the action XML is read into the catalogue and used.
#include "tests/support/test_paths.h"
#include "project/action_plugin_api.h"
#include "project/action_plugin_list.h"
#include "project/action_template_list.h"
#include "project/vyx_action.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const CActionPluginList& Plugins()
{
    static const CActionPluginList* plugins = [] {
        auto* list = new CActionPluginList;
        list->Scan(TestBuildPath("plugins"));
        if (list->GetPlugins().size() != 1)
            std::abort();
        ::setenv("RV_FUZZ_PLUGIN_TEXT", (CFuzzScratch::Get().Root() / "plugin_text").c_str(), 1);
        return list;
    }();
    return *plugins;
}

void ExpectText(const std::string& text)
{
    if (text.find('\0') != std::string::npos || text.size() >= RV_PLUGIN_MAX_TEXT)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CActionPluginList& plugins = Plugins();
    CFuzzScratch::Get().Write("plugin_text", std::string_view(reinterpret_cast<const char*>(data), size));
    const CActionPlugin& plugin = *plugins.GetPlugins().front();
    // One question of each buffer size; the catalogue asks for the action XML again.
    ExpectText(plugin.GetPluginName());
    ExpectText(plugin.GetAuthorInfo());

    CActionTemplateList list;
    list.LoadPluginActions({plugin.m_strName, plugin.m_strName}, plugins);
    list.GetTextReport();
    for (const auto& definition : list.GetTemplates()) {
        list.GetSampleCall(definition->m_strName);
        CVYXAction call;
        call.InitFromTemplate(definition.get());
        std::string name;
        list.GetCalledActionName(call.GetScriptText(), name);
    }
    return 0;
}
