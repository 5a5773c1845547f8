#pragma once
// The registry Import Registry Values reads: the Wine prefix's registry files ($WINEPREFIX, else
// ~/.wine) unless a test installs another store.
#include "foundation/scoped_service.h"

class CRegistryStore;

// The store in force; never null.
CRegistryStore& RegistrySource();
// Installs a store (nullptr restores the Wine prefix's). The caller keeps ownership.
void SetRegistrySource(CRegistryStore* store);

template <>
struct ServiceSeam<CRegistryStore> {
    static CRegistryStore* Installed() { return &RegistrySource(); }
    static void Install(CRegistryStore* service) { SetRegistrySource(service); }
};

// What the import commands say when RegistrySource() is not available.
constexpr const char* kNoWinePrefixText = "No Wine prefix was found: set WINEPREFIX or create ~/.wine.";
