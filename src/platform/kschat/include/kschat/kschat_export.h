/*
 * Exports the marked symbols where the build defines KSCHAT_LIBRARY, and imports them everywhere
 * else.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(KSCHAT_LIBRARY)
#define KSCHAT_EXPORT Q_DECL_EXPORT
#else
#define KSCHAT_EXPORT Q_DECL_IMPORT
#endif
