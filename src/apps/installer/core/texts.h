/*
 * Looks up the installer's messages at the moment of the call, in one fixed translation context,
 * so that a text follows the current language; without a matching translation Qt returns the
 * source text, here Russian.
 */
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace ks::installer::texts {

/// The engine's user-visible texts, in its translation context.
inline QString Tr(const char *text)
{
    return QCoreApplication::translate("ks::installer::Installer", text);
}

inline QString CopyFailed()
{
    return Tr("Ошибка копирования файлов программы.\nПопробуйте повторить операцию после "
              "перезагрузки системы.");
}

inline QString CriticalError()
{
    return Tr("Произошла критическая ошибка. Попробуйте повторить операцию позже.");
}

inline QString RebootAndRetry()
{
    return Tr("Не удалось завершить операцию.\nПопробуйте повторить операцию после "
              "перезагрузки системы.");
}

} // namespace ks::installer::texts
