// The project document's notice about obsolete plug-ins.
#include "project/design_doc.h"

#include "platform/ansi_text.h"
#include "foundation/notifier.h"
#include "project/design_doc_host.h"

// Collects one line for each project plug-in whose own name matches a built-in action set, and
// shows a single notice if there are any. A build returns at once, so no message interrupts it.
void CDesignDoc::ReportObsoletePlugins()
{
    if (Host().IsBuildMode())
        return;
    std::string lines;
    for (const std::string& name : m_ClientData.m_aPluginNames) {
        const CActionPlugin* plugin = m_environment.Plugins().FindByName(name);
        if (!plugin)
            continue;
        // The name compared is the one the plug-in reports, not the one stored in the project,
        // which served only for the lookup.
        std::string reported = plugin->GetPluginName();
        for (const char* builtIn : {"XML", "Crypto"}) {
            if (AnsiCompareNoCase(reported, builtIn) == 0)
                lines += std::string(builtIn) + "\r\n";
        }
    }
    if (lines.empty())
        return;
    Notifier().Show("Notice",
                    "The following plugins are included in this project\r\n"
                    "but are no longer necessary because the actions they\r\n"
                    "include are now built into this product:\r\n\r\n" +
                        lines +
                        "\r\nAlthough the plugins will still work with this project\r\n"
                        "it is better to remove them in order to save size in\r\n"
                        "your update. You can remove them from\r\nProject > Plugins.");
}
