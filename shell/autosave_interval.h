#pragma once
// The autosave timer's period: "AutoSaveInterval" minutes as milliseconds; no timer (0) for zero
// or negative minutes, and a period the timer can hold for very large ones.
int AutosaveTimerMilliseconds(int minutes);
