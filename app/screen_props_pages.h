#pragma once
// Tells the "Screen Properties" sheet which pages other parts of the program give it (the screen
// designer does not link the script editor's windows): today the "Actions" page of every kind.
void RegisterScreenPropsPages();
