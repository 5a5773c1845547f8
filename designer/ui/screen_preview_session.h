#pragma once
// Runs screens in a window of their own as the end user would see them (CScreenPreviewHostWnd):
// the start screen with live control windows, the keyboard and the screen's window title, modal
// over the parent until the window is closed. Scripts do not run at design time: the screen's
// events go to its event hook, and the preview shows one screen.
#include <memory>
#include <string>
#include <vector>
#include <wx/weakref.h>

class CScreenPreviewHostWnd;
class CVYXScreenBase;
class wxWindow;

class CScreenPreviewSession {
public:
    // Results of Run besides 0 and an end request's result.
    static constexpr int kNoScreensOrParent = 1;
    static constexpr int kNoWindow = 3;

    CScreenPreviewSession() = default;
    ~CScreenPreviewSession();
    CScreenPreviewSession(const CScreenPreviewSession&) = delete;
    CScreenPreviewSession& operator=(const CScreenPreviewSession&) = delete;

    // Shows the screen named start (with case; the first screen when none has the name) in a new
    // window centred on the screen. With bNoLoop it returns at once, the window showing unless
    // the hidden flag is set; otherwise it returns when the window is closed: 0, or the result
    // of an end request. kNoScreensOrParent without screens or a live parent ("Failed to create
    // canvas" and kNoWindow when no window can be made). An empty list closes the window at once.
    // The screens are not copied: they must outlive the session.
    int Run(std::vector<std::unique_ptr<CVYXScreenBase>>* screens, wxWindow* parent,
            const std::string& startScreen, bool bNoLoop);
    // Hides and destroys the window, leaving the screens without windows.
    void Close();

    // When set before Run, the window is never shown.
    void SetHidden(bool bHidden) { m_bHidden = bHidden; }
    // The window while it exists, else null.
    CScreenPreviewHostWnd* GetHostWnd() const { return m_pHost.get(); }

private:
    wxWeakRef<CScreenPreviewHostWnd> m_pHost;
    bool m_bHidden = false;
};
