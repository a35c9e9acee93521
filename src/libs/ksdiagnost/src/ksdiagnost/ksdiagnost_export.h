#pragma once

#include <QtCore/QtGlobal>

#if defined(KSDIAGNOST_LIBRARY)
#define KSDIAGNOST_EXPORT Q_DECL_EXPORT
#else
#define KSDIAGNOST_EXPORT Q_DECL_IMPORT
#endif
