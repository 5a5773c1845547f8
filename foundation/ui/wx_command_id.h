#pragma once
// wx menu and tool ids must lie below 0x7FFF, while the design's command ids (and so the saved
// shortcuts and layouts) reach 59393. The window ids are the command ids less 0x8000; the one
// command below it (107) keeps its number, which no shifted id reaches.
constexpr int kWxCommandIdShift = 0x8000;

constexpr int WxIdOfCommand(int commandId)
{
    return commandId >= kWxCommandIdShift ? commandId - kWxCommandIdShift : commandId;
}

constexpr int CommandOfWxId(int wxId)
{
    return wxId == 107 ? wxId : wxId + kWxCommandIdShift;
}
