#pragma once
// Plays an enhanced metafile's drawing records onto a 24-bit image with cairo: the header's frame
// at 72 pixels an inch gives the image's size, and the records drawn are the ones drawing programs
// write for shapes and pictures (mapping modes, window and viewport, world transforms, pens,
// brushes, rectangles, ellipses, polygons and polylines of 16- and 32-bit points, lines, Bézier
// curves and device-independent bitmaps). Text and any other record are passed over.
//
// A file is hostile until proven otherwise: every record is checked against its own size and the
// file's before it is read, the image keeps to the program's image limits, and playing stops
// once the file has painted 16 pages of the largest image or after a time limit.
#include "foundation/image_codec.h"

#include <chrono>
#include <cstdint>
#include <vector>

typedef struct _cairo cairo_t;

class CEmfPlayer {
public:
    // How long one file may play.
    static constexpr int kPlaySeconds = 10;

    explicit CEmfPlayer(ImageBytes in);

    // kImageOk with the image at 24 bits; kImageBadData for a damaged file, kImageTooLarge beyond
    // the image limits or the time.
    int Play(CRasterImage& image);

private:
    struct Object {
        enum Kind { kNone, kPen, kBrush } kind = kNone;
        bool empty = true;     // a null pen or brush: draws nothing
        uint32_t colour = 0;   // COLORREF: 0x00BBGGRR
        double width = 0;      // a pen's width in logical units; 0 for one pixel
    };
    struct State {
        int mapMode = 1;
        double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
        double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
        double world[6] = {1, 0, 0, 1, 0, 0};
        Object pen;
        Object brush;
        bool windingFill = false;
        double curX = 0, curY = 0;
    };

    int ReadHeader();
    bool PlayRecord(uint32_t type, const uint8_t* rec, uint32_t size);
    // Sets logical to image coordinates and starts a new path; false (nothing is to be drawn)
    // when that transform cannot be inverted.
    bool ApplyTransform();
    void SelectObject(uint32_t index);
    void CreateObject(uint32_t index, const Object& object);
    void SetWorld(const uint8_t* xform, uint32_t mode);
    bool PlayPoly(uint32_t type, const uint8_t* rec, uint32_t size);
    bool PlayPolyPoly(uint32_t type, const uint8_t* rec, uint32_t size);
    bool ChargePath(double width);
    void FillAndStroke();
    void Stroke();
    bool PlayBitmap(uint32_t type, const uint8_t* rec, uint32_t size);
    void PaintBitmap(const CRasterImage& bitmap, double x, double y, double cx, double cy,
                     double srcX, double srcY, double srcCx, double srcCy);
    bool TimeIsUp() const;

    ImageBytes m_in;
    cairo_t* m_cr = nullptr;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    // Device pixels of the reference device to image pixels: image = device * scale - origin.
    double m_dScaleX = 1, m_dScaleY = 1, m_dOriginX = 0, m_dOriginY = 0;
    uint32_t m_nHeaderSize = 0;
    double m_dPainted = 0;   // page pixels painted so far
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    std::chrono::steady_clock::time_point m_deadline;
};
