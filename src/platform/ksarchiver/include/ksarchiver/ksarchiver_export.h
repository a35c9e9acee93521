/*
 * Exports the library's symbols while it builds itself and imports them elsewhere.
 */
#pragma once

#include <QtCore/QtGlobal>

#if defined(KSARCHIVER_LIBRARY)
#define KSARCHIVER_EXPORT Q_DECL_EXPORT
#else
#define KSARCHIVER_EXPORT Q_DECL_IMPORT
#endif
