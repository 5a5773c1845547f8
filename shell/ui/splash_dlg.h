#pragma once
// The splash window: the program's picture "Data/splash.png", the window taking the picture's
// size; a click closes it when it is closable.
#include "foundation/raster_image.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>

class CSplashDlg : public wxDialog {
public:
    explicit CSplashDlg(wxWindow* parent, bool closable = true);

    bool IsLoaded() const { return m_bLoaded; }
    void SetClosable(bool closable) { m_bClosable = closable; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);

    bool m_bClosable;
    bool m_bLoaded = false;
    wxBitmap m_picture;
};
