#pragma once
// Gives a top-level window the picture of an image with an alpha channel: the window takes the
// image's size and shows it with its transparency, where the system can make windows
// see-through. A window made with wxFRAME_SHAPED also takes the outline of the picture's visible
// pixels.
#include <string>

class CRasterImage;
class wxWindow;

class CLayeredImagePainter {
public:
    enum : int {
        kOk = 0,
        kNoWindow = 1,
        kNotAWindow = 2,
        kNotSupported = 3,
        kNoImage = 4,
        kNoAlpha = 5,
        kCannotLoad = 7,
    };

    virtual ~CLayeredImagePainter() = default;

    // Whether the system can show this window see-through.
    static bool IsSupported(wxWindow* window);
    // kOk or the first failure, in the order of the codes; a failure leaves the window as it was.
    int Paint(wxWindow* window, const CRasterImage* image);
    // Loads a native path keeping its alpha channel, then Paint.
    int PaintFile(wxWindow* window, const std::string& path);
};
