#pragma once

#include <QtCore/qglobal.h>

#if defined(KUA_LIBRARY)
#define KUA_EXPORT Q_DECL_EXPORT
#else
#define KUA_EXPORT Q_DECL_IMPORT
#endif
