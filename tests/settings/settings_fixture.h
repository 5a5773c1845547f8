#pragma once
// The wizard's tests run in the project document's sandbox: HOME and the XDG folders below a
// fresh temporary folder, the program's data files from the source tree, a fixed clock and
// recording fakes of the notifier and the document's host.
#include "tests/project/design_doc_fixture.h"

#include "foundation/app_context.h"

#include <filesystem>
#include <string>

class SettingsTest : public DesignDocTest {
protected:
    std::string Profile() const
    {
        std::ifstream in(AppContext().GetProfilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};
