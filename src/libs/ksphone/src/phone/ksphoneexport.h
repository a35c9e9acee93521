/*
 * Switches KSPHONE_EXPORT to export while KSPHONE_LIBRARY is defined, and to import otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(KSPHONE_LIBRARY)
#define KSPHONE_EXPORT Q_DECL_EXPORT
#else
#define KSPHONE_EXPORT Q_DECL_IMPORT
#endif
