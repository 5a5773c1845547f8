#pragma once
// The modal windows open while the frame lives, and the toolkit's own loops (menus, drags, native
// dialogs), so that the end of a session lets their loops return before the frame (their parent)
// goes: destroying it under a running modal loop deletes the window that loop still uses.
#include "foundation/ui/toolkit_loops.h"

#include <string>
#include <vector>
#include <wx/modalhook.h>

class CModalWindowWatch : public wxModalDialogHook {
public:
    CModalWindowWatch() { Register(); }
    ~CModalWindowWatch() override { Unregister(); }
    CModalWindowWatch(const CModalWindowWatch&) = delete;
    CModalWindowWatch& operator=(const CModalWindowWatch&) = delete;

    bool IsAnyOpen() const { return !m_open.empty() || m_loops.IsAnyRunning(); }
    // Ends the innermost loop: a drag or a menu is cancelled, as Esc would; else the innermost
    // open dialog ends with its safe answer: a dialog with Cancel, a native one (the print dialog)
    // too; a message box with its Cancel button, else its default button (No where the box makes
    // No the default), else OK.
    // Only the innermost loop can end (an outer dialog ended under it closes, but its loop runs on
    // once the inner one returns): the outer ones end on later calls. The title of a dialog with a
    // Cancel button (not a message box) that was cancelled, as its edits are gone; else empty.
    std::string CancelInnermost() const;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxDialog*> m_open;
    CToolkitLoops m_loops;
};
