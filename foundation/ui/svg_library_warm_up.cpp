#include "foundation/ui/svg_library_warm_up.h"

#include <dlfcn.h>

CSvgLibraryWarmUp::CSvgLibraryWarmUp(const char* library)
    : m_Thread([this, library] {
          // Kept in the process once loaded, as the toolkit keeps it: the handle can go at once.
          void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
          m_bLoaded = handle != nullptr;
          if (handle)
              ::dlclose(handle);
      })
{
}

CSvgLibraryWarmUp::~CSvgLibraryWarmUp()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

bool CSvgLibraryWarmUp::Wait()
{
    if (m_Thread.joinable())
        m_Thread.join();
    return m_bLoaded;
}
