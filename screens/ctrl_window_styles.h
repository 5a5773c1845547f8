#pragma once
// Window style bits of the client's window system, with its values. The controls compute the
// styles of their windows from their fields; the user interface turns the bits it needs into its
// own toolkit's settings, and the numbers stay comparable with what the client creates.
#include <cstdint>

enum : uint32_t {
    WS_CHILD = 0x40000000,
    WS_DISABLED = 0x08000000,
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    WS_TABSTOP = 0x00010000,

    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_OWNERDRAW = 0xB,

    CBS_DROPDOWN = 0x2,
    CBS_DROPDOWNLIST = 0x3,
    CBS_SORT = 0x100,

    ES_CENTER = 0x1,
    ES_RIGHT = 0x2,
    ES_MULTILINE = 0x4,
    ES_PASSWORD = 0x20,
    ES_AUTOVSCROLL = 0x40,
    ES_AUTOHSCROLL = 0x80,
    ES_READONLY = 0x800,

    WS_EX_CLIENTEDGE = 0x200,
    WS_EX_RTLREADING = 0x2000,
};

// The height of a three-dimensional window edge (SM_CYEDGE) on the client's system.
constexpr int32_t kSystemEdgeHeight = 2;
