#pragma once
// What the project document asks of the screen designer, over the screens panes: reloading them
// (from any thread: a reload asked for off the UI thread touches nothing there and is posted; one
// that arrives while a document job runs waits for the job's end, the panes meanwhile following
// none of their screens), the live preview of screens, and a change of the project's theme. The
// hooks outlive frames: they ask the frame in force each time (its jobs, its first paint, its
// preview pane), the services of no frame while there is none.
#include "designer/screen_pane_reload_gate.h"
#include "project/screen_designer_hooks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IFrameServices;

class CWxScreenDesignerHooks final : public IScreenDesignerHooks {
public:
    using PreviewRunner = std::function<void(std::vector<std::unique_ptr<CVYXScreenBase>>& screens,
                                             void* parent, const std::string& startScreen)>;
    // The services of the frame in force, or those of no frame.
    using FrameInForce = std::function<IFrameServices&()>;

    explicit CWxScreenDesignerHooks(FrameInForce frame);

    // Runs the preview window (the preview session unless a test sets another).
    void SetPreviewRunner(PreviewRunner runner) { m_PreviewRunner = std::move(runner); }
    // Runs on every change of the project's theme, after the preview pane dropped its pictures
    // and before the client pane shows its screen again.
    void AddThemeChangedCallback(std::function<void()> callback);

    void ReloadScreenPanes(bool bSelectFirstClientScreen) override;
    void RunScreenPreview(std::vector<std::unique_ptr<CVYXScreenBase>>& screens, void* parent,
                          const std::string& startScreen) override;
    void OnProjectThemeChanged() override;
    void OnScreensChangedOutsidePanes() override;

private:
    // A reload posted from another thread may arrive after the hooks have gone: it then finds no
    // frame, and what would wait for one runs at once.
    using FrameLink = std::weak_ptr<const FrameInForce>;
    static CScreenPaneReloadGate::SHooks GateHooks(const FrameLink& frame);
    static void ReloadPanes(const FrameLink& frame, bool selectFirstClientScreen);

    std::shared_ptr<const FrameInForce> m_pFrame;
    CScreenPaneReloadGate m_Gate;
    PreviewRunner m_PreviewRunner;
    std::vector<std::function<void()>> m_aThemeChanged;
};
