/*
 * Ties a descriptor to the GLib main loop for the lifetime of one object; the loop holds the
 * address of the member callback, so the source goes before the member does.
 */
#include "foundation/ui/descriptor_watch.h"

#include <glib-unix.h>

namespace {

gboolean OnReadable(gint, GIOCondition, gpointer callback)
{
    (*static_cast<std::function<void()>*>(callback))();
    return G_SOURCE_CONTINUE;
}

} // namespace

CDescriptorWatch::CDescriptorWatch(int descriptor, std::function<void()> onReadable)
    : m_OnReadable(std::move(onReadable))
{
    if (descriptor >= 0)
        m_nSource = g_unix_fd_add(descriptor, G_IO_IN, OnReadable, &m_OnReadable);
}

CDescriptorWatch::~CDescriptorWatch()
{
    if (m_nSource != 0)
        g_source_remove(m_nSource);
}
