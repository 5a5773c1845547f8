#pragma once
// The one start-up registration of the screen model: every control kind with the control
// factory and every screen kind with the screen loader. Kinds register from here, not from
// static initializers, because an object file of a static library that nothing refers to is
// left out of the program.
//
// Calls each kind's registration once. Calling it again installs the same creators again, so
// the result is the same however often it runs.
void RegisterScreenModelKinds();
