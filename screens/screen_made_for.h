#pragma once
// What a screen is made for, told to its constructor. A new screen has its kind's default events
// and fixed controls. One made for reading a file leaves out, in its Reset, those that the file's
// lists replace; its LoadXML then takes those the file lacks from a new screen of its kind.
enum class EScreenMadeFor { New, Loading };
