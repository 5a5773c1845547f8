#pragma once
// What the tests of single build steps share: a builder that records its log and can be told to
// cancel (the steps' IBuildLog), the build content the steps fill, a stand-in for the open
// project, and a fresh temporary folder.
#include "builder/build_content.h"
#include "recording_builder.h"
#include "tests/foundation/temp_tree.h"
#include "tests/screens/fake_document.h"

class BuildStepTest : public TempTree {
protected:
    CRecordingBuilder m_builder;
    CBuildContent m_content;
    CFakeDocument m_document;
};
