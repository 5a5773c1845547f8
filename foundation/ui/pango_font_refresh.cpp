#include "foundation/ui/pango_font_refresh.h"

#include "foundation/application_fonts.h"

#include <dlfcn.h>

namespace {

// Pango comes with GTK, already loaded; its functions are looked up there rather than compiled
// against, since nothing else here needs its headers.
using GetDefaultMap = void* (*)();
using GetType = unsigned long (*)();
using IsA = int (*)(void* instance, unsigned long type);
using ConfigChanged = void (*)(void* map);

template <class F>
F Lookup(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

void TellPango()
{
    static const auto getDefault = Lookup<GetDefaultMap>("pango_cairo_font_map_get_default");
    static const auto fcType = Lookup<GetType>("pango_fc_font_map_get_type");
    static const auto isA = Lookup<IsA>("g_type_check_instance_is_a");
    static const auto changed = Lookup<ConfigChanged>("pango_fc_font_map_config_changed");
    if (!getDefault || !fcType || !isA || !changed)
        return;
    void* map = getDefault();
    // Only a fontconfig font map reads fontconfig's list.
    if (map && isA(map, fcType()))
        changed(map);
}

} // namespace

void InstallPangoFontRefresh()
{
    SetApplicationFontsChangedHook(TellPango);
}
