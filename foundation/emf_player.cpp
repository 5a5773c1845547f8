/*
 * Draws the records of an enhanced metafile with cairo and copies the page into a 24-bit image at
 * 72 pixels to the inch. Play calls ReadHeader first, since the image size, the device scale and
 * the object table come from it, then passes the records in order to PlayRecord. Setting records
 * change m_state; drawing records load the matrix with ApplyTransform, build a path and end in a
 * fill or stroke. ChargePath adds each painting to m_dPainted, which Play checks along with a
 * deadline. m_cr belongs to Play, so the drawing methods work only while it runs.
 */
#include "foundation/emf_player.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// PlayPoly turns a 16-bit record type into its 32-bit twin by subtraction, which relies on 85 to
// 89 standing in the same order as 2 to 6.
enum : uint32_t {
    kEmrHeader = 1,
    kEmrPolyBezier = 2,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrPolyBezierTo = 5,
    kEmrPolylineTo = 6,
    kEmrPolyPolyline = 7,
    kEmrPolyPolygon = 8,
    kEmrSetWindowExtEx = 9,
    kEmrSetWindowOrgEx = 10,
    kEmrSetViewportExtEx = 11,
    kEmrSetViewportOrgEx = 12,
    kEmrEof = 14,
    kEmrSetMapMode = 17,
    kEmrSetPolyFillMode = 19,
    kEmrMoveToEx = 27,
    kEmrSaveDc = 33,
    kEmrRestoreDc = 34,
    kEmrSetWorldTransform = 35,
    kEmrModifyWorldTransform = 36,
    kEmrSelectObject = 37,
    kEmrCreatePen = 38,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrRoundRect = 44,
    kEmrLineTo = 54,
    kEmrBitBlt = 76,
    kEmrStretchDiBits = 81,
    kEmrPolyBezier16 = 85,
    kEmrPolygon16 = 86,
    kEmrPolyline16 = 87,
    kEmrPolyBezierTo16 = 88,
    kEmrPolylineTo16 = 89,
    kEmrPolyPolyline16 = 90,
    kEmrPolyPolygon16 = 91,
    kEmrExtCreatePen = 95,
};

constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
// The last field ReadHeader needs starts at byte 84 and takes four bytes, so it ends exactly here.
constexpr size_t kEmfHeaderBytes = 88;
// This bit marks a handle as a system stock object; the remaining bits are then its number, not an
// index into m_objects.
constexpr uint32_t kStockObject = 0x80000000;
constexpr uint32_t kPenNull = 5;
constexpr uint32_t kBrushNull = 1;
constexpr int kMapText = 1;
constexpr int kMapIsotropic = 7;
constexpr int kMapAnisotropic = 8;
// Saved states kept; a file nesting deeper loses its innermost saves.
constexpr size_t kMaxSavedStates = 1024;
// Reading the clock for every short record would cost more than many of the records do.
constexpr uint32_t kRecordsBetweenClockLooks = 256;
// Pixels one file may paint, counted by the page area each fill, stroke and bitmap covers: 16
// pages of the largest image. A small file of many page-sized shapes would otherwise run for
// minutes.
constexpr double kMaxPaintedPixels = 16.0 * double(kMaxImagePixels);
// What any painting costs besides its pixels.
constexpr double kPaintCostPixels = 64;

int32_t EmfI32(const uint8_t* p)
{
    return int32_t(ReadLe32(p));
}

// The cast restores the sign before the value is widened: bytes FF FF give -1, not 65535.
int16_t EmfI16(const uint8_t* p)
{
    return int16_t(ReadLe16(p));
}

float EmfFloat(const uint8_t* p)
{
    uint32_t bits = ReadLe32(p);
    float value;
    // The bits are copied rather than read through a float pointer, which would break the aliasing
    // rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void SetSourceColour(cairo_t* cr, uint32_t colour)
{
    // Red lies in the low byte and blue in the third: 0x0000FF is pure red, 0xFF0000 pure blue.
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0,
                         (colour >> 16 & 0xFF) / 255.0);
}

// The stock objects a file may select without creating them.
bool StockObject(uint32_t index, bool& isPen, bool& empty, uint32_t& colour)
{
    // With the marking bit cleared, 0x80000007 becomes 7, the black pen. Numbers without a case,
    // such as the stock fonts, return false and the caller keeps its selection.
    switch (index & ~kStockObject) {
    case 0: isPen = false, empty = false, colour = 0xFFFFFF; return true; // white brush
    case 1: isPen = false, empty = false, colour = 0xC0C0C0; return true;
    case 2: isPen = false, empty = false, colour = 0x808080; return true;
    case 3: isPen = false, empty = false, colour = 0x404040; return true;
    case 4: isPen = false, empty = false, colour = 0x000000; return true; // black brush
    case 5: isPen = false, empty = true, colour = 0; return true;         // null brush
    case 6: isPen = true, empty = false, colour = 0xFFFFFF; return true;  // white pen
    case 7: isPen = true, empty = false, colour = 0x000000; return true;  // black pen
    case 8: isPen = true, empty = true, colour = 0; return true;          // null pen
    default: return false;
    }
}

// A packed DIB (its info header and colour table, then its bits) as a BMP file, so that the
// program's own BMP reader checks and decodes it.
std::string BmpFileOf(const uint8_t* info, uint32_t infoBytes, const uint8_t* bits, uint32_t bitsBytes)
{
    // The file header is 14 bytes: "BM", the file size at 2, four reserved zero bytes, and the
    // offset of the bits at 10. With 40 bytes of info and 12 of bits, the size is 66 and the
    // offset 54. The caller has checked that both pieces lie inside the record.
    std::string file(14, '\0');
    const uint32_t total = 14 + infoBytes + bitsBytes;
    const uint32_t offset = 14 + infoBytes;
    file[0] = 'B';
    file[1] = 'M';
    // Both numbers are written lowest byte first, as the format wants them on any machine.
    for (int i = 0; i < 4; ++i) {
        file[2 + i] = char(total >> (8 * i) & 0xFF);
        file[10 + i] = char(offset >> (8 * i) & 0xFF);
    }
    file.append(reinterpret_cast<const char*>(info), infoBytes);
    file.append(reinterpret_cast<const char*>(bits), bitsBytes);
    return file;
}

// Cairo draws an arc in segments whose number grows with its radius on the image; a radius far
// beyond any image is passed over rather than cut into millions of segments.
bool IsDrawableRadius(cairo_t* cr, double rx, double ry)
{
    // The limit is 1048576 image pixels. Each axis is measured on its own because the matrix may
    // stretch them differently, and a radius that comes out as NaN fails the comparison too.
    constexpr double kMaxRadius = 1 << 20;
    double dx = rx, dy = 0, ex = 0, ey = ry;
    cairo_user_to_device_distance(cr, &dx, &dy);
    cairo_user_to_device_distance(cr, &ex, &ey);
    return std::hypot(dx, dy) <= kMaxRadius && std::hypot(ex, ey) <= kMaxRadius;
}

bool InRecord(uint32_t size, uint64_t offset, uint64_t bytes)
{
    // Testing the offset first keeps the subtraction from wrapping, and no sum is formed that
    // could overflow. In a record of 100 bytes, offset 96 with 4 bytes passes and with 5 fails.
    return offset <= size && bytes <= size - offset;
}

} // namespace

CEmfPlayer::CEmfPlayer(ImageBytes in) : m_in(in) {}

// The caller's image is allocated only after the end record was reached, so a file that fails
// while playing leaves it untouched.
int CEmfPlayer::Play(CRasterImage& image)
{
    int rc = ReadHeader();
    if (rc != kImageOk)
        return rc;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(m_nWidth), int(m_nHeight));
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> ownSurface(surface, cairo_surface_destroy);
    // Cairo returns an error surface rather than null when it has no memory, so the status has to
    // be asked.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return kImageTooLarge;
    m_cr = cairo_create(surface);
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> ownCr(m_cr, cairo_destroy);
    // Metafiles are drawn as the system draws them: hard edges, nearest pixels.
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    // The page starts white, so whatever the file does not paint stays white.
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
    // A device context starts with a pen and a white brush selected, so a file may draw before it
    // selects anything.
    m_state.pen.kind = Object::kPen;
    m_state.pen.empty = false;
    m_state.brush.kind = Object::kBrush;
    m_state.brush.empty = false;
    m_state.brush.colour = 0xFFFFFF;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPlaySeconds);

    bool ended = false;
    uint32_t played = 0;
    // Eight bytes are needed to read a record's type and size. The walk starts behind the header,
    // which is a record itself.
    for (size_t at = m_nHeaderSize; !ended && at + 8 <= m_in.size;) {
        const uint8_t* rec = m_in.data + at;
        const uint32_t type = ReadLe32(rec);
        const uint32_t size = ReadLe32(rec + 4);
        // A size under 8 could stop the walk from advancing. The loop condition keeps at below the
        // input's size, so the subtraction cannot wrap.
        if (size < 8 || size % 4 != 0 || size > m_in.size - at)
            return kImageBadData;
        if (++played % kRecordsBetweenClockLooks == 0 && TimeIsUp())
            return kImageTooLarge;
        // The end record stops the walk, and bytes after it are not looked at.
        ended = type == kEmrEof;
        if (!ended && !PlayRecord(type, rec, size))
            return kImageBadData;
        // The drawing methods merely drop their path once the limit is passed; here that becomes
        // the result of the whole file.
        if (m_dPainted > kMaxPaintedPixels)
            return kImageTooLarge;
        at += size;
    }
    // The data ran out before an end record, so the file is cut short.
    if (!ended)
        return kImageBadData;
    // Cairo may hold drawing back; the flush completes the pixels before they are read directly.
    cairo_surface_flush(surface);
    rc = image.Allocate(m_nWidth, m_nHeight, 24);
    if (rc != kImageOk)
        return rc;
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint8_t* out = image.GetPixels();
    // Each cairo pixel is one 32-bit number with red in bits 16 to 23, and a row takes stride
    // bytes. The output is packed red, green, blue with no gap between rows: 0x00FF8000 becomes FF
    // 80 00.
    for (uint32_t y = 0; y < m_nHeight; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (uint32_t x = 0; x < m_nWidth; ++x) {
            *out++ = uint8_t(row[x] >> 16);
            *out++ = uint8_t(row[x] >> 8);
            *out++ = uint8_t(row[x]);
        }
    }
    image.SetColourCount(0);
    return kImageOk;
}

int CEmfPlayer::ReadHeader()
{
    const uint8_t* p = m_in.data;
    // The size is tested first, since the other two tests read bytes up to 44.
    if (m_in.size < kEmfHeaderBytes || ReadLe32(p) != kEmrHeader || ReadLe32(p + 40) != kEmfSignature)
        return kImageBadData;
    m_nHeaderSize = ReadLe32(p + 4);
    if (m_nHeaderSize < kEmfHeaderBytes || m_nHeaderSize % 4 != 0 || m_nHeaderSize > m_in.size)
        return kImageBadData;
    const double deviceX = EmfI32(p + 72), deviceY = EmfI32(p + 76);
    const double mmX = EmfI32(p + 80), mmY = EmfI32(p + 84);
    // The device size divides in the scales below, and a zero or negative measure would give no
    // usable scale.
    if (deviceX <= 0 || deviceY <= 0 || mmX <= 0 || mmY <= 0)
        return kImageBadData;
    // The frame is in hundredths of a millimetre; 2540 of them make an inch of 72 pixels.
    const double frameLeft = EmfI32(p + 24), frameTop = EmfI32(p + 28);
    const double frameRight = EmfI32(p + 32), frameBottom = EmfI32(p + 36);
    // The edges are subtracted as doubles, so extreme values cannot overflow. A frame 10000 units
    // wide gives 283.46, rounded to 283 pixels.
    const double width = std::round((frameRight - frameLeft) * 72 / 2540);
    const double height = std::round((frameBottom - frameTop) * 72 / 2540);
    // An empty or reversed frame ends here.
    if (width < 1 || height < 1)
        return kImageBadData;
    // The limit is tested while the sizes are still doubles, before they are cast to integers.
    if (width > kMaxImageSide || height > kMaxImageSide)
        return kImageTooLarge;
    const int rc = CheckImageDimensions(uint64_t(width), uint64_t(height));
    if (rc != kImageOk)
        return rc;
    m_nWidth = uint32_t(width);
    m_nHeight = uint32_t(height);
    // Hundredths of a millimetre per device pixel, turned into image pixels. A device of 320 mm
    // and 1280 pixels has 25 of them per pixel, so the scale is 25 * 72 / 2540, about 0.709.
    m_dScaleX = mmX * 100 / deviceX * 72 / 2540;
    m_dScaleY = mmY * 100 / deviceY * 72 / 2540;
    // The frame's top left corner in image pixels; ApplyTransform subtracts it so that this corner
    // lands at 0, 0.
    m_dOriginX = frameLeft * 72 / 2540;
    m_dOriginY = frameTop * 72 / 2540;
    // The handle count is a 16-bit field, so the table has at most 65535 entries whatever the file
    // says. One entry is kept even for a count of 0.
    m_objects.resize(std::max<uint32_t>(1, ReadLe16(p + 56)));
    return kImageOk;
}

bool CEmfPlayer::TimeIsUp() const
{
    // The steady clock does not jump when the system time is set.
    return std::chrono::steady_clock::now() > m_deadline;
}

// False means a malformed record and makes Play reject the file. A record that is unknown, or well
// formed but not drawable, returns true and the walk goes on.
bool CEmfPlayer::PlayRecord(uint32_t type, const uint8_t* rec, uint32_t size)
{
    // The fixed part each record needs before it is read.
    auto need = [size](uint32_t bytes) { return size >= bytes; };
    switch (type) {
    case kEmrSetWindowExtEx:
    case kEmrSetWindowOrgEx:
    case kEmrSetViewportExtEx:
    case kEmrSetViewportOrgEx: {
        if (!need(16))
            return false;
        const double x = EmfI32(rec + 8), y = EmfI32(rec + 12);
        State& s = m_state;
        // An extent of zero leaves the old one in force: ApplyTransform divides by the window
        // extent, and a zero viewport extent would give a matrix without an inverse.
        if (type == kEmrSetWindowExtEx && x != 0 && y != 0)
            s.winExtX = x, s.winExtY = y;
        else if (type == kEmrSetViewportExtEx && x != 0 && y != 0)
            s.vpExtX = x, s.vpExtY = y;
        else if (type == kEmrSetWindowOrgEx)
            s.winOrgX = x, s.winOrgY = y;
        else if (type == kEmrSetViewportOrgEx)
            s.vpOrgX = x, s.vpOrgY = y;
        return true;
    }
    case kEmrSetMapMode:
        if (!need(12))
            return false;
        m_state.mapMode = EmfI32(rec + 8);
        return true;
    case kEmrSetPolyFillMode:
        if (!need(12))
            return false;
        // Mode 2 is the winding rule; any other value fills by the even-odd rule.
        m_state.windingFill = ReadLe32(rec + 8) == 2;
        return true;
    case kEmrSaveDc:
        // The saved state holds its pen and brush by value, so deleting or replacing the object
        // later does not change what a restore brings back.
        if (m_saved.size() < kMaxSavedStates)
            m_saved.push_back(m_state);
        return true;
    case kEmrRestoreDc: {
        if (!need(12))
            return false;
        const int32_t relative = EmfI32(rec + 8);
        // Only negative counts, relative to the newest save, are followed; others, or counts
        // deeper than the stack, change nothing. With three saves, -2 brings back the second and
        // leaves one. Negating in 64 bits keeps the smallest 32-bit value from overflowing.
        if (relative >= 0 || size_t(-int64_t(relative)) > m_saved.size())
            return true;
        m_state = m_saved[m_saved.size() - size_t(-int64_t(relative))];
        m_saved.resize(m_saved.size() - size_t(-int64_t(relative)));
        return true;
    }
    case kEmrSetWorldTransform:
        if (!need(32))
            return false;
        // Mode 4 replaces the world transform outright.
        SetWorld(rec + 8, 4);
        return true;
    case kEmrModifyWorldTransform:
        if (!need(36))
            return false;
        SetWorld(rec + 8, ReadLe32(rec + 32));
        return true;
    case kEmrCreatePen: {
        if (!need(28))
            return false;
        Object pen;
        pen.kind = Object::kPen;
        // The low four bits hold the line style. Of these only the null style is told apart, so
        // dashed pens draw solid lines.
        pen.empty = (ReadLe32(rec + 12) & 0xF) == kPenNull;
        pen.width = EmfI32(rec + 16);
        pen.colour = ReadLe32(rec + 24) & 0xFFFFFF;
        CreateObject(ReadLe32(rec + 8), pen);
        return true;
    }
    case kEmrExtCreatePen: {
        if (!need(52))
            return false;
        Object pen;
        pen.kind = Object::kPen;
        const uint32_t style = ReadLe32(rec + 28);
        const bool geometric = (style & 0x10000) != 0;
        // An extended pen can be invisible in two ways: by its line style or by its brush style.
        pen.empty = (style & 0xF) == kPenNull || ReadLe32(rec + 36) == kBrushNull;
        // A cosmetic pen gets width 0, which Stroke draws one pixel wide at any scale.
        pen.width = geometric ? double(ReadLe32(rec + 32)) : 0;
        pen.colour = ReadLe32(rec + 40) & 0xFFFFFF;
        CreateObject(ReadLe32(rec + 8), pen);
        return true;
    }
    case kEmrCreateBrushIndirect: {
        if (!need(24))
            return false;
        Object brush;
        brush.kind = Object::kBrush;
        // Hatched brushes are drawn in their colour, without the hatch.
        brush.empty = ReadLe32(rec + 12) == kBrushNull;
        brush.colour = ReadLe32(rec + 16) & 0xFFFFFF;
        CreateObject(ReadLe32(rec + 8), brush);
        return true;
    }
    case kEmrSelectObject:
        if (!need(12))
            return false;
        SelectObject(ReadLe32(rec + 8));
        return true;
    case kEmrDeleteObject:
        if (!need(12))
            return false;
        // Clearing the slot does not touch a selected pen or brush, because SelectObject copied it
        // into the state.
        if (ReadLe32(rec + 8) < m_objects.size())
            m_objects[ReadLe32(rec + 8)] = Object();
        return true;
    case kEmrMoveToEx:
    case kEmrLineTo: {
        if (!need(16))
            return false;
        const double x = EmfI32(rec + 8), y = EmfI32(rec + 12);
        // A line that cannot be transformed is not drawn, but the current point below still moves,
        // so later lines start in the right place.
        if (type == kEmrLineTo && ApplyTransform()) {
            cairo_move_to(m_cr, m_state.curX, m_state.curY);
            cairo_line_to(m_cr, x, y);
            Stroke();
        }
        // The point is kept in logical coordinates and goes through whichever transform is in
        // force when the next line is drawn.
        m_state.curX = x, m_state.curY = y;
        return true;
    }
    case kEmrRectangle:
    case kEmrEllipse:
    case kEmrRoundRect: {
        if (!need(type == kEmrRoundRect ? 32 : 24))
            return false;
        if (!ApplyTransform())
            return true;
        const double left = EmfI32(rec + 8), top = EmfI32(rec + 12);
        const double right = EmfI32(rec + 16), bottom = EmfI32(rec + 20);
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        const double rx = std::fabs(right - left) / 2, ry = std::fabs(bottom - top) / 2;
        if (type == kEmrRectangle) {
            cairo_rectangle(m_cr, left, top, right - left, bottom - top);
        } else if (!IsDrawableRadius(m_cr, rx, ry)) {
            cairo_new_path(m_cr);
            return true;
        } else if (type == kEmrEllipse && rx > 0 && ry > 0) {
            // A unit circle is moved and stretched into the box: from 10, 20 to 50, 40 the centre
            // is 30, 30 and the radii 20 and 10. Restoring brings the matrix back but keeps the
            // path, so the pen is not stretched with it. A zero radius is kept out because cairo
            // fails on a scale of 0.
            cairo_save(m_cr);
            cairo_translate(m_cr, cx, cy);
            cairo_scale(m_cr, rx, ry);
            cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(m_cr);
        } else if (type == kEmrRoundRect) {
            // The corner width sets a circular radius, held to half the box so that the arcs do
            // not overlap. A corner of 30 in a box of 40 by 20 gives the least of 15, 20 and 10,
            // which is 10.
            const double r = std::min({std::fabs(double(EmfI32(rec + 24))) / 2, rx, ry});
            // The edges are sorted, since a box given from right to left would put the corner arcs
            // on the wrong sides.
            const double l = std::min(left, right), t = std::min(top, bottom);
            const double r2 = std::max(left, right), b = std::max(top, bottom);
            // The new sub-path keeps a line from running to the first arc. Cairo then joins each
            // arc to the one before, which draws the straight sides.
            cairo_new_sub_path(m_cr);
            cairo_arc(m_cr, r2 - r, t + r, r, -M_PI / 2, 0);
            cairo_arc(m_cr, r2 - r, b - r, r, 0, M_PI / 2);
            cairo_arc(m_cr, l + r, b - r, r, M_PI / 2, M_PI);
            cairo_arc(m_cr, l + r, t + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(m_cr);
        }
        FillAndStroke();
        return true;
    }
    case kEmrPolyBezier:
    case kEmrPolygon:
    case kEmrPolyline:
    case kEmrPolyBezierTo:
    case kEmrPolylineTo:
    case kEmrPolyBezier16:
    case kEmrPolygon16:
    case kEmrPolyline16:
    case kEmrPolyBezierTo16:
    case kEmrPolylineTo16: return PlayPoly(type, rec, size);
    case kEmrPolyPolyline:
    case kEmrPolyPolygon:
    case kEmrPolyPolyline16:
    case kEmrPolyPolygon16: return PlayPolyPoly(type, rec, size);
    case kEmrBitBlt:
    case kEmrStretchDiBits: return PlayBitmap(type, rec, size);
    default: return true; // text, clipping, palettes and the rest are not drawn
    }
}

// Logical coordinates to image pixels: the world transform, then window to viewport, then the
// reference device's pixels to the image's.
bool CEmfPlayer::ApplyTransform()
{
    const State& s = m_state;
    cairo_matrix_t world;
    cairo_matrix_init(&world, s.world[0], s.world[1], s.world[2], s.world[3], s.world[4], s.world[5]);
    double sx = 1, sy = 1;
    // Only these two modes scale; in every other mode one logical unit is one device pixel.
    if (s.mapMode == kMapAnisotropic || s.mapMode == kMapIsotropic) {
        sx = s.vpExtX / s.winExtX;
        sy = s.vpExtY / s.winExtY;
        // The smaller scale serves both axes, each keeping its own direction: 0.5 and -0.2 become
        // 0.2 and -0.2.
        if (s.mapMode == kMapIsotropic) {
            const double least = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(least, sx);
            sy = std::copysign(least, sy);
        }
    }
    cairo_matrix_t page;
    // The window origin lands on the viewport origin. With scale 0.2, window origin 100 and
    // viewport origin 10, x = 600 gives 600 * 0.2 + 10 - 20 = 110.
    cairo_matrix_init(&page, sx, 0, 0, sy, s.vpOrgX - s.winOrgX * sx, s.vpOrgY - s.winOrgY * sy);
    cairo_matrix_t device;
    cairo_matrix_init(&device, m_dScaleX, 0, 0, m_dScaleY, -m_dOriginX, -m_dOriginY);
    cairo_matrix_t all;
    // In cairo's multiply the first matrix applies first, so this order must stay: world, page,
    // device.
    cairo_matrix_multiply(&all, &world, &page);
    cairo_matrix_multiply(&all, &all, &device);
    // The inversion is tried on a copy because it overwrites its argument. Giving cairo a matrix
    // without an inverse would put the context in an error state, and nothing after that would be
    // drawn.
    cairo_matrix_t inverse = all;
    const bool drawable = std::isfinite(all.xx) && std::isfinite(all.yy) && std::isfinite(all.xy) &&
                  std::isfinite(all.yx) && std::isfinite(all.x0) && std::isfinite(all.y0) &&
                  cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
    // The path is emptied even when the result is false, so each record starts without points from
    // an earlier one.
    cairo_new_path(m_cr);
    if (drawable)
        cairo_set_matrix(m_cr, &all);
    return drawable;
}

// All six numbers are read and checked before the state changes, so an infinite or NaN value
// leaves the old transform whole. An unknown mode leaves it too.
void CEmfPlayer::SetWorld(const uint8_t* xform, uint32_t mode)
{
    double next[6];
    for (int i = 0; i < 6; ++i) {
        next[i] = EmfFloat(xform + 4 * i);
        if (!std::isfinite(next[i]))
            return;
    }
    cairo_matrix_t current;
    cairo_matrix_t given;
    const double* w = m_state.world;
    cairo_matrix_init(&current, w[0], w[1], w[2], w[3], w[4], w[5]);
    cairo_matrix_init(&given, next[0], next[1], next[2], next[3], next[4], next[5]);
    cairo_matrix_t result;
    // Modes 2 and 3 differ in order. With a current shift of 10 and a given scale of 2, x = 3
    // becomes 3 * 2 + 10 = 16 in mode 2 and (3 + 10) * 2 = 26 in mode 3.
    switch (mode) {
    case 1: cairo_matrix_init_identity(&result); break;
    case 2: cairo_matrix_multiply(&result, &given, &current); break; // given applies first
    case 3: cairo_matrix_multiply(&result, &current, &given); break;
    case 4: result = given; break;
    default: return;
    }
    // The order is the one cairo_matrix_init takes its arguments in, since ApplyTransform passes
    // the array on unchanged.
    const double values[6] = {result.xx, result.yx, result.xy, result.yy, result.x0, result.y0};
    std::copy(values, values + 6, m_state.world);
}

// An index beyond the size given in the header is passed over; the table does not grow while
// records play.
void CEmfPlayer::CreateObject(uint32_t index, const Object& object)
{
    // Index 0 stands for the metafile itself.
    if (index == 0 || index >= m_objects.size())
        return;
    m_objects[index] = object;
}

void CEmfPlayer::SelectObject(uint32_t index)
{
    if (index & kStockObject) {
        bool isPen = false, empty = false;
        uint32_t colour = 0;
        if (!StockObject(index, isPen, empty, colour))
            return;
        Object& slot = isPen ? m_state.pen : m_state.brush;
        // The slot is reset first, so that the width of the pen selected before does not carry
        // over to a stock pen.
        slot = Object();
        slot.kind = isPen ? Object::kPen : Object::kBrush;
        slot.empty = empty;
        slot.colour = colour;
        return;
    }
    if (index >= m_objects.size())
        return;
    // A slot that holds neither a pen nor a brush leaves the selection as it was.
    const Object& object = m_objects[index];
    if (object.kind == Object::kPen)
        m_state.pen = object;
    else if (object.kind == Object::kBrush)
        m_state.brush = object;
}

bool CEmfPlayer::PlayPoly(uint32_t type, const uint8_t* rec, uint32_t size)
{
    const bool small = type >= kEmrPolyBezier16;
    // For example, the 16-bit polygon is 86 - 85 + 2 = 3, the 32-bit polygon, so the code below
    // compares one set of types.
    const uint32_t base = small ? type - kEmrPolyBezier16 + kEmrPolyBezier : type;
    if (size < 28)
        return false;
    const uint32_t count = ReadLe32(rec + 24);
    const uint32_t pointBytes = small ? 4 : 8;
    // The count comes from the file; multiplying in 64 bits keeps a huge one from wrapping to a
    // length that seems to fit.
    if (!InRecord(size, 28, uint64_t(count) * pointBytes))
        return false;
    auto point = [&](uint32_t i, double& x, double& y) {
        const uint8_t* p = rec + 28 + size_t(i) * pointBytes;
        x = small ? EmfI16(p) : EmfI32(p);
        y = small ? EmfI16(p + 2) : EmfI32(p + 4);
    };
    // These forms start from the current point, so their first point is already a target. The
    // others move to point 0 and draw from point 1.
    const bool continues = base == kEmrPolyBezierTo || base == kEmrPolylineTo;
    const bool bezier = base == kEmrPolyBezier || base == kEmrPolyBezierTo;
    if (count == 0 || !ApplyTransform())
        return true;
    double x = 0, y = 0;
    uint32_t i = 0;
    if (continues) {
        cairo_move_to(m_cr, m_state.curX, m_state.curY);
    } else {
        point(0, x, y);
        cairo_move_to(m_cr, x, y);
        i = 1;
    }
    for (; i < count; ++i) {
        // A curve takes two control points and an end point; adding 2 here and 1 in the loop steps
        // past all three. Four points in a plain Bezier record make one curve. Points left over at
        // the end become straight lines.
        if (bezier && i + 2 < count) {
            double x1, y1, x2, y2;
            point(i, x1, y1);
            point(i + 1, x2, y2);
            point(i + 2, x, y);
            cairo_curve_to(m_cr, x1, y1, x2, y2, x, y);
            i += 2;
            continue;
        }
        point(i, x, y);
        cairo_line_to(m_cr, x, y);
    }
    // Among the poly records only the continuing forms move the current point.
    if (continues)
        point(count - 1, m_state.curX, m_state.curY);
    if (base == kEmrPolygon) {
        cairo_close_path(m_cr);
        FillAndStroke();
    } else {
        Stroke();
    }
    return true;
}

bool CEmfPlayer::PlayPolyPoly(uint32_t type, const uint8_t* rec, uint32_t size)
{
    const bool small = type >= kEmrPolyPolyline16;
    const bool polygon = type == kEmrPolyPolygon || type == kEmrPolyPolygon16;
    if (size < 32)
        return false;
    const uint32_t polys = ReadLe32(rec + 24);
    const uint32_t total = ReadLe32(rec + 28);
    const uint32_t pointBytes = small ? 4 : 8;
    // The points follow the table of counts: with two figures the counts lie at 32 and 36 and the
    // points begin at 40.
    const uint64_t pointsAt = 32 + uint64_t(polys) * 4;
    if (!InRecord(size, 32, uint64_t(polys) * 4) || !InRecord(size, pointsAt, uint64_t(total) * pointBytes))
        return false;
    if (!ApplyTransform())
        return true;
    uint64_t next = 0;
    for (uint32_t poly = 0; poly < polys; ++poly) {
        const uint32_t count = ReadLe32(rec + 32 + size_t(poly) * 4);
        // This keeps next from passing total, so the subtraction cannot wrap and the points read
        // stay in the range checked above. With a total of 5 and counts 3 and 3, the second fails
        // because only 2 remain.
        if (count > total - next)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* p = rec + pointsAt + (next + i) * pointBytes;
            const double x = small ? EmfI16(p) : EmfI32(p);
            const double y = small ? EmfI16(p + 2) : EmfI32(p + 4);
            if (i == 0)
                cairo_move_to(m_cr, x, y);
            else
                cairo_line_to(m_cr, x, y);
        }
        if (polygon && count > 0)
            cairo_close_path(m_cr);
        next += count;
    }
    // All figures form one path and are painted together, so under the even-odd rule an inner
    // polygon cuts a hole in the outer one.
    if (polygon)
        FillAndStroke();
    else
        Stroke();
    return true;
}

// Adds the page area the current path covers, widened by a pen of width pixels, to what this file
// has painted; false (and the path dropped) once that passes the limit.
bool CEmfPlayer::ChargePath(double width)
{
    double x1, y1, x2, y2;
    // The extents are in logical coordinates. All four corners are transformed because a rotation
    // or flip can make any of them the outermost on the page.
    cairo_path_extents(m_cr, &x1, &y1, &x2, &y2);
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(m_cr, &xs[i], &ys[i]);
        left = std::min(left, xs[i]), right = std::max(right, xs[i]);
        top = std::min(top, ys[i]), bottom = std::max(bottom, ys[i]);
    }
    // Clipping to the page means that a shape outside it costs just the flat amount.
    left = std::max(left - width, 0.0), top = std::max(top - width, 0.0);
    right = std::min(right + width, double(m_nWidth)), bottom = std::min(bottom + width, double(m_nHeight));
    m_dPainted += kPaintCostPixels;
    // The added 1 on each side allows for pixels covered in part. A fill of 10 by 10 pixels costs
    // 11 * 11 + 64 = 185.
    if (right > left && bottom > top)
        m_dPainted += (right - left + 1) * (bottom - top + 1);
    if (m_dPainted <= kMaxPaintedPixels)
        return true;
    cairo_new_path(m_cr);
    return false;
}

// The fill comes first, so the outline lies on top of it. The fill keeps the path for Stroke,
// which uses it up or clears it.
void CEmfPlayer::FillAndStroke()
{
    if (!m_state.brush.empty && ChargePath(0)) {
        cairo_set_fill_rule(m_cr, m_state.windingFill ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        SetSourceColour(m_cr, m_state.brush.colour);
        cairo_fill_preserve(m_cr);
    }
    Stroke();
}

void CEmfPlayer::Stroke()
{
    const Object& pen = m_state.pen;
    if (pen.empty) {
        cairo_new_path(m_cr);
        return;
    }
    // Lines are at least one pixel wide, as the system draws them; a pen of width 0 or 1 is one
    // pixel at any scale.
    double dx = pen.width, dy = 0;
    // The pen width is measured along the logical x axis and turned into pixels as a distance, so
    // the origin plays no part.
    cairo_user_to_device_distance(m_cr, &dx, &dy);
    // A pen of 40 units at scale 0.1 is 4 pixels wide; one of 20 units at 0.02 would be 0.4 and is
    // raised to 1.
    const double width = pen.width > 1 ? std::max(1.0, std::hypot(dx, dy)) : 1.0;
    if (!ChargePath(width))
        return;
    // Drawn half a pixel down and right, so that a line along whole coordinates covers the
    // pixels there rather than falling between two rows of them.
    cairo_path_t* path = cairo_copy_path(m_cr);
    // The copied points are in logical coordinates, so the matrix is kept to place them again with
    // the shift added.
    cairo_matrix_t transform;
    cairo_get_matrix(m_cr, &transform);
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    // The shift is set before the logical transform is put back, which makes it half a pixel of
    // the image and not half a logical unit.
    cairo_translate(m_cr, 0.5, 0.5);
    cairo_transform(m_cr, &transform);
    cairo_new_path(m_cr);
    cairo_append_path(m_cr, path);
    cairo_path_destroy(path);
    // Points already in the path keep their place when the matrix changes. The line width is read
    // at the stroke, so here it counts in pixels and uneven scales do not distort it.
    cairo_identity_matrix(m_cr);
    cairo_set_line_width(m_cr, width);
    SetSourceColour(m_cr, pen.colour);
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
}

bool CEmfPlayer::PlayBitmap(uint32_t type, const uint8_t* rec, uint32_t size)
{
    // Where the destination, source and bitmap fields lie in each of the two records.
    const bool stretch = type == kEmrStretchDiBits;
    // The fixed part has to be there in full before any field is read; the two records differ in
    // its length.
    if (size < (stretch ? 80u : 100u))
        return false;
    double x, y, cx, cy, srcX, srcY, srcCx = 0, srcCy = 0;
    uint32_t offInfo, infoBytes, offBits, bitsBytes, rop;
    if (stretch) {
        x = EmfI32(rec + 24), y = EmfI32(rec + 28);
        srcX = EmfI32(rec + 32), srcY = EmfI32(rec + 36);
        srcCx = EmfI32(rec + 40), srcCy = EmfI32(rec + 44);
        offInfo = ReadLe32(rec + 48), infoBytes = ReadLe32(rec + 52);
        offBits = ReadLe32(rec + 56), bitsBytes = ReadLe32(rec + 60);
        rop = ReadLe32(rec + 68);
        cx = EmfI32(rec + 72), cy = EmfI32(rec + 76);
    } else {
        x = EmfI32(rec + 24), y = EmfI32(rec + 28);
        cx = EmfI32(rec + 32), cy = EmfI32(rec + 36);
        rop = ReadLe32(rec + 40);
        srcX = EmfI32(rec + 44), srcY = EmfI32(rec + 48);
        offInfo = ReadLe32(rec + 84), infoBytes = ReadLe32(rec + 88);
        offBits = ReadLe32(rec + 92), bitsBytes = ReadLe32(rec + 96);
    }
    if (infoBytes == 0) {
        // No bitmap: the raster operation fills the destination by itself.
        if (!ApplyTransform())
            return true;
        constexpr uint32_t kPatCopy = 0xF00021, kBlackness = 0x000042, kWhiteness = 0xFF0062;
        cairo_rectangle(m_cr, x, y, cx, cy);
        // Only these three operations paint without a bitmap; others, and a pattern copy with a
        // null brush, leave the page alone.
        if (rop == kPatCopy && !m_state.brush.empty)
            SetSourceColour(m_cr, m_state.brush.colour);
        else if (rop == kBlackness || rop == kWhiteness)
            SetSourceColour(m_cr, rop == kWhiteness ? 0xFFFFFF : 0);
        else {
            cairo_new_path(m_cr);
            return true;
        }
        if (ChargePath(0))
            cairo_fill(m_cr);
        return true;
    }
    // Offsets and lengths come from the file, so both ranges are checked before their bytes are
    // copied.
    if (!InRecord(size, offInfo, infoBytes) || !InRecord(size, offBits, bitsBytes))
        return false;
    CRasterImage bitmap;
    const std::string file = BmpFileOf(rec + offInfo, infoBytes, rec + offBits, bitsBytes);
    if (DecodeBmp({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, bitmap) != kImageOk)
        return false;
    // PaintBitmap reads three bytes per pixel, so bitmaps of other depths are converted first.
    if (bitmap.GetBitsPerPixel() != 24 && bitmap.ConvertTo24Bit() != kImageOk)
        return false;
    // Decoding a run-length bitmap costs its pixels however few bytes it takes.
    m_dPainted += double(bitmap.GetWidth()) * bitmap.GetHeight();
    // This record holds no source size that is read here: the bitmap is drawn one to one, so the
    // source takes the destination's size.
    if (!stretch)
        srcCx = cx, srcCy = cy;
    // The source sizes divide in PaintBitmap, and a destination size of 0 would give a scale cairo
    // fails on.
    if (srcCx == 0 || srcCy == 0 || cx == 0 || cy == 0 || !ApplyTransform())
        return true;
    PaintBitmap(bitmap, x, y, cx, cy, srcX, srcY, srcCx, srcCy);
    return true;
}

void CEmfPlayer::PaintBitmap(const CRasterImage& bitmap, double x, double y, double cx, double cy,
                             double srcX, double srcY, double srcCx, double srcCy)
{
    const int width = int(bitmap.GetWidth()), height = int(bitmap.GetHeight());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> own(surface, cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return;
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* in = bitmap.GetPixels();
    for (int row = 0; row < height; ++row) {
        uint32_t* out = reinterpret_cast<uint32_t*>(data + size_t(row) * stride);
        // The input is packed red, green, blue and runs on from row to row, while the output
        // restarts at each stride.
        for (int col = 0; col < width; ++col, in += 3)
            out[col] = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    // The pixels were written past cairo, which has to be told before it uses the surface.
    cairo_surface_mark_dirty(surface);
    cairo_save(m_cr);
    // From here one unit is one source pixel. For 50 source pixels drawn 100 wide at x = 10 the
    // scale is 2, so pixel 5 lands at 20. A negative size mirrors the bitmap.
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, cx / srcCx, cy / srcCy);
    cairo_rectangle(m_cr, 0, 0, srcCx, srcCy);
    // Both ways out restore the context, which keeps the saves and restores balanced.
    if (!ChargePath(0)) {
        cairo_restore(m_cr);
        return;
    }
    // The shift brings source pixel srcX, srcY to the rectangle's corner.
    cairo_set_source_surface(m_cr, surface, -srcX, -srcY);
    // The filter belongs to the pattern just made current, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}
