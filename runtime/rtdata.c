/* The client runtime stand-in: a real 32-bit Windows program that the build copies, stamps with
 * its manifest, version resource and icon, compresses and signs. It only says what it is. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    MessageBoxA(NULL, "This is the Ravolin client runtime stand-in. It has no update client inside.",
                "Ravolin", MB_OK | MB_ICONINFORMATION);
    return 0;
}
