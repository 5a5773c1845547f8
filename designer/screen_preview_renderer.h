#pragma once
// Makes the picture of a screen for a preview control's cache; the user interface renders, tests
// count.
class CRasterImage;
class CVYXScreenBase;

class IScreenPreviewRenderer {
public:
    virtual ~IScreenPreviewRenderer() = default;
    // Renders the screen into the image (24 bits per pixel); leaves the image without pixels when
    // nothing could be rendered.
    virtual void RenderScreen(CVYXScreenBase& screen, CRasterImage& image) = 0;
};
