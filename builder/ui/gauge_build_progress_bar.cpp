/*
 * Turns a build's progress range and positions into gauge values that count from zero. The setters
 * change the plain fields on the calling thread and post only finished numbers to the job, so the
 * posted functions touch the gauge and none of those fields.
 */
#include "builder/ui/gauge_build_progress_bar.h"

#include "foundation/ui/window_job.h"

#include <algorithm>
#include <wx/gauge.h>

void CGaugeBuildProgressBar::SetRange(int lower, int upper)
{
    m_nLower = lower;
    // Keeps the range at least 1 wide, which the clamp in Show also relies on: a range of 10 to 10
    // becomes 10 to 11.
    m_nUpper = std::max(lower + 1, upper);
    const int range = m_nUpper - m_nLower;
    m_Job.Post([this, range] { m_Gauge.SetRange(range); });
    Show(m_nPos);
}

void CGaugeBuildProgressBar::SetPos(int position)
{
    m_nPos = position;
    Show(position);
}

void CGaugeBuildProgressBar::StepIt()
{
    // Stops at the upper end: from 95 with a step of 10 and an upper end of 100, the position
    // becomes 100.
    m_nPos = std::min(m_nPos + m_nStep, m_nUpper);
    Show(m_nPos);
}

void CGaugeBuildProgressBar::Show(int position)
{
    // The position is kept as given and limited only for display. With a range of 10 to 60,
    // position 35 shows as 25 and position 5 as 0.
    const int value = std::clamp(position, m_nLower, m_nUpper) - m_nLower;
    m_Job.Post([this, value] { m_Gauge.SetValue(value); });
}
