#pragma once
// The welcome dialog at start-up without a project: a borderless picture with four buttons,
// "Create...", "Open...", "Restore..." (the last project) and "Exit...". Its pictures come
// from the password-protected archive "Data/intro.izp". The dialog can be dragged by its
// background; Escape does nothing (the author picks one of the four); F1 shows its help.
#include <string>
#include <wx/bitmap.h>
#include <wx/dialog.h>

class CHoverImageButton;

class CWelcomeDlg : public wxDialog {
public:
    enum Result { kCreate = 0, kOpen = 1, kRestore = 2, kExit = 3 };
    static constexpr const char* kDefaultArchivePassword = "welcome";
    // What F1 shows.
    static constexpr const char* kHelpTopic = "WELCOME";

    // archivePath: the image archive; lastProject: the last project's path, or empty when there
    // is none usable (Restore is then disabled and has no tooltip).
    CWelcomeDlg(wxWindow* parent, const std::string& archivePath, const std::string& lastProject);
    ~CWelcomeDlg() override;

    bool Show(bool show = true) override;
    int GetResult() const { return m_nResult; }
    CHoverImageButton* GetButton(Result which) const { return m_aButtons[which]; }
    // Reads every picture once; false at the first that fails (after its message), keeping those
    // read so far.
    bool LoadImages();
    // Where the dialog goes over the main window: centred, a negative coordinate replaced by
    // the main window's edge.
    static wxPoint CentredOver(const wxRect& mainWindow, const wxSize& dialog);

private:
    bool LoadArchiveImage(const std::string& entry, wxBitmap& target);
    void PlaceButtons();
    void FollowParent(bool bShown);
    void OnParentSized(wxSizeEvent& event);
    void CentreOverParent();
    void OnPaint(wxPaintEvent& event);
    void OnChoice(Result result);
    void OnCharHook(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    std::string m_strArchivePath;
    std::string m_strLastProject;
    int m_nResult = kCreate;
    bool m_bLoaded = false;
    wxBitmap m_Background;
    CHoverImageButton* m_aButtons[4] = {};
    bool m_bDragging = false;
    wxPoint m_DragStart;
};
