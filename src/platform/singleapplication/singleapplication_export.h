#pragma once

#include <QtCore/qglobal.h>

// The layer is linked into a shared library that exports it to the programs.
#if defined(SINGLEAPPLICATION_LIBRARY)
#define SINGLEAPPLICATION_EXPORT Q_DECL_EXPORT
#else
#define SINGLEAPPLICATION_EXPORT Q_DECL_IMPORT
#endif
