#pragma once
// The Edit menu's commands go to the screens panel that has the keyboard focus, else to the
// active script editor, else nowhere (disabled).
#include <functional>

// A window that takes the Edit menu's commands (Undo, Cut, Find, ...; the main frame's ids).
class IEditTarget {
public:
    virtual ~IEditTarget() = default;
    virtual bool CanRunEditCommand(int command) const = 0;
    virtual void RunEditCommand(int command) = 0;
};

class CEditCommandRouter {
public:
    using TargetQuery = std::function<IEditTarget*()>;

    CEditCommandRouter(TargetQuery focusedPanel, TargetQuery activeEditor)
        : m_FocusedPanel(std::move(focusedPanel)), m_ActiveEditor(std::move(activeEditor))
    {
    }

    // The focused panel, else the active editor, else null.
    IEditTarget* GetTarget() const;
    bool CanRun(int command) const;
    // False when there was no target or it refused the command.
    bool Run(int command) const;

private:
    TargetQuery m_FocusedPanel;
    TargetQuery m_ActiveEditor;
};
