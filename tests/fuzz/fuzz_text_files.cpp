// Reads arbitrary bytes as a text file, as a licence or other text a screen shows: whole (the
// text file reader, the import reader and the scrolling text's reader) and line by line. What is
// read never holds a NUL byte and is never longer than the file, and expanding it with session
// variables ends.
#include "foundation/text_file.h"
#include "foundation/text_import_reader.h"
#include "foundation/text_line_reader.h"
#include "screens/session_var_list.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void ExpectText(std::string_view text, size_t size)
{
    if (text.size() > size || text.find('\0') != std::string_view::npos)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = CFuzzScratch::Get().Write(
        "License.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    CTextFile file;
    if (file.Load(path) == CTextFile::kLoaded)
        ExpectText(file.GetText(), size);
    else if (!file.GetText().empty())
        std::abort();

    // Converted text is never longer than the bytes: every character takes at least one byte.
    CTextImportReader import;
    if (import.Load(path) == CTextImportReader::kLoaded)
        ExpectText(import.GetText(), size);
    else if (!import.GetText().empty())
        std::abort();

    std::string text;
    if (CVYXCtrlScrollingText::ReadTextFile(path.string(), text) == kReadTextFileOk) {
        ExpectText(text, size);
        CSessionVarList vars;
        vars.SetVar("%ProductName%", "Product %ProductName%", 10);
        vars.SetVar("%CompanyName%", "%ProductName%%ProductName%", 10);
        vars.Expand(text);
    }

    CTextLineReader lines;
    lines.ReadFile(path);
    return 0;
}
