#include "libks/call/callcardhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QUrl>

#include <cmath>

#include "common/logger/logger.h"
#include "kschat/payloads.h"
#include "libks/call/call.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/callmessages.h"
#include "libks/call/icallglue.h"
#include "libks/call/videocall.h"
#include "libks/settings/devicemanager.h"
#include "phone/call/icall.h"
#include "phone/core/iaudiodevice.h"
#include "settings/enums/settingsenums.h"

KS_LOG_CATEGORY("libks.callcard");

namespace ks::gui::callcard {

namespace {

// The newest history entry, among the scanned ones, of the call's context.
ks::chat::IMessagePtr HistoryEntryOf(
    const ks::phone::ICall *call, const ks::chat::IMessagePtrList &history)
{
    if (!call)
        return {};
    bool ok = false;
    const quint64 contextId = call->GetContextID().toULongLong(&ok);
    if (!ok)
        return {};
    const auto scanned = history.mid(0, kCallHistoryDepth);
    for (const auto &entry : scanned) {
        if (ks::gui::history::GetCallPayload(entry) &&
            ks::gui::history::GetCallContextId(entry) == contextId)
            return entry;
    }
    return {};
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("ks::gui::callcard", text);
}

// Which of the two notices a device earns, or none.
void AddDeviceWarning(QStringList &warnings, const QSharedPointer<ks::phone::IAudioDevice> &device,
    const char *missing, const char *silent)
{
    if (ks::settings::IsNullDevice(device)) {
        warnings.append(Tr(missing));
        return;
    }
    const bool muted = device->QueryAudioFlagA() && !device->QueryAudioFlagB();
    if (std::abs(device->GetVolume()) < 1e-12 || muted)
        warnings.append(Tr(silent));
}

} // namespace

QString GetCallDirectionCode(int direction, bool videoConference, const QString &audioConference)
{
    if (videoConference)
        return QStringLiteral("vcnf");
    if (!audioConference.isEmpty())
        return QStringLiteral("acnf");
    return direction == 1 ? QStringLiteral("in") : QStringLiteral("out");
}

QString GetCallDirectionCode(const ks::phone::ICall *call)
{
    if (!call)
        return {};
    return GetCallDirectionCode(
        call->GetDirection(), call->IsVideoConference(), call->GetAudioConferenceID());
}

QString GetVideoConferenceUnavailableText(
    unsigned code, bool paidServicesAccess, const QUrl &accountSite)
{
    const bool notInProduct = code == 2230 || code == 2231;
    const bool notConnected = code == 2232;
    QString text;
    if (!paidServicesAccess) {
        if (notInProduct)
            text = Tr("Услуга \"Видеоконференция\" недоступна на вашей версии продукта. "
                      "Обратитесь к администратору");
        else if (notConnected)
            text = Tr("На текущий момент услуга \"Видеоконференция\" не подключена. Для "
                      "подключения услуги обратитесь к администратору");
    } else if (notInProduct) {
        text = Tr("Услуга \"Видеоконференция\" недоступна на вашей версии продукта. Для "
                  "подключения услуги <a href=\"%1\">перейдите</a> на более высокий тариф.")
                   .arg(accountSite.toString());
    } else if (notConnected) {
        QUrl page = accountSite;
        page.setPath(QStringLiteral("/conference/videoconferencing"));
        text = Tr("На текущий момент услуга \"Видеоконференция\" не подключена. Для "
                  "подключения услуги перейдите в <a href=\"%1\">Личный Кабинет</a>")
                   .arg(page.toString());
    }
    LOG_DEBUG() << "Video conference unavailable: " << code << ' ' << text;
    return text;
}

void GetAudioWarnings(QStringList &warnings, bool microphoneOnly,
    const QSharedPointer<ks::phone::IAudioDevice> &microphone,
    const QSharedPointer<ks::phone::IAudioDevice> &speaker)
{
    warnings.clear();
    AddDeviceWarning(warnings, microphone,
        "Внимание! Устройство Микрофон не подключено. Собеседник вас не услышит.",
        "Внимание! Уровень громкости микрофона в настройках приложения или компьютера "
        "установлен на минимуме. Собеседник вас не услышит.");
    if (microphoneOnly)
        return;
    AddDeviceWarning(warnings, speaker,
        "Внимание! Устройство Динамик вывода голоса не подключено. Вы не услышите собеседника.",
        "Внимание! Уровень динамиков в настройках приложения или компьютера установлен на "
        "минимуме. Вы не услышите собеседника.");
}

bool IsCtiCall(const ks::phone::ICall *call)
{
    return dynamic_cast<const ks::call::Call *>(call) != nullptr;
}

bool IsVideoCall(const QObject *call)
{
    return qobject_cast<const ks::call::VideoCall *>(call) != nullptr;
}

QPair<QString, QString> GetCallParties(const ks::phone::ICall *call,
    const ks::chat::IMessagePtrList &history, const QString &ownAccount)
{
    const auto entry = HistoryEntryOf(call, history);
    if (!entry)
        return {};
    return { ownAccount, ks::gui::history::GetRemoteAddress(entry) };
}

int GetCallIdOfPhoneCall(const ks::phone::ICall *call, const ks::chat::IMessagePtrList &history)
{
    const auto payload = ks::gui::history::GetCallPayload(HistoryEntryOf(call, history));
    return payload ? payload->GetCallId() : 0;
}

QString GetLastOutgoingNumber(const ks::chat::IMessagePtrList &history)
{
    // Only the newest entries count: the look-up costs the same whatever the history's length.
    const qsizetype depth = qMin<qsizetype>(history.size(), kCallHistoryDepth);
    for (qsizetype i = 0; i < depth; ++i) {
        const auto &entry = history.at(i);
        if (!ks::gui::history::IsOutgoing(entry))
            continue;
        return ks::gui::history::IsConferenceCall(entry) ? QString()
                                                         : ks::gui::history::GetCallNumber(entry);
    }
    return {};
}

QString GetLastOutgoingCallNumber(ks::gui::calllog::CallLogWidgetManager *callLog)
{
    const QSharedPointer<ks::gui::calllog::CallLogWatcher> watcher =
        callLog ? callLog->GetCallLogWatcher() : nullptr;
    return watcher ? GetLastOutgoingNumber(watcher->GetCalls()) : QString();
}

void RequestCallback(const ks::addressbook::IContactPtr &contact, ICallGlue *glue)
{
    if (!contact || !glue)
        return;
    using Type = ::settings::ContactNumberType;
    QString number;
    for (const auto &candidate : contact->GetPhoneNumbers() + contact->GetExtraNumbers()) {
        const auto type = Type(candidate->GetType());
        if (type != Type::Skype && type != Type::EMail) {
            number = candidate->GetNumber();
            break;
        }
    }
    glue->makeCallback(number);
}

} // namespace ks::gui::callcard
