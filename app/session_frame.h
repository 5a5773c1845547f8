#pragma once
// The main frame the session's services work for: the application hands it over once it has made
// it, and it counts as gone as soon as the frame begins to go (its life token), so a service
// called after that does what it does with no frame open.
#include "foundation/ui/no_frame_services.h"

#include <memory>

class CDesignDoc;
class CMainFrame;
class wxWindow;

class CSessionFrame {
public:
    void Attach(CMainFrame& frame);

    // Null with no frame, or once it has begun to go.
    CMainFrame* GetFrame() const;
    CDesignDoc* GetDocument() const;
    wxWindow* GetWindow() const;
    // The frame's services, or those of no frame.
    IFrameServices& Services();

private:
    CNoFrameServices m_NoFrame;
    CMainFrame* m_pFrame = nullptr;
    std::weak_ptr<const void> m_Life;
};
