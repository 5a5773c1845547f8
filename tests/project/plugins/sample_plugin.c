/* A sample action plug-in: the tests build it, plain and in broken variants chosen by macros,
 * and load it through the plug-in interface. */
#include "project/action_plugin_api.h"

#include <stdio.h>
#include <string.h>

#ifndef PLUGIN_NAME
#define PLUGIN_NAME "Sample Plugin"
#endif

/* On entry size is the buffer's capacity; on failure it becomes the text length without the
   terminator. For 1.2.3 that is 5, and a buffer of 5 is refused because 6 bytes are needed. */
static int PutText(const char* text, char* buffer, int* size)
{
    int length = (int)strlen(text);
    if (length + 1 > *size) {
        *size = length;
        return -1;
    }
    memcpy(buffer, text, (size_t)length + 1);
    return 0;
}

int qmPlg_GetPluginName(char* buffer, int* size)
{
#if defined(LONG_NAME)
    /* Needs 250 bytes and insists on exactly one more on the second call. */
    char name[251];
    /* A capacity of 300 is refused as well as one of 250: just the reported size plus one is
       accepted. */
    if (*size != 251) {
        *size = 250;
        return -1;
    }
    memset(name, 'n', 250);
    name[250] = 0;
    return PutText(name, buffer, size);
#elif defined(ALWAYS_TOO_SMALL)
    (void)buffer;
    *size = 50;
    return -1;
#elif defined(HUGE_SIZE)
    (void)buffer;
    *size = 0x7fffffff;
    /* One more byte for the terminator would take this size past the range of a 32-bit int. */
    return -1;
#elif defined(NO_TERMINATOR)
    /* Success is reported although the buffer holds no terminating zero, so only the size tells
       where the text ends. */
    memset(buffer, 'x', (size_t)*size);
    return 0;
#else
    return PutText(PLUGIN_NAME, buffer, size);
#endif
}

#ifndef NO_VERSION
int qmPlg_GetPluginVersion(char* buffer, int* size)
{
    return PutText("1.2.3", buffer, size);
}
#endif

int qmPlg_GetAuthorInfo(char* buffer, int* size)
{
    return PutText("Written by a tester.", buffer, size);
}

int qmPlg_GetPluginActionXML(char* buffer, int* size)
{
#if defined(BAD_XML)
    return PutText("<ActionTemplates><Action>", buffer, size);
#elif defined(NO_ROOT)
    /* Well-formed, but the root is Actions instead of ActionTemplates. */
    return PutText("<Actions><Action><Name>Lost.Action</Name></Action></Actions>", buffer, size);
#else
    /* Longer than the first buffer of 10000 bytes. */
    static char xml[13000];
    char description[12001];
    memset(description, 'd', 12000);
    description[12000] = 0;
    snprintf(xml, sizeof xml,
             "<ActionTemplates><Action><Name>Sample.Run</Name><Description>%s</Description>"
             "<Arguments><Arg><Name>What</Name></Arg></Arguments></Action>"
             "<Action><Name>Sample.Stop</Name></Action></ActionTemplates>",
             description);
    return PutText(xml, buffer, size);
#endif
}

unsigned char qmPlg_ShowHelpForPlugin(char* folder, void* parent)
{
    char path[4096];
    FILE* file;
    snprintf(path, sizeof path, "%s/help.txt", folder);
    file = fopen(path, "w");
    if (!file)
        return 0;
    /* The folder is left in a file so that the caller can read back which one was passed; the
       result tells whether parent arrived as 0x1234. */
    fputs(folder, file);
    fclose(file);
    return parent == (void*)0x1234;
}

unsigned char qmPlg_ShowHelpForAction(char* action, char* folder, void* parent)
{
    (void)parent;
    /* Any other action name, or a folder without a slash, gives 0. */
    return strcmp(action, "Sample.Run") == 0 && strchr(folder, '/') != NULL;
}
