/*
 * Turns a screen that has been laid out into a flat list of things to draw, back to front. A
 * builder that lives for one call walks the screen, and its helpers append to one shared list, so
 * the order of the calls in Build is the order of painting. The helpers take screen coordinates
 * and add the origin as they append. Colours come from the style when it has custom colours,
 * otherwise from the fallback the caller names.
 */
#include "screens/screen_painter.h"

#include "foundation/simple_image.h"
#include "platform/sys_color.h"
#include "screens/screen_fonts.h"
#include "screens/text_measurer.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

namespace {

class CPaintListBuilder {
public:
    // Screen, style and images are held by reference, so they must outlive the builder;
    // BuildPaintItems uses it as a temporary within one statement.
    CPaintListBuilder(CVYXScreenBase& screen, const CScreenPaintImages& images, CPoint origin)
        : m_screen(screen), m_style(screen.m_Style), m_images(images), m_origin(origin)
    {
    }

    std::vector<CScreenPaintItem> Build()
    {
        Fill(m_screen.GetScreenRect(), StyleColor(kStyleBodyBg, GetSysColor(COLOR_BTNFACE)));
        Image(m_images.pBody, ScreenImageSlot::Body, m_screen.GetScreenRect().left,
              m_screen.GetScreenRect().top);
        const CRect banner = m_screen.GetBannerRect();
        // A side banner gets its image only, with no fill, so the body shows wherever that image
        // does not reach or is not loaded.
        if (m_screen.m_nBannerStyle == kBannerSide)
            Image(m_images.pSideBanner, ScreenImageSlot::SideBanner, banner.left, banner.top);
        if (m_screen.m_nBannerStyle == kBannerTop)
            TopBanner(banner);
        const CRect footer = m_screen.GetFooterRect();
        if (!m_style.m_bBodyImageFill)
            Fill(footer, StyleColor(kStyleFooterBg, GetSysColor(COLOR_BTNFACE)));
        // The dark line lies one pixel below the footer's top edge: with the top at 300 the dark
        // row is 301 and the light row 302.
        if (m_style.m_bFooterSeparator)
            Separator(footer, footer.top + 1);
        // Controls come last, in list order, so a later one is drawn over an earlier one. Their
        // rect stays empty because they place themselves. The pointer is borrowed: the paint list
        // may be used only while the screen still holds its controls.
        for (const auto& control : m_screen.GetControls()) {
            CScreenPaintItem item;
            item.kind = ScreenPaintKind::Control;
            item.pControl = control.get();
            m_items.push_back(item);
        }
        // Returning a member by name would copy it, hence the move. It empties the builder, so
        // Build is meant to run once for each builder.
        return std::move(m_items);
    }

private:
    uint32_t StyleColor(int index, uint32_t systemColor) const
    {
        return m_style.m_bCustomColors ? m_style.m_aColors[index] : systemColor;
    }

    void Fill(const CRect& rect, uint32_t color)
    {
        CScreenPaintItem item;
        item.rect = rect.Offset(m_origin);
        item.crColor = color;
        m_items.push_back(item);
    }

    void Image(const CSimpleImage* image, ScreenImageSlot slot, int32_t x, int32_t y)
    {
        if (!image || !image->IsLoaded())
            return;
        CScreenPaintItem item;
        item.kind = ScreenPaintKind::Image;
        item.image = slot;
        // The item takes the image's own size: an image of 100 by 40 at (10, 5) gives the
        // rectangle 10, 5, 110, 45 before the origin is added.
        const CRect at{x, y, x + static_cast<int32_t>(image->GetWidth()),
                       y + static_cast<int32_t>(image->GetHeight())};
        item.rect = at.Offset(m_origin);
        m_items.push_back(item);
    }

    // A dark line and, one pixel below, a light one, from the left edge to the right edge.
    void Separator(const CRect& rect, int32_t darkY)
    {
        Fill({rect.left, darkY, rect.right, darkY + 1},
             StyleColor(kStyle3DShadow, GetSysColor(COLOR_BTNSHADOW)));
        Fill({rect.left, darkY + 1, rect.right, darkY + 2},
             StyleColor(kStyle3DHighlight, GetSysColor(COLOR_BTNHIGHLIGHT)));
    }

    void TopBanner(const CRect& banner)
    {
        // Without custom colours the title banner is white with black text, whatever the system
        // colours are.
        Fill(banner, StyleColor(kStyleTitleBannerBg, 0xFFFFFF));
        // The pointer is tested here although Image tests it too, because GetWidth is called while
        // the arguments are worked out. The image sits against the right edge: a banner ending at
        // 500 and an image 120 wide give x = 380.
        if (m_images.pTitleBanner)
            Image(m_images.pTitleBanner, ScreenImageSlot::TitleBanner,
                  banner.right - static_cast<int32_t>(m_images.pTitleBanner->GetWidth()),
                  banner.top);
        // The two lines take the last two rows inside the banner: with the bottom at 60 they are
        // rows 58 and 59.
        if (m_style.m_bHeaderSeparator)
            Separator(banner, banner.bottom - 2);
        HeaderTexts(banner);
    }

    // The header starts at the style's text offsets and takes the height of its word-wrapped
    // text; the subheader follows 5 pixels further right and down. Neither reaches below the
    // header separator.
    void HeaderTexts(const CRect& banner)
    {
        const uint32_t color = StyleColor(kStyleTitleBannerText, 0x000000);
        const int32_t limit = banner.bottom - 2;
        const int32_t x = banner.left + m_style.m_nHeaderTextX;
        const int32_t y = banner.top + m_style.m_nHeaderTextY;
        // The rectangle starts with no height, and measuring sets its bottom. Its right edge is
        // the banner's, which gives the width at which the text wraps.
        CRect header{x, y, banner.right, y};
        const CQMFont headerFont = CScreenFonts::HeaderFont(m_style);
        const std::string headerText = LanguageText("IDS_HEADER_TEXT");
        CTextMeasurer().CalcTextRect(headerFont, header, headerText,
                                     CScreenPainter::kHeaderTextFormat);
        header.bottom = std::min(header.bottom, limit);
        Text(header, headerText, headerFont, color);
        // The subheader is not measured; it gets all the room left above the limit. With the limit
        // at 58 and a header from 10 to 40, it runs from 45 to 58.
        const CRect subheader{header.left + 5, header.bottom + 5, banner.right, limit};
        Text(subheader, LanguageText("IDS_SUBHEADER_TEXT"), CScreenFonts::SubheaderFont(m_style),
             color);
    }

    std::string LanguageText(const char* id) const
    {
        // Variables are expanded after the language's text is fetched, so the header is measured
        // and drawn with their values and not with their names.
        return m_screen.ExpandVariables(m_screen.GetLanguageSelector().GetText(id));
    }

    void Text(const CRect& rect, std::string text, const CQMFont& font, uint32_t color)
    {
        CScreenPaintItem item;
        item.kind = ScreenPaintKind::Text;
        item.rect = rect.Offset(m_origin);
        item.strText = std::move(text);
        item.font = font;
        item.crColor = color;
        // These must be the flags the header was measured with, or its lines could break
        // differently from the height worked out for them.
        item.nFormat = CScreenPainter::kHeaderTextFormat;
        m_items.push_back(item);
    }

    CVYXScreenBase& m_screen;
    const CStyleData& m_style;
    const CScreenPaintImages& m_images;
    CPoint m_origin;
    std::vector<CScreenPaintItem> m_items;
};

} // namespace

std::vector<CScreenPaintItem> CScreenPainter::BuildPaintItems(CVYXScreenBase& screen,
                                                              const CScreenPaintImages& images,
                                                              CPoint origin)
{
    return CPaintListBuilder(screen, images, origin).Build();
}
