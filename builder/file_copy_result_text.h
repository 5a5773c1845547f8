#pragma once
// The words for a result code of CFileCopyOperation::Run, as the build log and an upload test
// show them.
#include <string>

// Empty for an unknown code.
std::string GetFileCopyResultText(int code);
