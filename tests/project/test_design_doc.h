#pragma once
// A document with an environment of its own, loaded from the installation the application context
// names when the document is made, as the program makes both. Each one loads its own, so a test
// may change its preferences or folder names without reaching another test's document.
#include "project/design_doc.h"

struct STestDesignEnvironment {
    CDesignEnvironment m_ownEnvironment;
};

// The environment is a base that comes first, so it is made before the document and goes after it.
class CTestDesignDoc : private STestDesignEnvironment, public CDesignDoc {
public:
    explicit CTestDesignDoc(ERole role = ERole::kOpen) : CDesignDoc(m_ownEnvironment, role) {}
    // An undo base written on a worker calls the document's virtual members: it must end before
    // this object's own end begins, not only before the document's.
    ~CTestDesignDoc() override { WaitForDeferredWrites(); }
};
