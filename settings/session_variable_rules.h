#pragma once
// The rules of the session variables page. It shows product information (type 1) and custom
// variables (type 10); only custom ones may be renamed or removed. Names compare exactly, letter
// case included ("%Name%" and "%name%" are two variables), and every variable of the list counts
// as taken, the built-in ones (type 0) too.
#include <cstddef>
#include <cstdint>
#include <string>

class CSessionVarList;

class CSessionVariableRules {
public:
    static constexpr int32_t kProductInformation = 1;
    static constexpr int32_t kCustom = 10;

    static constexpr const char* kCategoriesCannotBeRemoved = "Categories cannot be removed.";
    static constexpr const char* kOnlyCustomCanBeRemoved = "Only custom session variables can be removed.";
    static constexpr const char* kCategoriesCannotBeRenamed = "Categories cannot be renamed.";
    static constexpr const char* kOnlyCustomCanBeRenamed = "Only custom session variables can be renamed.";
    static constexpr const char* kNameTakenCaption = "Cannot Add Item";
    static constexpr const char* kNameTakenMessage = "That session variable already exists.";

    // Whether the grid shows variables of the type (under which category).
    static bool IsShown(int32_t type) { return type == kProductInformation || type == kCustom; }

    // "%CustomVar%", else the first of "%CustomVar_1%", "%CustomVar_2%", ... that the list lacks.
    static std::string GetUniqueCustomVarName(const CSessionVarList& list);

    enum class EChange { Ok, NotAVariable, NotCustom };
    // Whether the variable at that place in the list may be renamed or removed. The page names
    // the row by place, not by name, as names may repeat; a place past the end is a category's.
    static EChange CanChange(const CSessionVarList& list, size_t index);
    // The message that refuses it; empty for Ok.
    static std::string RemoveMessage(EChange change);
    static std::string RenameMessage(EChange change);

    // Appends a custom variable.
    static void Add(CSessionVarList& list, const std::string& name, const std::string& value);
    // Removes the custom variable at that place; false (nothing removed) when it is not one.
    static bool Remove(CSessionVarList& list, size_t index);

    enum class ERename { Renamed, Unchanged, Taken, NotAllowed };
    // Gives the custom variable at that place its new name unless another variable has it; the
    // same name changes nothing.
    static ERename Rename(CSessionVarList& list, size_t index, const std::string& newName);
};
