// The converter library's one export, called with the descrambled server file and a folder; the
// caller looks for "updateinfo.dat" in the folder afterwards and ignores the result.
#include "import_v1/converter/data_file_extractor.h"

extern "C" __attribute__((visibility("default"))) int ALExtractDataFile(const char* container,
                                                                         const char* folder)
{
    return rv1imp::ExtractDataFile(container, folder);
}
