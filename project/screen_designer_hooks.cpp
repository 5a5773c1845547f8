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

CNoScreenDesigner g_none;
IScreenDesignerHooks* g_hooks = &g_none;

} // namespace

IScreenDesignerHooks& ScreenDesignerHooks() { return *g_hooks; }

void SetScreenDesignerHooks(IScreenDesignerHooks* hooks) { g_hooks = hooks ? hooks : &g_none; }
