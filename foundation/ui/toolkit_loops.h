#pragma once
// The toolkit's own nested loops that no dialog of ours stands for: a popup menu (a context menu,
// a toolbar's drop-down, an open menu of the menu bar), a drag, and a native dialog run by the
// toolkit (the print dialog). Each runs until the person answers it; the end of a session answers
// it instead, as Esc would, so that the loop returns before the windows it uses go.
#include <vector>

using GdkDragContext = struct _GdkDragContext;

class CToolkitLoops {
public:
    CToolkitLoops();
    ~CToolkitLoops();
    CToolkitLoops(const CToolkitLoops&) = delete;
    CToolkitLoops& operator=(const CToolkitLoops&) = delete;

    // A drag runs or a menu is shown.
    bool IsAnyRunning() const;
    // Cancels the running drags, else closes the shown menus; false when neither ran.
    bool EndInnermost() const;
    // Answers the topmost shown native dialog with Cancel; false when none is shown.
    static bool CancelNativeDialog();

    // Called by the toolkit's signal hooks.
    void OnDragBegin(GdkDragContext* context);
    void OnDragEnd(GdkDragContext* context);

private:
    unsigned long m_nBeginHook = 0;
    unsigned long m_nEndHook = 0;
    std::vector<GdkDragContext*> m_drags;
};
