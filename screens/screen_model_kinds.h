#pragma once
// The one start-up registration of the screen model: every control kind with the control
// factory and every screen kind with the screen loader. Kinds register from here, not from
// static initializers, because an object file of a static library that nothing refers to is
// left out of the program.
//
// Safe to call any number of times and from several threads: the kinds register once.
void RegisterScreenModelKinds();
