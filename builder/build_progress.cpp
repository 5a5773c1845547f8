/*
 * Forwards build steps to an optional bar; every method tests for the control before touching it,
 * so a build without one runs the same.
 */
#include "builder/build_progress.h"

CBuildProgress::CBuildProgress() : m_aStepFlags(kStepFlagCount, 0) {}

void CBuildProgress::Init(int32_t uploadLocations, IBuildProgressBar* control)
{
    m_pControl = control;
    m_nRange = kSequenceSteps;
    // Two locations give 19 + 2 * 50 = 119; a count of 0 leaves 19.
    if (uploadLocations > 0)
        m_nRange += uploadLocations * kStepsPerLocation;
    if (!HasControl())
        return;
    m_pControl->SetRange(0, m_nRange);
    m_pControl->SetStep(1);
    m_pControl->SetPos(0);
}

void CBuildProgress::StepIt()
{
    if (HasControl())
        m_pControl->StepIt();
}

void CBuildProgress::StepBy(int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        StepIt();
}

void CBuildProgress::Finish()
{
    if (HasControl())
        m_pControl->SetPos(m_nRange + 1);
}
