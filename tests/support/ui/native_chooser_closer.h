#pragma once
// Ends each file or folder chooser that shows, with Cancel from inside its own loop, and counts
// them. The toolkit's native choosers send no show event: a closer that waits for one never sees
// them.
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

namespace UiTest {

class CNativeChooserCloser : public wxModalDialogHook {
public:
    CNativeChooserCloser() { Register(); }
    ~CNativeChooserCloser() override { Unregister(); }
    CNativeChooserCloser(const CNativeChooserCloser&) = delete;
    CNativeChooserCloser& operator=(const CNativeChooserCloser&) = delete;

    int Closed() const { return m_nClosed; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!wxDynamicCast(dialog, wxDirDialog) && !wxDynamicCast(dialog, wxFileDialog))
            return wxID_NONE;
        ++m_nClosed;
        dialog->CallAfter([dialog] {
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    int m_nClosed = 0;
};

} // namespace UiTest
