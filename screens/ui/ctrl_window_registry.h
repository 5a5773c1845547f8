#pragma once
// Which control each live control window belongs to, by control ID. A window's reports are
// posted, never sent: they run after the window's own event has been handled, and find their
// control through its ID here when they arrive. A window that has gone by then (its control
// deleted or its screen closed) has left the registry, and the report is dropped untouched.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CVYXCtrlBase;

class CCtrlWindowRegistry : public std::enable_shared_from_this<CCtrlWindowRegistry> {
public:
    using Action = std::function<void(CVYXCtrlBase&)>;

    // Adds the window of the control; the token names this registration.
    uint64_t Add(int32_t nCtrlID, CVYXCtrlBase& control);
    void Remove(int32_t nCtrlID, uint64_t nToken);
    // The control of the registration, or null when it has gone.
    CVYXCtrlBase* Find(int32_t nCtrlID, uint64_t nToken) const;
    // Runs the action on the control after the current event, if its window is still there.
    void Post(int32_t nCtrlID, uint64_t nToken, Action action);

private:
    struct Entry {
        CVYXCtrlBase* pControl = nullptr; // not owned
        uint64_t nToken = 0;
    };
    std::map<int32_t, Entry> m_Entries;
    uint64_t m_nNextToken = 1;
};
