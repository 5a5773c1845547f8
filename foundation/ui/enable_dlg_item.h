#pragma once
// Enables or disables the window of that id among the parent's children; nothing happens
// without a parent or without such a window.
class wxWindow;

void EnableDlgItem(wxWindow* parent, int id, bool enable);
