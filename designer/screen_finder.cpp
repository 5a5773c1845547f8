/*
 * Builds functions that turn an instance id back into a screen, by searching a document's project
 * screens at call time or by comparing with one given screen.
 */
#include "designer/screen_finder.h"

#include "screens/screen_document.h"
#include "screens/vyx_screen_base.h"

ScreenFinder ProjectScreenFinder(IScreenDocument* document)
{
    return [document](uint64_t nInstanceId) -> CVYXScreenBase* {
        if (!document)
            return nullptr;
        CVYXScreenBase* found = nullptr;
        document->ForEachProjectScreen([&](CVYXScreenBase& screen) {
            if (!found && screen.GetInstanceId() == nInstanceId)
                found = &screen;
        });
        return found;
    };
}

ScreenFinder SingleScreenFinder(CVYXScreenBase* screen)
{
    // The id is read now, so a later call does not touch the screen to compare.
    const uint64_t nId = screen ? screen->GetInstanceId() : 0;
    return [screen, nId](uint64_t nInstanceId) { return nInstanceId == nId ? screen : nullptr; };
}
