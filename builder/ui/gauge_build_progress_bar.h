#pragma once
// The progress bar a build on a worker drives: the build's calls come from the worker and reach
// the gauge on the UI thread through the job that runs the build (dropped once that job's window
// is gone). The gauge's window outlives the job, which its page waits for.
#include "builder/build_progress.h"

class CWindowJob;
class wxGauge;

class CGaugeBuildProgressBar : public IBuildProgressBar {
public:
    CGaugeBuildProgressBar(wxGauge& gauge, CWindowJob& job) : m_Gauge(gauge), m_Job(job) {}

    bool Exists() const override { return true; }
    void SetRange(int lower, int upper) override;
    void SetStep(int step) override { m_nStep = step; }
    void SetPos(int position) override;
    void StepIt() override;

private:
    void Show(int position);

    wxGauge& m_Gauge;
    CWindowJob& m_Job;
    // Kept on the worker's side: the build is the only caller.
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 1;
    int m_nPos = 0;
};
