/*
 * Registers the designer's pages first, then those of the script editor.
 */
#include "app/screen_props_pages.h"

#include "designer/ui/designer_pages.h"
#include "scripting/ui/scripting_pages.h"

void RegisterScreenPropsPages()
{
    RegisterDesignerScreenPropsPages();
    RegisterScriptingPages();
}
