/*
 * One view pointer shared by the whole program, null until a view is installed and not owned here.
 */
#include "project/design_view.h"

namespace {

IDesignView* g_pView = nullptr;

} // namespace

IDesignView* InstalledDesignView() { return g_pView; }

void InstallDesignView(IDesignView* view) { g_pView = view; }
