#pragma once
// The file dialog for pictures: below the file list, an "Image Preview" of the selected file
// with its width, height and colour depth, and a "Show Preview" switch kept in the profile
// ("Prefs"/"ShowImagePreview").
#include <string>
#include <wx/bitmap.h>
#include <wx/filedlg.h>
#include <wx/panel.h>

class wxCheckBox;
class wxStaticText;

class CImagePreviewPanel : public wxPanel {
public:
    static constexpr int kAreaWidth = 142;
    static constexpr int kAreaHeight = 116;

    explicit CImagePreviewPanel(wxWindow* parent);
    ~CImagePreviewPanel() override;

    // Shows the picture of a native path (nothing for a file that is no picture) when the
    // preview is on.
    void ShowFile(const std::string& path);
    void SetShowPreview(bool show);
    bool IsPreviewShown() const;

    wxStaticText* GetWidthText() const { return m_pWidth; }
    wxStaticText* GetHeightText() const { return m_pHeight; }
    wxStaticText* GetDepthText() const { return m_pDepth; }
    // The picture as drawn (not Ok when there is none).
    const wxBitmap& GetPicture() const { return m_picture; }

private:
    void Preview();
    void OnPaintArea(wxPaintEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    std::string m_strPath;
    wxBitmap m_picture;
    wxWindow* m_pArea = nullptr;
    wxStaticText* m_pWidth = nullptr;
    wxStaticText* m_pHeight = nullptr;
    wxStaticText* m_pDepthLabel = nullptr;
    wxStaticText* m_pDepth = nullptr;
    wxCheckBox* m_pShow = nullptr;
};

class CImagePreviewFileDlg : public wxFileDialog {
public:
    // As wxFileDialog; open picks wxFD_OPEN or wxFD_SAVE, added to style.
    CImagePreviewFileDlg(bool open, const wxString& fileName, long style, const wxString& wildcard,
                         wxWindow* parent);
};
