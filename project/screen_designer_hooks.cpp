/*
 * Holds the program-wide pointer to the screen designer's hooks, which falls back to an object
 * that does nothing.
 */
#include "project/screen_designer_hooks.h"

namespace {

class CNoScreenDesigner final : public IScreenDesignerHooks {
public:
    void ReloadScreenPanes(bool) override {}
    void RunScreenPreview(std::vector<std::unique_ptr<CVYXScreenBase>>&, void*,
                          const std::string&) override
    {
    }
};

CNoScreenDesigner g_noScreenDesigner;
// Does not own its target: hooks must be replaced before their owner destroys them.
IScreenDesignerHooks* g_hooks = &g_noScreenDesigner;

} // namespace

IScreenDesignerHooks& ScreenDesignerHooks() { return *g_hooks; }

void SetScreenDesignerHooks(IScreenDesignerHooks* hooks)
{
    g_hooks = hooks ? hooks : &g_noScreenDesigner;
}
