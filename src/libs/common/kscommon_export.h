/*
 * Exports the marked symbols where KSCOMMON_LIBRARY is defined, and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(KSCOMMON_LIBRARY)
#define KSCOMMON_EXPORT Q_DECL_EXPORT
#else
#define KSCOMMON_EXPORT Q_DECL_IMPORT
#endif
