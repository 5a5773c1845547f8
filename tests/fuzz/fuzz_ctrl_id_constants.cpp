// Reads arbitrary bytes as the control-ID constants file of the program folder, as a Custom
// screen does when it is reset and when it names its controls. Nothing may crash or hang.
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_screen_custom.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/screens/fake_document.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

template <class T> void Add(CVYXScreenCustom& screen, int32_t nID)
{
    auto control = std::make_unique<T>();
    control->SetID(nID);
    screen.AddControl(std::move(control));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file is kept parsed while its path, time and size stay; a new folder for every input
    // makes sure this input is the one read.
    static unsigned run = 0;
    const std::string folder = "prog" + std::to_string(++run % 2);
    CFuzzScratch& scratch = CFuzzScratch::Get();
    scratch.Write(folder + "/Data/_ctrl_IDs.xml",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    CFakeDocument document;
    document.m_strProgramFolder = (scratch.Root() / folder).string();

    CVYXScreenCustom screen;
    screen.SetDocument(&document);
    screen.Reset();
    Add<CVYXCtrlButton>(screen, 100);
    Add<CVYXCtrlButton>(screen, 0);
    Add<CVYXCtrlCheckBox>(screen, 0);
    Add<CVYXCtrlRadioButton>(screen, 0);
    screen.BuildControlConstants();
    screen.BuildControlConstants();
    return 0;
}
