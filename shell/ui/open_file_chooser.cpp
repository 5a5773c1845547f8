/*
 * Holds the file chooser in use behind a global pointer, which starts at the wxFileDialog version
 * and can be swapped at run time.
 */
#include "shell/ui/open_file_chooser.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/filedlg.h>

namespace {

class CNativeOpenFileChooser : public IOpenFileChooser {
public:
    std::string ChooseFileToOpen(wxWindow* parent, const std::string& startFolder) override
    {
        wxFileDialog dialog(parent, "Open", PathToWx(startFolder), "*.rv2",
                            "Project Files (*.rv2)|*.rv2|Ravolin 1.0 Files (*.raz;*.rvp;*.uif)|"
                            "*.raz;*.rvp;*.uif|All Files (*.*)|*",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return {};
        return WxToPath(dialog.GetPath());
    }
};

CNativeOpenFileChooser g_nativeChooser;
IOpenFileChooser* g_chooser = &g_nativeChooser;

} // namespace

IOpenFileChooser& OpenFileChooser() { return *g_chooser; }

// Null selects the native chooser, which keeps g_chooser fit for the dereference in
// OpenFileChooser. An installed chooser must stay alive until it is replaced, as only its address
// is kept.
void SetOpenFileChooser(IOpenFileChooser* chooser) { g_chooser = chooser ? chooser : &g_nativeChooser; }
