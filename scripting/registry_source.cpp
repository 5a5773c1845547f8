/*
 * Hands out the installed registry store or, without one, the Wine prefix's.
 */
#include "scripting/registry_source.h"

#include "platform/wine_registry_store.h"

namespace {

CRegistryStore* g_pInstalled = nullptr;

CRegistryStore& WinePrefixStore()
{
    // Built on first use, so the prefix folder is looked up only once.
    static CWineRegistryStore store(CWineRegistryStore::FindPrefixFolder());
    return store;
}

} // namespace

CRegistryStore& RegistrySource()
{
    return g_pInstalled ? *g_pInstalled : WinePrefixStore();
}

void SetRegistrySource(CRegistryStore* store)
{
    g_pInstalled = store;
}
