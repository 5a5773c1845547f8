#pragma once
// The picture of a screen for the preview controls: a copy of the screen (through its binary
// form, so the screen itself is never touched) in its document's design language, painted
// without windows inside the client's window frame and caption, as a 24-bit image of the whole
// window.
#include "designer/screen_preview_renderer.h"

class CScreenThumbnailRenderer : public IScreenPreviewRenderer {
public:
    // The image is left without pixels when no copy of the screen can be made or the preview
    // services cannot paint it.
    void RenderScreen(CVYXScreenBase& screen, CRasterImage& image) override;
};
