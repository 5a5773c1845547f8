#pragma once
// The copy of a screen taken before its "Screen Properties" sheet opens. The sheet's pages edit
// the screen itself; unless the sheet ends with OK the screen is emptied and read back from this
// copy, so nothing any page changed survives, and the language its texts were shown in before is
// selected again. The events' bookmarks, which the binary form leaves out, are kept beside it.
#include "foundation/mem_file.h"

#include <cstdint>
#include <vector>

class CVYXScreenBase;

class CScreenPropsBackup {
public:
    // Writes the screen's binary form.
    explicit CScreenPropsBackup(CVYXScreenBase& screen);
    CScreenPropsBackup(const CScreenPropsBackup&) = delete;
    CScreenPropsBackup& operator=(const CScreenPropsBackup&) = delete;

    // The screen as it was when the copy was taken; false when the copy did not read back
    // (the screen is then as far as it was read).
    bool Restore();

private:
    CVYXScreenBase& m_screen;
    CMemFile m_file;
    bool m_bHadLanguage = false;
    int32_t m_nPrimary = -1;
    std::vector<uint8_t> m_aSecondary;
    std::vector<std::vector<uint32_t>> m_aEventBookmarks;
};
