#pragma once
// What painting a screen draws, worked out in core as a plain list of paint items that the user
// interface draws in order on any device context (window, thumbnail bitmap, preview). Layers, from
// the bottom: body colour, body image, banner fill and title image (top banner only), footer fill
// (covering the body image unless the body image fills the screen), separators, header texts,
// controls.
#include "foundation/qm_font.h"
#include "screens/screen_geometry.h"
#include "screens/text_measurer.h"

#include <cstdint>
#include <string>
#include <vector>

class CSimpleImage;
class CVYXCtrlBase;
class CVYXScreenBase;

enum class ScreenPaintKind {
    Fill,    // rect filled with crColor; separator lines are fills one pixel high
    Image,   // image drawn at its own size with its top-left corner at rect's top-left
    Text,    // strText drawn in rect with font, crColor, nFormat, transparent background
    Control, // pControl draws itself (its kind's Draw) with the same origin
};

enum class ScreenImageSlot { TitleBanner, SideBanner, Body };

struct CScreenPaintItem {
    ScreenPaintKind kind = ScreenPaintKind::Fill;
    CRect rect;                 // in the device context's coordinates (moved by the origin)
    uint32_t crColor = 0;       // COLORREF: Fill, Text
    ScreenImageSlot image = ScreenImageSlot::Body; // Image
    std::string strText;        // Text
    CQMFont font;               // Text
    uint32_t nFormat = 0;       // Text: text-drawing flags (text_measurer.h)
    CVYXCtrlBase* pControl = nullptr; // Control
};

// The screen's style images as prepared for showing; null or unloaded ones are not drawn.
struct CScreenPaintImages {
    const CSimpleImage* pTitleBanner = nullptr;
    const CSimpleImage* pSideBanner = nullptr;
    const CSimpleImage* pBody = nullptr;
};

class CScreenPainter {
public:
    // The paint items of the screen as its last Layout placed it, with the screen's (0, 0) at
    // the origin. Header texts are measured with the installed text measurer; a text that cannot
    // be measured gets an empty rectangle.
    static std::vector<CScreenPaintItem> BuildPaintItems(CVYXScreenBase& screen,
                                                         const CScreenPaintImages& images,
                                                         CPoint origin);
    // Text-drawing flags of the header texts.
    static constexpr uint32_t kHeaderTextFormat =
        kDrawTextWordBreak | kDrawTextExpandTabs | kDrawTextNoPrefix;
};
