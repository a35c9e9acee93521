#include "gui/updatertexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtNetwork/QNetworkReply>

#include "ksidentity/identity.h"

namespace ks::updater {

namespace {

const char *const kContext = "ks::updater::UpdaterWidget";
const char *const kCloseContext = "UpdaterWidget";

// The product's name as the window title shows it.
const QString kProductName = QStringLiteral(KS_PRODUCT_NAME " " KS_BRAND_NAME);

// The engine's codes that the window tells apart.
constexpr int kRestoreFailed = 600409;

QString Translate(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

QString UpdaterTexts::StateText(const QString &state)
{
    static const QHash<QString, const char *> texts = {
        { QStringLiteral("WAITING"), QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Ожидание") },
        { QStringLiteral("CHECKING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Проверка наличия обновления") },
        { QStringLiteral("SCANNING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Проверка наличия обновления") },
        { QStringLiteral("QUERYING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Проверка наличия обновления") },
        { QStringLiteral("AVAILABLE"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Доступно обновление") },
        { QStringLiteral("ACTUAL"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Обновление не требуется") },
        { QStringLiteral("PREPARING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Подготовка к получению обновления") },
        { QStringLiteral("COPYING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Копирование файлов") },
        { QStringLiteral("CREATINGSYMLINKS"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Копирование файлов") },
        { QStringLiteral("DOWNLOADING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Загрузка файлов") },
        { QStringLiteral("VERIFICATION"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Проверка целостности файлов") },
        { QStringLiteral("INSTALLING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Обновление файлов программы") },
        { QStringLiteral("APPCALLBACK"),
            QT_TRANSLATE_NOOP(
                "ks::updater::UpdaterWidget", "Ожидание завершения запущенных процессов") },
        { QStringLiteral("BACKUPREMOVING"),
            QT_TRANSLATE_NOOP(
                "ks::updater::UpdaterWidget", "Удаление старых файлов восстановления") },
        { QStringLiteral("BACKUPING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Создание каталога восстановления") },
        { QStringLiteral("MOVING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Копирование файлов") },
        { QStringLiteral("BACKUPCLEARING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Удаление файлов восстановления") },
        { QStringLiteral("REVERTING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Отмена копирования файлов") },
        { QStringLiteral("RESTORING"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Восстановление каталога приложения") },
        { QStringLiteral("FAILED"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Сбой обновления") },
        { QStringLiteral("CANCELED"),
            QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Обновление прервано") },
        { QStringLiteral("SUCCESS"),
            QT_TRANSLATE_NOOP(
                "ks::updater::UpdaterWidget", "Успешное завершение текущего этапа обновления") },
    };
    const char *text = texts.value(state, nullptr);
    return text ? Translate(text) : QString();
}

QString UpdaterTexts::ErrorText(int code, const QString &failingState)
{
    if (code == QNetworkReply::HostNotFoundError) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Сервер обновления недоступен. Повторите попытку обновления позже."));
    }
    if (code == QNetworkReply::TimeoutError) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Отсутствует интернет-соединение. Проверьте соединение и повторите попытку "
            "обновления."));
    }
    if (code >= QNetworkReply::ProxyConnectionRefusedError &&
        code <= QNetworkReply::ProxyAuthenticationRequiredError) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Ошибка proxy-сервера. Измените параметры подключения в настройках программы или "
            "обратитесь за помощью к своему системному администратору."));
    }
    const QString &state = failingState;
    if (state == QLatin1String("COPYING") || state == QLatin1String("DOWNLOADING") ||
        state == QLatin1String("CREATINGSYMLINKS")) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Ошибка загрузки файлов. Повторите попытку обновления позже."));
    }
    if (state == QLatin1String("VERIFICATION")) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Верификация файлов не пройдена. Повторите попытку обновления позже."));
    }
    if (state == QLatin1String("APPCALLBACK")) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Не удалось остановить процессы. Повторите попытку обновления позже."));
    }
    if (state == QLatin1String("BACKUPREMOVING")) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Не удалось удалить резервную копию. Закройте все приложения, использующие файлы "
            "резервной копии, или удалите резервную копию вручную, после чего повторите "
            "попытку обновления."));
    }
    if (state == QLatin1String("BACKUPING")) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Не удалось создать резервную копию. Закройте приложение и файлы приложения, после "
            "чего повторите попытку обновления."));
    }
    if (state == QLatin1String("REVERTING") ||
        (state == QLatin1String("RESTORING") && code == kRestoreFailed)) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Не удалось восстановить приложение из резервной копии. Попробуйте восстановить "
            "приложение из резервной копии вручную и повторите попытку обновления."));
    }
    if (state == QLatin1String("MOVING")) {
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget",
            "Не удалось скопировать файлы. Повторите попытку обновления позже."));
    }
    return Translate(QT_TRANSLATE_NOOP(
        "ks::updater::UpdaterWidget", "Ошибка обновления. Повторите попытку обновления позже."));
}

QString UpdaterTexts::StepText(int step, const QString &version)
{
    switch (step) {
    case InitStep:
        return Translate(QT_TRANSLATE_NOOP(
            "ks::updater::UpdaterWidget", "Инициализация процесса обновления..."));
    case ReceivingStep:
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Получение обновлений"));
    case InstallingStep:
        return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Обновление до версии %1"))
            .arg(version);
    default:
        return QString();
    }
}

QString UpdaterTexts::Title()
{
    return Translate(QT_TRANSLATE_NOOP("ks::updater::UpdaterWidget", "Обновление %1"))
        .arg(kProductName);
}

QString UpdaterTexts::CloseText()
{
    return QCoreApplication::translate(
        kCloseContext, QT_TRANSLATE_NOOP("UpdaterWidget", "Закрыть"));
}

} // namespace ks::updater
