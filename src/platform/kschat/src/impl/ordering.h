#pragma once

#include <QtCore/QString>

namespace ks::chat::impl {

/// A strict weak order of people by name: first name, then last name, compared without
/// case and then exactly, then by the key that makes them distinct.
bool LessByName(const QString &firstA, const QString &lastA, const QString &keyA,
    const QString &firstB, const QString &lastB, const QString &keyB);

} // namespace ks::chat::impl
