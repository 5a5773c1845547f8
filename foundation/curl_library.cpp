#include "foundation/curl_library.h"

#include "foundation/library_entry.h"

#include <atomic>
#include <cstdarg>
#include <curl/curl.h>

namespace {

std::atomic<bool> g_bCurlLibraryOpen{false};

// The entry points the program uses, looked up once; all null when the library is missing.
struct SCurlEntryPoints {
    decltype(&::curl_easy_init) m_EasyInit = nullptr;
    decltype(&::curl_easy_setopt) m_EasySetopt = nullptr;
    decltype(&::curl_easy_perform) m_EasyPerform = nullptr;
    decltype(&::curl_easy_getinfo) m_EasyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) m_EasyCleanup = nullptr;
    decltype(&::curl_easy_strerror) m_EasyStrerror = nullptr;
    decltype(&::curl_slist_append) m_SlistAppend = nullptr;
    decltype(&::curl_slist_free_all) m_SlistFreeAll = nullptr;
    decltype(&::curl_url) m_Url = nullptr;
    decltype(&::curl_url_set) m_UrlSet = nullptr;
    decltype(&::curl_url_get) m_UrlGet = nullptr;
    decltype(&::curl_url_cleanup) m_UrlCleanup = nullptr;
    decltype(&::curl_free) m_Free = nullptr;
};

SCurlEntryPoints OpenCurlLibrary()
{
    // Local: the library's names stay out of the process's global scope, where ours stand.
    void* library = ::dlopen(CCurlLibrary::kFileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {};
    SCurlEntryPoints p;
    // Looked up on the library's own handle: its definitions, never the forwarders below.
    const bool complete =
        LookUpEntry(library, "curl_easy_init", p.m_EasyInit) &&
        LookUpEntry(library, "curl_easy_setopt", p.m_EasySetopt) &&
        LookUpEntry(library, "curl_easy_perform", p.m_EasyPerform) &&
        LookUpEntry(library, "curl_easy_getinfo", p.m_EasyGetinfo) &&
        LookUpEntry(library, "curl_easy_cleanup", p.m_EasyCleanup) &&
        LookUpEntry(library, "curl_easy_strerror", p.m_EasyStrerror) &&
        LookUpEntry(library, "curl_slist_append", p.m_SlistAppend) &&
        LookUpEntry(library, "curl_slist_free_all", p.m_SlistFreeAll) &&
        LookUpEntry(library, "curl_url", p.m_Url) && LookUpEntry(library, "curl_url_set", p.m_UrlSet) &&
        LookUpEntry(library, "curl_url_get", p.m_UrlGet) &&
        LookUpEntry(library, "curl_url_cleanup", p.m_UrlCleanup) && LookUpEntry(library, "curl_free", p.m_Free);
    if (!complete)
        return {};
    g_bCurlLibraryOpen = true;
    return p;
}

const SCurlEntryPoints& Curl()
{
    static const SCurlEntryPoints entryPoints = OpenCurlLibrary();
    return entryPoints;
}

} // namespace

bool CCurlLibrary::IsOpen()
{
    return g_bCurlLibraryOpen;
}

extern "C" {

CURL* curl_easy_init()
{
    return Curl().m_EasyInit ? Curl().m_EasyInit() : nullptr;
}

// The declarations in curl.h end their named parameters with an enum, which clang flags for
// va_start; both enums are int-sized, so nothing is promoted.
static_assert(sizeof(CURLoption) == sizeof(int) && sizeof(CURLINFO) == sizeof(int));
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// An option's value is a long, a pointer, a function or a curl_off_t, told by the range the
// option's number lies in (as libcurl itself reads it).
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    if (!Curl().m_EasySetopt)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = Curl().m_EasySetopt(handle, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = Curl().m_EasySetopt(handle, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = Curl().m_EasySetopt(handle, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = Curl().m_EasySetopt(handle, option, va_arg(args, curl_off_t));
    else
        result = Curl().m_EasySetopt(handle, option, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* handle)
{
    return Curl().m_EasyPerform ? Curl().m_EasyPerform(handle) : CURLE_FAILED_INIT;
}

// Every item is read into a pointer the caller passes.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    if (!Curl().m_EasyGetinfo)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode result = Curl().m_EasyGetinfo(handle, info, va_arg(args, void*));
    va_end(args);
    return result;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void curl_easy_cleanup(CURL* handle)
{
    if (Curl().m_EasyCleanup)
        Curl().m_EasyCleanup(handle);
}

const char* curl_easy_strerror(CURLcode code)
{
    return Curl().m_EasyStrerror ? Curl().m_EasyStrerror(code) : "libcurl could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    return Curl().m_SlistAppend ? Curl().m_SlistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list)
{
    if (Curl().m_SlistFreeAll)
        Curl().m_SlistFreeAll(list);
}

CURLU* curl_url()
{
    return Curl().m_Url ? Curl().m_Url() : nullptr;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned int flags)
{
    return Curl().m_UrlSet ? Curl().m_UrlSet(url, part, content, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** content, unsigned int flags)
{
    return Curl().m_UrlGet ? Curl().m_UrlGet(url, part, content, flags) : CURLUE_BAD_HANDLE;
}

void curl_url_cleanup(CURLU* url)
{
    if (Curl().m_UrlCleanup)
        Curl().m_UrlCleanup(url);
}

void curl_free(void* memory)
{
    if (Curl().m_Free)
        Curl().m_Free(memory);
}

} // extern "C"
