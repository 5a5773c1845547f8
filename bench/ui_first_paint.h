#pragma once
// The end point of a start-up: the frame's first real paint on the display. The program runs its
// event loop as it would (wxApp::OnRun); when the toolkit's frame clock ends the first paint cycle
// in which the frame drew itself, the drawing is flushed to the display, "painted" printed for the
// timing parent, and the program leaves at once (ending it is not part of starting it, nor is work
// it leaves for after that paint).
//
// wx has no end-of-paint event, and GTK's headers are not among the build's dependencies: the few
// GTK and GObject calls are looked up in the toolkit the process has loaded.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace first_paint {

template <class F>
F Find(const char* name)
{
    void* symbol = ::dlsym(RTLD_DEFAULT, name);
    if (!symbol) {
        std::fprintf(stderr, "first paint: the toolkit has no %s\n", name);
        std::exit(1);
    }
    return reinterpret_cast<F>(symbol);
}

using ConnectFn = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                    void* destroyData, int flags);
constexpr int kConnectAfter = 1;
constexpr unsigned kGiveUpSeconds = 60;

inline bool g_bDrawn = false;

// The frame's widget has drawn itself (its children with it).
inline int OnDrawn(void*, void*, void*)
{
    g_bDrawn = true;
    return 0;
}

// A paint cycle ended: the first in which the frame drew is the end point.
inline void OnAfterPaint(void*, void*)
{
    if (!g_bDrawn)
        return;
    using DisplayFn = void* (*)();
    using FlushFn = void (*)(void*);
    Find<FlushFn>("gdk_display_sync")(Find<DisplayFn>("gdk_display_get_default")());
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    _exit(0);
}

} // namespace first_paint

inline void ReportFirstPaint(wxFrame* frame)
{
    using namespace first_paint;
    // A frame that never paints (a display that shows nothing) ends the program rather than
    // leaving the benchmark waiting: the parent then reports that no first paint came.
    alarm(kGiveUpSeconds);
    frame->Show();
    void* widget = frame->GetHandle();
    using ClockFn = void* (*)(void*);
    void* clock = Find<ClockFn>("gtk_widget_get_frame_clock")(widget);
    const ConnectFn connect = Find<ConnectFn>("g_signal_connect_data");
    if (!clock) {
        std::fputs("first paint: the frame has no frame clock\n", stderr);
        std::exit(1);
    }
    connect(widget, "draw", reinterpret_cast<void (*)()>(&OnDrawn), nullptr, nullptr, kConnectAfter);
    connect(clock, "after-paint", reinterpret_cast<void (*)()>(&OnAfterPaint), nullptr, nullptr, kConnectAfter);
    wxTheApp->OnRun();
    std::fputs("first paint: the event loop ended before the frame painted\n", stderr);
    std::exit(1);
}
