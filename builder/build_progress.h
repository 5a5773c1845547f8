#pragma once
// The progress tracker of one build: the range of the bar (50 steps per enabled upload location
// plus 19 for the main sequence) and the counters through which the FTP and SFTP publish methods'
// progress callbacks advance the bar by tenths of a transfer.
#include <cstdint>
#include <vector>

// The progress bar a build may drive (the publish wizard's building page has one); the UI
// implements it over its own control.
class IBuildProgressBar {
public:
    virtual ~IBuildProgressBar() = default;
    // False once the control's window is gone; the tracker then leaves it alone.
    virtual bool Exists() const = 0;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetStep(int step) = 0;
    virtual void SetPos(int position) = 0;
    // Advances the position by the step.
    virtual void StepIt() = 0;
};

class CBuildProgress {
public:
    static constexpr int kStepsPerLocation = 50;
    static constexpr int kSequenceSteps = 19;
    static constexpr int kStepFlagCount = 10;
    // What one server file takes of its location's steps, whether it is sent or skipped.
    static constexpr int kStepsPerFile = 10;

    CBuildProgress();
    virtual ~CBuildProgress() = default;

    // Keeps the control (may be null) and sets the range for uploadLocations enabled locations;
    // an existing control gets the range 0..range, step 1 and position 0.
    void Init(int32_t uploadLocations, IBuildProgressBar* control);
    void StepIt();
    // n times StepIt; nothing for n of 0 or less.
    void StepBy(int32_t n);
    // Shows the bar full.
    void Finish();

    int32_t GetRange() const { return m_nRange; }

    // Advanced by one before each FTP or SFTP transfer.
    int32_t m_nTransferCounter = 1;
    // The transfer counter the progress callbacks saw last.
    int32_t m_nLastSeenCounter = 0;
    // Which tenths of the current transfer have already advanced the bar.
    std::vector<uint16_t> m_aStepFlags;

private:
    bool HasControl() const { return m_pControl && m_pControl->Exists(); }

    IBuildProgressBar* m_pControl = nullptr;
    int32_t m_nRange = 0;
};
