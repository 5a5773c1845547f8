#pragma once
// Draws a loaded simple image (1, 8 or 24 bits) on any wxDC: a window, a memory bitmap for
// previews and thumbnails, a printer.
#include <wx/image.h>

class CRasterImage;
class CSimpleImage;
class wxDC;

// Draw's results besides 0 and the image error codes.
enum : int { kSimpleImageDrawNotLoaded = 1, kSimpleImageDrawNoDc = 3 };

class CSimpleImagePainter {
public:
    // Draws the image at (x, y) from (sourceX, sourceY) of the image: 0 on success,
    // kSimpleImageDrawNotLoaded before a load, kSimpleImageDrawNoDc without a usable DC, else
    // the image error code.
    static int Draw(const CSimpleImage& image, wxDC* dc, int x, int y, int sourceX = 0, int sourceY = 0);
    // The pixels as a wxImage; *result the image error code (0 on success).
    static wxImage ToWxImage(const CRasterImage& image, int* result = nullptr);
};
