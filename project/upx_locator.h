#pragma once
// Where the executable compressor is: "upx.exe" in the program's data folder, else "upx" on the
// PATH. A new project asks for compression only when one of them exists, so that it builds.
#include <string>

class CUpxLocator {
public:
    static constexpr const char* kUpxFile = "upx.exe";

    // The compressor's native path; empty when there is none. dataFolder is the stored path of
    // the program's data folder, whose own name is matched without regard to case.
    static std::string Find(const std::string& dataFolder);
};
