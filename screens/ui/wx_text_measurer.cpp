#include "screens/ui/wx_text_measurer.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/qm_font_wx.h"
#include "screens/ctrl_kind_font.h"

#include <map>
#include <memory>
#include <string>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/module.h>

namespace {

// The toolkit objects measuring keeps between calls. Only the UI thread lays out and draws
// screens. They go when the toolkit shuts down (CMeasuringModule), not after it.
struct CMeasuringState {
    wxBitmap bitmap;
    std::unique_ptr<wxMemoryDC> pDc;
    std::map<std::string, wxFont> fonts;
};

CMeasuringState& State()
{
    static CMeasuringState state;
    return state;
}

class CMeasuringModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        State().pDc.reset();
        State().bitmap = wxNullBitmap;
        State().fonts.clear();
    }

private:
    wxDECLARE_DYNAMIC_CLASS(CMeasuringModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(CMeasuringModule, wxModule);

// Enough for every face and size the screens use; the cache starts again beyond it.
constexpr size_t kMaxCachedFonts = 64;

std::string CacheKey(const CQMFont& font)
{
    return font.m_strFaceName + '\n' + std::to_string(font.m_nHeight) + '\n' +
           std::to_string(font.m_nWeight) + '\n' + std::to_string(font.m_bItalic) +
           std::to_string(font.m_bUnderline) + std::to_string(font.m_bStrikeOut);
}

wxFont MakeFont(const CQMFont& font)
{
    wxFont made;
    if (CQMFontWx::CreateGdiFont(font, &made))
        return made;
    CQMFont fallback = DefaultGuiFontDescription();
    fallback.m_nWeight = font.m_nWeight;
    if (CQMFontWx::CreateGdiFont(fallback, &made))
        return made;
    return *wxNORMAL_FONT;
}

} // namespace

const wxFont& CWxTextMeasurer::FontFor(const CQMFont& font)
{
    std::map<std::string, wxFont>& cache = State().fonts;
    std::string key = CacheKey(font);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    if (cache.size() >= kMaxCachedFonts)
        cache.clear();
    return cache.emplace(std::move(key), MakeFont(font)).first->second;
}

wxDC* CWxTextMeasurer::Dc()
{
    if (m_pDc)
        return m_pDc->IsOk() ? m_pDc : nullptr;
    CMeasuringState& state = State();
    std::unique_ptr<wxMemoryDC>& shared = state.pDc;
    if (!shared) {
        state.bitmap = wxBitmap(8, 8);
        shared = std::make_unique<wxMemoryDC>(state.bitmap);
    }
    return shared->IsOk() ? shared.get() : nullptr;
}

bool CWxTextMeasurer::GetFontMetrics(const CQMFont& font, TextFontMetrics& metrics)
{
    wxDC* dc = Dc();
    if (!dc)
        return false;
    const wxFont& made = FontFor(font);
    wxCoord width = 0;
    wxCoord height = 0;
    // The average character width, as the client's system gives it for text faces: the mean
    // advance of the lower-case letters.
    dc->GetTextExtent("abcdefghijklmnopqrstuvwxyz", &width, &height, nullptr, nullptr, &made);
    metrics.nLineHeight = height;
    metrics.nAveCharWidth = (width + 13) / 26;
    return true;
}

bool CWxTextMeasurer::GetTextWidth(const CQMFont& font, std::string_view text, int32_t& width)
{
    wxDC* dc = Dc();
    if (!dc)
        return false;
    wxCoord w = 0;
    wxCoord h = 0;
    dc->GetTextExtent(AnsiToWx(std::string(text)), &w, &h, nullptr, nullptr, &FontFor(font));
    width = w;
    return true;
}
