#pragma once
// The modal windows open while the frame lives, so that the end of a session lets their loops
// return before the frame (their parent) goes: destroying it under a running modal loop deletes
// the window that loop still uses.
#include <vector>
#include <wx/modalhook.h>

class CModalWindowWatch : public wxModalDialogHook {
public:
    CModalWindowWatch() { Register(); }
    ~CModalWindowWatch() override { Unregister(); }
    CModalWindowWatch(const CModalWindowWatch&) = delete;
    CModalWindowWatch& operator=(const CModalWindowWatch&) = delete;

    bool IsAnyOpen() const { return !m_open.empty(); }
    // Cancels each open dialog that ends on request; a native message box waits for its answer.
    void CancelAll() const;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxDialog*> m_open;
};
