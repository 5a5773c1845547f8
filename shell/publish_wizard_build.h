#pragma once
// Publish > Build through the publish wizard: the wizard edits and builds a working copy of the
// build settings while the document's update servers and build settings are kept as a binary
// snapshot, restored according to how the wizard ended.
#include <cstdint>
#include <functional>

class CBuildRunFlag;
class CDesignDoc;
class CRVBuildData;

class CPublishWizardBuild {
public:
    static constexpr int32_t kCancelled = 1000;

    // Runs the wizard on a working copy (its result: 1000 cancelled, 0 built, else the build's
    // error) with running set while it is open (the document being handed what asks it), then:
    //  - 0: the output folder, client file name, compression flag, server-files prefix and
    //    BuiltBefore come from the copy; nothing else is restored;
    //  - 1000: update servers and build settings are restored from the snapshot;
    //  - other: the same, except that the upload locations and the four fields of the copy stay.
    // The document is marked modified when its build settings end up different. Returns the
    // wizard's result.
    static int32_t Run(CDesignDoc& doc, CBuildRunFlag& running,
                       const std::function<int32_t(CRVBuildData& workingCopy)>& wizard);
};
