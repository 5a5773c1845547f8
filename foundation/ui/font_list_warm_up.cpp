/*
 * Creates Pango's default font map early; Pango owns it, so nothing is released here.
 */
#include "foundation/ui/font_list_warm_up.h"

#include <pango/pangocairo.h>

void CFontListWarmUp::Start()
{
    pango_cairo_font_map_get_default();
}
