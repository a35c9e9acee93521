/*
 * Exports the marked classes while the library itself is built and imports them in its users.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(KSGUI_LIBRARY)
#define KSGUI_EXPORT Q_DECL_EXPORT
#else
#define KSGUI_EXPORT Q_DECL_IMPORT
#endif
