#pragma once

#include <QtCore/qglobal.h>

// The layer is compiled into the common library, which exports it to the programs.
#if defined(KSDESKTOP_LIBRARY)
#define KSDESKTOP_EXPORT Q_DECL_EXPORT
#else
#define KSDESKTOP_EXPORT Q_DECL_IMPORT
#endif
