/*
 * Turns a copy result code into a fixed English sentence by a plain switch; the sentences are
 * literals, so nothing is looked up or formatted and an unlisted code gives an empty string.
 */
#include "builder/file_copy_result_text.h"

#include "foundation/file_copy_operation.h"

std::string GetFileCopyResultText(int code)
{
    switch (code) {
    case CFileCopyOperation::kSuccess:
        return "The operation completed successfully.";
    case CFileCopyOperation::kInvalidSource:
        return "Invalid source specified.";
    case CFileCopyOperation::kInvalidDestination:
        return "Invalid destination specified.";
    case CFileCopyOperation::kNoSourceFile:
        return "Source file does not exist.";
    case CFileCopyOperation::kNoDestinationFolder:
        return "Destination directory does not exist.";
    case CFileCopyOperation::kCopyFailed:
        return "Failed to copy one or more files.";
    default:
        return "";
    }
}
