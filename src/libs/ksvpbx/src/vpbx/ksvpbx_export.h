#pragma once

#include <QtCore/qglobal.h>

#if defined(KSVPBX_LIBRARY)
#define KSVPBX_EXPORT Q_DECL_EXPORT
#else
#define KSVPBX_EXPORT Q_DECL_IMPORT
#endif
