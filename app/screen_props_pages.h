#pragma once
// Tells the "Screen Properties" sheet which pages the windows libraries give it: the screen
// designer's Style and settings pages, the script editor's Actions page.
void RegisterScreenPropsPages();
