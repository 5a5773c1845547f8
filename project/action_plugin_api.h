/* The interface of action plug-ins, for plug-in authors and for the environment.
 *
 * An action plug-in is a shared object with the extension ".lmd" anywhere below the plug-ins
 * folder of the installation ("Includes/Plugins"). It exports plain C functions with the names
 * below (no name mangling: build C++ plug-ins with extern "C"; keep the symbols visible). The
 * environment never keeps a plug-in loaded: each question opens the library with dlopen, calls one
 * export and closes it again, so exports must not rely on state kept between calls, and library
 * constructors run once per question.
 *
 * Texts are bytes in Windows-1252, NUL-terminated.
 *
 * Text exports (name, version, action XML, author information, dependencies) share one buffer
 * protocol:
 *   - the environment passes a buffer and, in *size, its capacity in bytes (100 for the name,
 *     version and dependencies, 10000 for the action XML and the author information);
 *   - the export writes a NUL-terminated text into the buffer and returns any value but -1;
 *   - when the text (with its NUL) does not fit, the export writes nothing, stores the length
 *     of the text in *size and returns -1; the environment calls once more with a buffer of
 *     *size + 1 bytes. A second -1 makes the text empty.
 *   Texts longer than RV_PLUGIN_MAX_TEXT bytes are refused (the text is taken as empty).
 *
 * Help exports return a byte-sized boolean: non-zero when help was shown. `folder` is the folder
 * that holds the plug-in file, without a trailing separator; `parent` is the native handle of the
 * environment's main window (a GtkWidget* under the GTK toolkit), or NULL when there is none;
 * `action` is an action's name as the plug-in's action XML defines it.
 *
 * The action XML has the format of the catalogue's definition files: root "ActionTemplates" with
 * one "Action" element per action.
 */
#ifndef RV_ACTION_PLUGIN_API_H
#define RV_ACTION_PLUGIN_API_H

#ifdef __cplusplus
extern "C" {
#endif

#define RV_PLUGIN_EXPORT __attribute__((visibility("default")))
#define RV_PLUGIN_MAX_TEXT (16 * 1024 * 1024)

/* The display name of the plug-in. */
typedef int (*qmPlg_GetPluginName_t)(char* buffer, int* size);
/* Its version text. Optional: without it the version is empty. */
typedef int (*qmPlg_GetPluginVersion_t)(char* buffer, int* size);
/* Its actions, in the catalogue's XML format. */
typedef int (*qmPlg_GetPluginActionXML_t)(char* buffer, int* size);
/* Author information text. */
typedef int (*qmPlg_GetAuthorInfo_t)(char* buffer, int* size);
/* Shows help for the plug-in as a whole. */
typedef unsigned char (*qmPlg_ShowHelpForPlugin_t)(char* folder, void* parent);
/* Shows help for one of its actions. */
typedef unsigned char (*qmPlg_ShowHelpForAction_t)(char* action, char* folder, void* parent);
/* Support files the build ships with the plug-in: names relative to the plug-in's folder,
 * separated by "|". Optional: without it there are none. */
typedef int (*qmPlg_GetDependencies_t)(char* buffer, int* size);

RV_PLUGIN_EXPORT int qmPlg_GetPluginName(char* buffer, int* size);
RV_PLUGIN_EXPORT int qmPlg_GetPluginVersion(char* buffer, int* size);
RV_PLUGIN_EXPORT int qmPlg_GetPluginActionXML(char* buffer, int* size);
RV_PLUGIN_EXPORT int qmPlg_GetAuthorInfo(char* buffer, int* size);
RV_PLUGIN_EXPORT unsigned char qmPlg_ShowHelpForPlugin(char* folder, void* parent);
RV_PLUGIN_EXPORT unsigned char qmPlg_ShowHelpForAction(char* action, char* folder, void* parent);
RV_PLUGIN_EXPORT int qmPlg_GetDependencies(char* buffer, int* size);

#ifdef __cplusplus
}
#endif

#endif
