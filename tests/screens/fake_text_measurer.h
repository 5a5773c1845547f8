#pragma once
// A deterministic text measurer for screen tests: every character is half the font's height wide
// and a line is the font's height high (a height of 0 counts as 16). Constructing it installs it;
// destroying it puts back the one it replaced. bFail makes every measurement fail, as a window without a device
// context does.
#include "screens/text_measurer.h"

#include <cstdlib>

class CFakeTextMeasurer : public ITextMeasurer {
public:
    CFakeTextMeasurer() = default;
    CFakeTextMeasurer(const CFakeTextMeasurer&) = delete;
    CFakeTextMeasurer& operator=(const CFakeTextMeasurer&) = delete;

    static int32_t Height(const CQMFont& font)
    {
        return font.m_nHeight == 0 ? 16 : std::abs(font.m_nHeight);
    }

    bool GetFontMetrics(const CQMFont& font, TextFontMetrics& metrics) override
    {
        metrics = {Height(font), Height(font) / 2};
        return !m_bFail;
    }
    bool GetTextWidth(const CQMFont& font, std::string_view text, int32_t& width) override
    {
        width = static_cast<int32_t>(text.size()) * (Height(font) / 2);
        return !m_bFail;
    }

    bool m_bFail = false;

private:
    ScopedService<ITextMeasurer> m_installed{this};
};
