#pragma once
// The names of the build constants as the Constants page adds and renames them: the proposal for
// a new constant and the checks of an added or renamed name. Names are compared exactly, so
// constants that differ only in letter case are different constants.
#include <string>

class CRVBuildData;

class CBuildConstantNames {
public:
    static constexpr const char* kExistsCaption = "Cannot Add Item";
    static constexpr const char* kExistsMessage = "That constant already exists.";
    static constexpr const char* kEmptyMessage = "The constant name cannot be empty.";

    enum class ECheck { Ok, Empty, Taken };

    // "CUSTOM_CONSTANT", else the first of "CUSTOM_CONSTANT_1", "_2", ... that no constant has.
    static std::string Propose(const CRVBuildData& data);
    // A new constant's name: taken when a constant has exactly that name.
    static ECheck CheckAdd(const CRVBuildData& data, const std::string& name);
    // A constant renamed from oldName: refused when empty, or when another constant has exactly
    // the new name (its own name is accepted).
    static ECheck CheckRename(const CRVBuildData& data, const std::string& oldName, const std::string& newName);
};
