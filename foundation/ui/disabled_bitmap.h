#pragma once
// The picture of a disabled picture button, made by hand. GTK dims whatever a disabled button
// shows by about half; the theme's light stock pictures, dimmed again from its own grey, all but
// vanish into the button's face. This grey keeps the picture's shading and transparency but
// stretches it from black to a middle grey, so that once dimmed it reads as plainly as a disabled
// button's label.
class wxBitmap;

wxBitmap MakeDisabledBitmap(const wxBitmap& bitmap);
