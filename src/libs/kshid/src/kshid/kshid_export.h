/*
 * Makes KSHID_EXPORT export symbols while KSHID_LIBRARY is defined and import them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(KSHID_LIBRARY)
#define KSHID_EXPORT Q_DECL_EXPORT
#else
#define KSHID_EXPORT Q_DECL_IMPORT
#endif
