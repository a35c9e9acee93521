#pragma once

#include <QtCore/qglobal.h>

#if defined(KSUPDATER_LIBRARY)
#define KSUPDATER_EXPORT Q_DECL_EXPORT
#else
#define KSUPDATER_EXPORT Q_DECL_IMPORT
#endif
