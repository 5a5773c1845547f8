/* An action plug-in for the fuzz target of plug-in texts. Every text export answers with the
 * bytes of the file that RV_FUZZ_PLUGIN_TEXT names, after its first byte, which picks how the
 * buffer protocol is kept: properly, by filling the buffer without a NUL, by asking for more
 * without end, or by asking once for a size read from the text. */
#include "project/action_plugin_api.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char g_text[1 << 20];

static int Answer(char* buffer, int* size)
{
    const char* path = getenv("RV_FUZZ_PLUGIN_TEXT");
    FILE* file = path ? fopen(path, "rb") : NULL;
    size_t read = file ? fread(g_text, 1, sizeof g_text, file) : 0;
    if (file)
        fclose(file);
    const int mode = read ? g_text[0] & 3 : 0;
    const char* text = g_text + (read ? 1 : 0);
    const size_t length = read ? read - 1 : 0;
    const size_t capacity = *size > 0 ? (size_t)*size : 0;
    int claimed = 0;
    switch (mode) {
    case 1: /* the buffer filled to its end, no NUL */
        for (size_t i = 0; i < capacity; ++i)
            buffer[i] = length ? text[i % length] : 'x';
        return 0;
    case 2: /* always too small */
        if (length >= sizeof claimed)
            memcpy(&claimed, text, sizeof claimed);
        *size = claimed;
        return -1;
    case 3: /* too small once, then the text cut to the buffer */
        if (capacity < 2 * length + 2) {
            *size = (int)(2 * length + 1);
            return -1;
        }
        break;
    default:
        if (length + 1 > capacity) {
            *size = (int)length;
            return -1;
        }
    }
    const size_t copied = length < capacity ? length : (capacity ? capacity - 1 : 0);
    if (capacity) {
        memcpy(buffer, text, copied);
        buffer[copied] = '\0';
    }
    return 0;
}

int qmPlg_GetPluginName(char* buffer, int* size) { return Answer(buffer, size); }
int qmPlg_GetPluginVersion(char* buffer, int* size) { return Answer(buffer, size); }
int qmPlg_GetPluginActionXML(char* buffer, int* size) { return Answer(buffer, size); }
int qmPlg_GetAuthorInfo(char* buffer, int* size) { return Answer(buffer, size); }
int qmPlg_GetDependencies(char* buffer, int* size) { return Answer(buffer, size); }
