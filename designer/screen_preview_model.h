#pragma once
// What a preview control shows: its cache of screen pictures and the current one. Showing a
// screen takes its picture from the cache or renders it once; showing none keeps the cache.
// Painting asks for the current picture shrunk and placed for the control's client size.
#include "designer/screen_finder.h"
#include "designer/screen_preview_cache.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <optional>

class CRasterImage;
class CVYXScreenBase;
class IScreenPreviewRenderer;

class CScreenPreviewModel {
public:
    struct SPicture {
        const CRasterImage* image = nullptr; // at the drawn size
        CPoint at;                           // its top-left corner in the client area
    };

    // Shows the screen of the instance id as its owner finds it now: nothing for id 0 or a
    // screen that has gone; its cached picture when there is one; else a new rendering, kept
    // when it has pixels (nothing is shown when it has none).
    void ShowScreen(uint64_t nInstanceId, const ScreenFinder& owner,
                    IScreenPreviewRenderer& renderer);
    // Drops every picture and shows nothing.
    void ClearCache();

    // The current picture prepared for the client size; none when nothing is shown or there is
    // no room.
    std::optional<SPicture> PreparePicture(CSize client);

    const CScreenPreviewCacheEntry* GetCurrent() const { return m_pCurrent; }
    const CScreenPreviewCache& GetCache() const { return m_Cache; }

private:
    CScreenPreviewCache m_Cache;
    CScreenPreviewCacheEntry* m_pCurrent = nullptr; // in m_Cache, or null
};
