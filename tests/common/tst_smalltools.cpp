#include <QtTest/QtTest>

#include "common/tools/audiodevicetools.h"

using tools::AudioDeviceTools;

class TestSmallTools : public QObject
{
    Q_OBJECT

private slots:
    // Whatever the machine has (often nothing in a build container), the answer is a text.
    void defaultAudioDeviceNames()
    {
        const QString playback = AudioDeviceTools::getDefaultDeviceName(true);
        const QString recording = AudioDeviceTools::getDefaultDeviceName(false);
        qDebug() << "playback:" << playback << "recording:" << recording;
        QCOMPARE(AudioDeviceTools::getDefaultDeviceName(true), playback);
    }
};

QTEST_MAIN(TestSmallTools)
#include "tst_smalltools.moc"
