/*
 * Turns the build's version block into the form the resource writer takes and maps the writer's
 * success or failure to a return code. The icon call passes its arguments straight on.
 */
#include "builder/resource_replacer.h"

#include "foundation/pe_resource_writer.h"
#include "foundation/version_resource.h"

int ReplaceVersionResources(const std::filesystem::path& executable, const VersionStampBlock& block,
                            std::string& error)
{
    VersionStamp stamp;
    stamp.fileVersionMS = block.fileVersionMS;
    stamp.fileVersionLS = block.fileVersionLS;
    stamp.productVersionMS = block.productVersionMS;
    stamp.productVersionLS = block.productVersionLS;
    // The order of kVersionStampTexts becomes the order of the strings in the resource, so each
    // version text is inserted right after its neighbour in the table. Changing that order moves
    // them too.
    for (const VersionStampText& text : kVersionStampTexts) {
        std::string value = GetVersionStampText(block.*text.field);
        if (!value.empty())
            stamp.strings.emplace_back(text.name, std::move(value));
        // A version resource lists the two version texts among the others, in name order.
        if (std::string_view(text.name) == "FileDescription")
            stamp.strings.emplace_back("FileVersion",
                                       FormatVersionNumbers(block.fileVersionMS, block.fileVersionLS));
        // Tested by name, outside the check for an empty value: a block without a product name
        // still gets its "ProductVersion".
        if (std::string_view(text.name) == "ProductName")
            stamp.strings.emplace_back("ProductVersion", FormatVersionNumbers(block.productVersionMS,
                                                                              block.productVersionLS));
    }
    return CPeResourceWriter::ReplaceVersionInFile(executable, stamp, &error) ? 0
                                                                              : kResourceReplaceFailed;
}

int ReplaceIconResource(const std::filesystem::path& executable, const std::filesystem::path& icon,
                        uint16_t iconId, std::string& error)
{
    return CPeResourceWriter::ReplaceIconInFile(executable, icon, iconId, &error)
               ? 0
               : kResourceReplaceFailed;
}
