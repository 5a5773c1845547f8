#pragma once
// Makes screens: an empty screen of a type code, a screen read from a screen file of the screen
// gallery ("VYX7ScreenData" with its "Screen"), and a screen from such a file added to a screen
// list under a name unique in that list. It holds no data; callers make one on the stack.
//
// Each screen kind registers a creator for its type code (its static RegisterKind, called from
// start-up code, see RegisterScreenModelKinds). Only the codes 100 to 170 in steps of 5, except
// 145, can be registered.
#include <cstdint>
#include <functional>
#include <memory>

class CVYXScreenBase;

class CScreenLoader {
public:
    using Creator = std::function<std::unique_ptr<CVYXScreenBase>()>;

    CScreenLoader() = default;
    virtual ~CScreenLoader() = default;

    // Installs the creator of the type code, replacing any earlier one; an empty creator removes
    // it. False, changing nothing, for a code without a kind.
    static bool RegisterKind(int32_t nType, Creator creator);
    // True for the codes that have a screen kind.
    static bool HasKind(int32_t nType);
    // True when a creator is installed for the code.
    static bool IsRegistered(int32_t nType);
    // A new screen of the code's kind (its constructor has run Reset), or null when the code has
    // no kind or none is registered.
    static std::unique_ptr<CVYXScreenBase> CreateScreen(int32_t nType);
};
