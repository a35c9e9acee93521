#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

class QSoundEffect;

namespace QmlApp {

/// The new-message sound ("qrc:/sounds/notify.wav") on the speaker chosen in the sound
/// settings, else on the default output. The player is made on the first sound, so a client
/// that never plays one never opens the audio system.
class NoticeSound : public QObject
{
    Q_OBJECT

public:
    /// speaker: the output the settings name ("" for the default); empty counts as "".
    explicit NoticeSound(std::function<QString()> speaker, QObject *parent = nullptr);
    ~NoticeSound() override;

    static QUrl Source();
    /// Which of the outputs (their descriptions, then their ids) plays for the setting: the
    /// one it names, -1 when it names one that is not there; the default (-2) for "".
    static int ChooseOutput(
        const QString &setting, const QList<QString> &descriptions, const QList<QByteArray> &ids);
    static constexpr int kDefaultOutput = -2;

public slots:
    void Play();

private:
    std::function<QString()> m_speaker;
    QPointer<QSoundEffect> m_effect;
};

} // namespace QmlApp
