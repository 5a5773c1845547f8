#pragma once
// Text is laid out through Pango, whose font map reads fontconfig's configuration and font list on
// a thread of its own, started when the map is first made; the first font that names a face or a
// family then waits for that thread. Made at the start of the toolkit, the map reads the list while
// the toolkit starts and the main window is built, instead of when that window makes its first
// font. Call on the UI thread (the map is kept per thread), before anything draws text.
class CFontListWarmUp {
public:
    static void Start();
};
