#pragma once
// The toolkit draws its symbolic icons (a tree's expander arrows, among others) from SVG files: the
// first one it draws loads the SVG library, with the libraries under it (an XML parser, Unicode
// tables), in the middle of the main window's first paint. The warm-up loads that library on a
// thread of its own while the main window is being built, so the toolkit finds it mapped. Only the
// dynamic loader runs on the thread: no type of the toolkit is made there, which could deadlock
// with the main thread's. A system without the library goes on as before.
#include <thread>

class CSvgLibraryWarmUp {
public:
    // The library's file name, as the dynamic loader finds it.
    static constexpr const char* kLibrary = "librsvg-2.so.2";

    explicit CSvgLibraryWarmUp(const char* library = kLibrary);
    ~CSvgLibraryWarmUp();
    CSvgLibraryWarmUp(const CSvgLibraryWarmUp&) = delete;
    CSvgLibraryWarmUp& operator=(const CSvgLibraryWarmUp&) = delete;

    // Waits for the thread; whether the library is loaded.
    bool Wait();

private:
    // Declared before the thread, so that it is initialised before the thread can write it.
    bool m_bLoaded = false;
    std::thread m_Thread;
};
