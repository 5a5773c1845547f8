/*
 * Holds the installed view as a bare pointer, null at first.
 */
#include "project/script_view.h"

namespace {

IScriptView* g_pView = nullptr;

} // namespace

IScriptView* InstalledScriptView() { return g_pView; }

void InstallScriptView(IScriptView* view) { g_pView = view; }
