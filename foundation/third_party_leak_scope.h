#pragma once
// Leaves out of leak reports what this thread allocates while an object of this class lives.
// Only for a call into a library that abandons memory we cannot free (on a failure path, or at its
// start-up); a build without the leak checker compiles it to nothing.
#if defined(__SANITIZE_ADDRESS__)
#define RV_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RV_LEAK_CHECKER 1
#endif
#endif

#ifdef RV_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>

class CThirdPartyLeakScope {
public:
    CThirdPartyLeakScope() { __lsan_disable(); }
    ~CThirdPartyLeakScope() { __lsan_enable(); }
    CThirdPartyLeakScope(const CThirdPartyLeakScope&) = delete;
    CThirdPartyLeakScope& operator=(const CThirdPartyLeakScope&) = delete;
};
#else
class CThirdPartyLeakScope {};
#endif
