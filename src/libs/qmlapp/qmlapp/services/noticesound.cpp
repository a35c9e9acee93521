/*
 * Plays the notification sound on the output the settings name. Play() lists the current outputs
 * anew for each sound, lets ChooseOutput() pick an index, and reuses one lazily made player.
 */
#include "qmlapp/services/noticesound.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QSoundEffect>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

NoticeSound::NoticeSound(std::function<QString()> speaker, QObject *parent)
    : QObject(parent)
    , m_speaker(std::move(speaker))
{
}

NoticeSound::~NoticeSound() = default;

QUrl NoticeSound::Source()
{
    return QUrl(QStringLiteral("qrc:/sounds/notify.wav"));
}

int NoticeSound::ChooseOutput(
    const QString &setting, const QList<QString> &descriptions, const QList<QByteArray> &ids)
{
    if (setting.isEmpty())
        return kDefaultOutput;
    // Descriptions are tried before ids. With descriptions "Headset" and "HDMI", the setting
    // "HDMI" gives 1; a setting matching neither list gives -1. If two outputs share a
    // description, the first one is taken.
    const qsizetype named = descriptions.indexOf(setting);
    if (named >= 0)
        return int(named);
    return int(ids.indexOf(setting.toUtf8()));
}

void NoticeSound::Play()
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    QList<QString> descriptions;
    QList<QByteArray> ids;
    for (const QAudioDevice &output : outputs) {
        descriptions.append(output.description());
        ids.append(output.id());
    }
    const int chosen = ChooseOutput(m_speaker ? m_speaker() : QString(), descriptions, ids);
    if (chosen == -1) {
        LOG_DEBUG() << "The new-message sound has no output: the chosen speaker is gone";
        return;
    }
    // The index fits outputs because both lists were filled from it in the same order. The
    // negative value still possible here is kDefaultOutput.
    const QAudioDevice device =
        chosen >= 0 ? outputs.at(chosen) : QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        m_effect->setSource(Source());
    }
    // A sound still playing is cut off, so a quick second notice starts from the beginning on the
    // newly chosen device.
    m_effect->stop();
    m_effect->setAudioDevice(device);
    m_effect->play();
}

} // namespace QmlApp
