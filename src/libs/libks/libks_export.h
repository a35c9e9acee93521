/*
 * Makes a class visible across the library boundary: exported when LIBKS_LIBRARY is defined,
 * imported otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(LIBKS_LIBRARY)
#define LIBKS_EXPORT Q_DECL_EXPORT
#else
#define LIBKS_EXPORT Q_DECL_IMPORT
#endif
