// A program the benchmarks start beside themselves (another program, or the one timed), waited
// for on a thread of its own until it says a word on its standard output and then until it is
// ended.
#pragma once

#include "foundation/child_process.h"
#include "foundation/progress.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

class CRunningProgram {
public:
    using Clock = std::chrono::steady_clock;

    CRunningProgram(const std::vector<std::string>& argv, const char* word) : m_strWord(word)
    {
        m_Child.SetOutputSinks(
            [this](std::string_view text) {
                if (m_bSaid || text.find(m_strWord) == std::string_view::npos)
                    return;
                m_SaidAt = Clock::now();
                m_bSaid = true;
            },
            {});
        m_Start = Clock::now();
        if (m_Child.Start(argv, "") == 0)
            m_Waiter = std::thread([this] { m_Child.Wait(&m_Stop); });
    }
    // Ends the program.
    ~CRunningProgram()
    {
        m_Stop = 1;
        if (m_Waiter.joinable())
            m_Waiter.join();
    }
    CRunningProgram(const CRunningProgram&) = delete;
    CRunningProgram& operator=(const CRunningProgram&) = delete;

    // Milliseconds from the start to the word; nothing when the program ended or took a minute.
    std::optional<double> WaitForWord()
    {
        const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(1);
        while (!m_bSaid && m_Waiter.joinable() && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!m_bSaid)
            return std::nullopt;
        return std::chrono::duration<double, std::milli>(m_SaidAt - m_Start).count();
    }
    pid_t GetProcessId() const { return m_Child.GetProcessId(); }

private:
    std::string m_strWord;
    CChildProcess m_Child;
    CancelFlag m_Stop{0};
    std::atomic<bool> m_bSaid = false;
    Clock::time_point m_Start;
    Clock::time_point m_SaidAt;
    std::thread m_Waiter;
};
