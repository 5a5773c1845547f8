#pragma once
// A window that shows one picture filling it, loaded from a file the owner names, with a
// one-pixel black frame unless the owner turns it off.
#include "foundation/raster_image.h"

#include <string>
#include <wx/bitmap.h>
#include <wx/window.h>

class CImageBanner : public wxWindow {
public:
    CImageBanner(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

    // A native path; the picture is loaded when the banner is next painted.
    void SetImagePath(const std::string& path);
    void SetBorder(bool border);
    bool IsLoaded() const { return m_bLoaded; }

private:
    void OnPaint(wxPaintEvent& event);
    // The picture at the client size, loading the file on first use.
    const wxBitmap& Picture();

    std::string m_strImagePath;
    bool m_bBorder = true;
    CRasterImage m_image;
    bool m_bLoaded = false;
    bool m_bTried = false;
    wxBitmap m_picture;
};
