#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "webapi/apiclient/client.h"
#include "webapi/apitransfer/uploader.h"

namespace QmlApp {

/// The upload of a picked greeting file.
namespace LoadingState {
Q_NAMESPACE
enum Value { Start = 0, Loading = 1, Error = 2 };
Q_ENUM_NS(Value)
} // namespace LoadingState

/// The steps of recording, hearing and uploading a greeting.
namespace FileState {
Q_NAMESPACE
enum Value {
    Start = 0,
    Recording = 1,
    Playing = 2,
    Paused = 3,
    Stopped = 4,
    StoppedPlaying = 5,
    SettingName = 6,
    Loading = 7,
};
Q_ENUM_NS(Value)
} // namespace FileState

/// Moves a greeting handler's three upload reports from the held client's uploader to the
/// new one's. The uploader's reports carry no file: a handler takes those arriving while it
/// uploads as its own. False when the client is the one held.
template<class Handler>
bool AudioFileSwapUploader(Handler *handler, QPointer<ChatApi::Client> &held, ChatApi::Client *next)
{
    if (held == next)
        return false;
    if (held && held->uploader())
        QObject::disconnect(held->uploader(), nullptr, handler, nullptr);
    held = next;
    if (ChatApi::Uploader *uploader = next ? next->uploader() : nullptr) {
        QObject::connect(
            uploader, &ChatApi::Uploader::uploadProgress, handler, &Handler::onProgress);
        QObject::connect(uploader, &ChatApi::Uploader::uploadError, handler, &Handler::onError);
        QObject::connect(uploader, &ChatApi::Uploader::uploadSuccess, handler, &Handler::onSuccess);
    }
    return true;
}

/// "mm:ss" of whole seconds, minutes unbounded (6000 s read 100:00).
inline QString AudioFileTimeText(int seconds)
{
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace QmlApp
