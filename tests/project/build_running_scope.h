#pragma once
// A build marked as running on a document for the scope, as a runner without a frame marks it:
// the scope owns the state and hands the document what asks it, and takes that back at its end.
#include "foundation/build_run_flag.h"
#include "project/design_doc.h"

class CBuildRunningScope {
public:
    explicit CBuildRunningScope(CDesignDoc& doc) : m_doc(doc)
    {
        m_doc.SetBuildRunningAsker(m_running.Asker());
        m_running.SetRunning(true);
    }
    ~CBuildRunningScope()
    {
        m_running.SetRunning(false);
        m_doc.SetBuildRunningAsker({});
    }
    CBuildRunningScope(const CBuildRunningScope&) = delete;
    CBuildRunningScope& operator=(const CBuildRunningScope&) = delete;

private:
    CDesignDoc& m_doc;
    CBuildRunFlag m_running;
};
