#pragma once
// Looking up a shared library's entry point by name into a typed function pointer.
#include <dlfcn.h>

// Fills entry from the library handle (or RTLD_DEFAULT); false when the name is not there, so a
// chain of look-ups stops at the first missing one.
template <class F>
bool LookUpEntry(void* library, const char* name, F& entry)
{
    entry = reinterpret_cast<F>(::dlsym(library, name));
    return entry != nullptr;
}
