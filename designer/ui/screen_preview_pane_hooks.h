#pragma once
// The screen designer's answers to the project document about previews, for its hooks
// (IScreenDesignerHooks): running the live preview of a list of screens, and forgetting the
// pictures of the "Screen Preview" pane after the project's theme changed.
#include <memory>
#include <string>
#include <vector>

class CVYXScreenBase;
class IFramePaneAccess;

// Runs a preview session over the screens, modal over parent (a wxWindow*; nothing is shown
// without one), starting at the named screen.
void RunScreenPreviewSession(std::vector<std::unique_ptr<CVYXScreenBase>>& screens, void* parent,
                             const std::string& startScreen);
// Clears the picture cache of the frame's "Screen Preview" pane; nothing without one.
void ClearScreenPreviewPaneCache(IFramePaneAccess& panes);
