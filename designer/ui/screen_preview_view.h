#pragma once
// What the two preview controls (the pane's CScreenPreviewWnd and the dialogs'
// CScreenPreviewStatic) share: their picture cache, the posted show of a screen and the
// double-buffered painting of the picture, framed in the window colour.
#include "designer/screen_finder.h"
#include "designer/screen_preview_model.h"
#include "designer/ui/screen_thumbnail_renderer.h"

class CVYXScreenBase;
class wxPaintEvent;
class wxSizeEvent;
class wxWindow;

class CScreenPreviewView {
public:
    // Paints the window, which must outlive the view.
    explicit CScreenPreviewView(wxWindow& window);

    // Shows the screen once the current event is handled, found then through its owner: nothing
    // when it has gone by then, or for null. The cache stays.
    void PostShowScreen(CVYXScreenBase* screen, ScreenFinder owner);
    // Drops every picture at once and shows nothing (no repaint).
    void ClearCache() { m_Model.ClearCache(); }

    const CScreenPreviewModel& GetModel() const { return m_Model; }
    // The renderer of new pictures (tests count them); null restores the thumbnail renderer.
    void SetRenderer(IScreenPreviewRenderer* renderer);

private:
    void ShowScreen(uint64_t nInstanceId, const ScreenFinder& owner);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxWindow& m_Window;
    CScreenPreviewModel m_Model;
    CScreenThumbnailRenderer m_ThumbnailRenderer;
    IScreenPreviewRenderer* m_pRenderer = &m_ThumbnailRenderer;
};
