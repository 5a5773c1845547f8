/*
 * Keeps a library loaded for the object's lifetime; symbols found in it must not be used
 * afterwards.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

CSharedLibrary::CSharedLibrary(const std::string& path)
{
    // Without a slash dlopen would search the system's library paths instead of the working
    // directory.
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    m_handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

CSharedLibrary::~CSharedLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

void* CSharedLibrary::FindSymbol(const char* name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}
