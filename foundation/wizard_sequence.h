#pragma once
// The page order and button states of a sheet in wizard mode: the current page, the buttons the
// current page asked for (Back, Next, Finish) and where Back and Next lead. Finish takes the
// place of Next when a page asks for it.
class CWizardSequence {
public:
    enum : unsigned { kBack = 1, kNext = 2, kFinish = 4 };

    explicit CWizardSequence(int pageCount = 0) : m_nCount(pageCount) {}

    void SetPageCount(int count) { m_nCount = count; }
    int GetPage() const { return m_nPage; }
    // What the page shows asks for.
    void SetButtons(unsigned buttons) { m_nButtons = buttons; }
    unsigned GetButtons() const { return m_nButtons; }

    bool IsBackEnabled() const { return (m_nButtons & kBack) && m_nPage > 0; }
    // The forward button reads "Finish" rather than "Next >".
    bool IsFinishShown() const { return (m_nButtons & kFinish) != 0; }
    bool IsForwardEnabled() const { return (m_nButtons & (kNext | kFinish)) != 0; }
    bool CanGoNext() const { return (m_nButtons & kNext) && m_nPage + 1 < m_nCount; }

    // Moves one page; false (nothing moves) at either end.
    bool Next();
    bool Back();

private:
    int m_nCount;
    int m_nPage = 0;
    unsigned m_nButtons = kNext;
};
