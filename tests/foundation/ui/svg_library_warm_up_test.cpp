#include "foundation/ui/svg_library_warm_up.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The warm-up must name the library the toolkit's SVG icons load, or it loads nothing and the
// first paint pays again; a library that is not there changes nothing.
TEST(SvgLibraryWarmUpTest, LoadsTheSvgLibraryAndSkipsAMissingOne)
{
    struct SCase {
        const char* m_pszLibrary;
        bool m_bLoaded;
    };
    for (const SCase& c : {SCase{CSvgLibraryWarmUp::kLibrary, true}, SCase{"libravolin-no-such-library.so.1", false}}) {
        SCOPED_TRACE(c.m_pszLibrary);
        CSvgLibraryWarmUp warmUp(c.m_pszLibrary);
        EXPECT_EQ(warmUp.Wait(), c.m_bLoaded);
        // Waiting again does not start anything new.
        EXPECT_EQ(warmUp.Wait(), c.m_bLoaded);
        void* loaded = ::dlopen(c.m_pszLibrary, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(loaded != nullptr, c.m_bLoaded);
        if (loaded)
            ::dlclose(loaded);
    }
}

} // namespace
