#pragma once
// The file tools of the Tools menu: the CRC-32, the MD5 digest or the file version of a chosen
// file, with Copy to put the value on the clipboard. The value is computed on a worker thread;
// while it runs the controls are disabled, the window stays alive and Cancel stops the work.
#include "foundation/file_tool_values.h"
#include "foundation/ui/window_job.h"

#include <string>
#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class CFileToolDlg : public wxDialog {
public:
    CFileToolDlg(wxWindow* parent, CFileToolValues::Mode mode);
    ~CFileToolDlg() override;

    // Computes the file's value on the worker (Browse calls it with the chosen file).
    void StartCompute(const wxString& path);
    bool IsComputing() const { return m_job.IsStarted(); }
    // Stops a running computation; the value box stays as it was.
    void CancelCompute();
    void CopyValue();

    wxTextCtrl* GetFileBox() const { return m_pFile; }
    wxTextCtrl* GetValueBox() const { return m_pValue; }

private:
    void OnBrowse();
    void OnComputed(const wxString& path, bool ok, const std::string& value, const std::string& error);
    void EnableControls(bool enable);

    CFileToolValues::Mode m_nMode;
    wxTextCtrl* m_pFile = nullptr;
    wxTextCtrl* m_pValue = nullptr;
    wxButton* m_pBrowse = nullptr;
    wxButton* m_pCopy = nullptr;
    wxButton* m_pCancel = nullptr;
    // Last, so that its thread has ended before the other members go.
    CWindowJob m_job;
};
