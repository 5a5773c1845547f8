/*
 * Keeps one pointer into the picture cache, which showing sets and painting reads. ShowScreen
 * points it at a cached or newly rendered entry, and PreparePicture yields nothing while it is
 * null. ClearCache drops the pointer together with the entries.
 */
#include "designer/screen_preview_model.h"

#include "designer/screen_preview_placement.h"
#include "designer/screen_preview_renderer.h"
#include "screens/vyx_screen_base.h"

void CScreenPreviewModel::ShowScreen(uint64_t nInstanceId, const ScreenFinder& owner,
                                     IScreenPreviewRenderer& renderer)
{
    // Reset first, so each early return below leaves nothing shown.
    m_pCurrent = nullptr;
    CVYXScreenBase* screen = nInstanceId != 0 && owner ? owner(nInstanceId) : nullptr;
    if (!screen)
        return;
    if ((m_pCurrent = m_Cache.Find(nInstanceId)))
        return;
    auto entry = std::make_unique<CScreenPreviewCacheEntry>(nInstanceId);
    // Rendered into a local entry: one without an image is destroyed on return and stays out of
    // the cache, so the next call renders again.
    renderer.RenderScreen(*screen, entry->m_Full);
    if (!entry->m_Full.HasImage())
        return;
    entry->TakeSizeFromFull();
    m_pCurrent = m_Cache.Add(std::move(entry));
}

void CScreenPreviewModel::ClearCache()
{
    m_pCurrent = nullptr;
    m_Cache.Clear();
}

std::optional<CScreenPreviewModel::SPicture> CScreenPreviewModel::PreparePicture(CSize client)
{
    if (!m_pCurrent)
        return std::nullopt;
    const std::optional<SScreenPreviewPlacement> placement = CScreenPreviewPlacement::Place(
        client, {m_pCurrent->m_nWidth, m_pCurrent->m_nHeight});
    if (!placement)
        return std::nullopt;
    const CRasterImage* image = m_pCurrent->Scaled(placement->drawn);
    if (!image)
        return std::nullopt;
    return SPicture{image, placement->at};
}
