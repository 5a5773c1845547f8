#pragma once
// One frame of a window's top-level window, asked for and watched without waiting: the toolkit
// applies the places and sizes the program gave its windows only in a frame, so input sent to a
// point once the frame has run reaches the window the program placed there. A handler that may
// not pump events (a timer's, run while a wait pumps them) checks Ran() on its next call.
#include <memory>

class wxWindow;
struct _GdkFrameClock;

namespace UiTest {

class CFrameWatch {
public:
    // Asks for a frame of the window's top-level window, when it is shown.
    explicit CFrameWatch(wxWindow* window);
    ~CFrameWatch();
    CFrameWatch(const CFrameWatch&) = delete;
    CFrameWatch& operator=(const CFrameWatch&) = delete;

    // False when the window was not shown: no frame will come.
    bool Asked() const { return m_pClock != nullptr; }
    // The frame has run, and the server has what it sent.
    bool Ran() const;

private:
    _GdkFrameClock* m_pClock = nullptr;
    unsigned long m_nHandler = 0;
    std::unique_ptr<int> m_pFrames = std::make_unique<int>(0);
};

} // namespace UiTest
