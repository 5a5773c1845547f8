/*
 * Keeps this process's extra font files in step with fontconfig's current configuration. Adding
 * and removing both start fontconfig, change the configuration and the list under one mutex, and
 * call the change hook after releasing it. Calls that return false leave the list alone and skip
 * the hook.
 */
#include "foundation/application_fonts.h"

#include "foundation/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct ApplicationFonts {
    std::mutex lock;
    std::vector<std::string> files;
    std::function<void()> changed;
};

ApplicationFonts& Fonts()
{
    static ApplicationFonts fonts;
    return fonts;
}

bool AddToFontconfig(const std::string& path)
{
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())) != 0;
}

// The hook is copied under the lock but called outside it, since a hook that came back into these
// functions would otherwise block on the mutex its own thread holds.
void TellChanged(ApplicationFonts& fonts)
{
    std::function<void()> changed;
    {
        std::lock_guard guard(fonts.lock);
        changed = fonts.changed;
    }
    if (changed)
        changed();
}

} // namespace

bool AddApplicationFontFile(const std::string& path)
{
    StartFontconfig();
    ApplicationFonts& fonts = Fonts();
    {
        std::lock_guard guard(fonts.lock);
        if (!AddToFontconfig(path))
            return false;
        fonts.files.push_back(path);
    }
    TellChanged(fonts);
    return true;
}

bool RemoveApplicationFontFile(const std::string& path)
{
    StartFontconfig();
    ApplicationFonts& fonts = Fonts();
    {
        std::lock_guard guard(fonts.lock);
        // Paths are matched as exact text, and a file added twice is listed twice, so one removal
        // takes out one entry and the other is added back.
        auto found = std::find(fonts.files.begin(), fonts.files.end(), path);
        if (found == fonts.files.end())
            return false;
        fonts.files.erase(found);
        FcConfigAppFontClear(nullptr);
        for (const std::string& file : fonts.files)
            AddToFontconfig(file);
    }
    TellChanged(fonts);
    return true;
}

void SetApplicationFontsChangedHook(std::function<void()> hook)
{
    ApplicationFonts& fonts = Fonts();
    std::lock_guard guard(fonts.lock);
    fonts.changed = std::move(hook);
}
