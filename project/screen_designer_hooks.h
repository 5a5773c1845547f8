#pragma once
// What the project document asks of the screen designer: reloading the two screens panes after
// the project's screen lists changed, and running the live preview of a list of screens. The
// designer installs the real hooks; until then there are no panes and no preview window.
#include "foundation/scoped_service.h"

#include <memory>
#include <string>
#include <vector>

class CVYXScreenBase;

class IScreenDesignerHooks {
public:
    virtual ~IScreenDesignerHooks() = default;

    // Both panes rebuild their trees from the document's screen lists; the client pane then
    // selects the first screen of its first list when asked to.
    virtual void ReloadScreenPanes(bool bSelectFirstClientScreen) = 0;
    // Shows the screens in a preview window of their own and returns when it is closed.
    // parent: the owner window's native handle, or null.
    virtual void RunScreenPreview(std::vector<std::unique_ptr<CVYXScreenBase>>& screens,
                                  void* parent, const std::string& startScreen) = 0;
    // The project's theme name changed and the theme was applied anew: the preview drops the
    // pictures it kept and the client screens pane shows its screen again.
    virtual void OnProjectThemeChanged() {}
    // Screens of both panes changed other than through a pane (a theme applied to every screen,
    // the project's languages edited): the panes' undo and redo start again from them as they are.
    virtual void OnScreensChangedOutsidePanes() {}
};

// The hooks in force; never null.
IScreenDesignerHooks& ScreenDesignerHooks();
// Installs the hooks (nullptr restores the ones that do nothing). The caller keeps ownership.
void SetScreenDesignerHooks(IScreenDesignerHooks* hooks);

template <>
struct ServiceSeam<IScreenDesignerHooks> {
    static IScreenDesignerHooks* Installed() { return &ScreenDesignerHooks(); }
    static void Install(IScreenDesignerHooks* service) { SetScreenDesignerHooks(service); }
};
