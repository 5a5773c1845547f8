#pragma once
// The style images of a shown screen (title banner, side banner, body picture), prepared for
// showing and loaded each time the screen is shown: each picture the style names is resolved in the project theme's folder,
// cut to what a screen shows by the image preparer, written into this process's screen preview
// folder and loaded from there. Pictures that cannot be prepared or loaded are simply not drawn.
#include "foundation/simple_image.h"
#include "screens/screen_painter.h"

#include <string>

class CVYXScreenBase;
class IScreenDocument;

class CScreenStyleImages {
public:
    // Frees the previous images; empties the preview folder of the screen's document of prepared
    // copies (JPEG and BMP) and makes it; prepares and loads the title banner (banner style 2) or
    // the side banner (banner style 1) and the body picture, each only when the style names one,
    // resolved in the themes of the screen's document.
    void LoadStyleImages(const CVYXScreenBase& screen);
    // Frees the three images.
    void FreeStyleImages();

    // The images for painting; unloaded ones are left out by the painter.
    CScreenPaintImages Images() const { return {&m_TitleBanner, &m_SideBanner, &m_Body}; }
    // The folder the prepared copies go to: the process's own below the temporary files folder of
    // the document's preferences (the system's when there are none); empty when unusable.
    static std::string PreviewFolder(IScreenDocument* document);

private:
    static void EmptyPreviewFolder(const std::string& folder);
    static void Load(const CVYXScreenBase& screen, const std::string& folder,
                     const std::string& name, int mode, CSimpleImage& image);

    CSimpleImage m_TitleBanner;
    CSimpleImage m_SideBanner;
    CSimpleImage m_Body;
};
