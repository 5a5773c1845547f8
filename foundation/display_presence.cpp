/*
 * Takes a non-empty DISPLAY or WAYLAND_DISPLAY as a display, without trying to connect.
 */
#include "foundation/display_presence.h"

#include <cstdlib>
#include <initializer_list>

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}
