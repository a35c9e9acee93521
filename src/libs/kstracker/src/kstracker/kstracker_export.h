#pragma once

#include <QtCore/qglobal.h>

#if defined(KSTRACKER_LIBRARY)
#define KSTRACKER_EXPORT Q_DECL_EXPORT
#else
#define KSTRACKER_EXPORT Q_DECL_IMPORT
#endif
