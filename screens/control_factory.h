#pragma once
// Makes controls by type code. Each control kind registers a creator for its code; screens make
// the controls they read from XML through it. Only the codes that have a kind (1 to 7 and 10 to
// 12) can be registered, so a "Control" of type 8, 9 or any other code never yields a control.
//
// A kind registers from code that the program is sure to run (a registration function called at
// start-up, or a reference from code that is linked in): a static initializer alone in a kind's
// own source file is dropped when nothing else refers to that file in the static library.
#include <cstdint>
#include <functional>
#include <memory>

class CVYXCtrlBase;

class CControlFactory {
public:
    using Creator = std::function<std::unique_ptr<CVYXCtrlBase>()>;

    // Installs the creator of the type code, replacing any earlier one; an empty creator removes
    // it. False, changing nothing, for a code without a kind.
    static bool Register(int32_t nType, Creator creator);
    // The creator installed for the code, or an empty one.
    static Creator GetCreator(int32_t nType);
    // A new control of the code's kind, or null when the code has no kind or none is registered.
    static std::unique_ptr<CVYXCtrlBase> Create(int32_t nType);
};
