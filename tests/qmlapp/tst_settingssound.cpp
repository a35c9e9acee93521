/*
 * Checks the sound settings page: the codec list, the audio switches and the link to the system's
 * sound settings. CodecsModel takes its rows from the profile in fillCodecs(); checking or
 * dragging a row then changes the profile's codec strings. Whole rows are compared as text, so a
 * wrong order, check mark, priority or enabled flag fails the same comparison. Two rules recur:
 * checked codecs have priorities counting down to 1 and unchecked ones 0, and the last checked
 * codec of G.711α and G.729 is disabled so that it cannot be cleared.
 */
#include <QtCore/QSettings>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "libks/settingsfixture.h"
#include "qmlapp/settings/codecsmodel.h"
#include "qmlapp/settings/soundpagehandler.h"
#include "settings/profilesettings/soundsettings.h"
#include "settingstestcontext.h"

using QmlApp::CodecsModel;
using QmlApp::SoundPageHandler;

namespace {

// A row as the page reads it: "name checked priority enabled", e.g. "OPUS 1 2 1".
QStringList soundPageRows(const CodecsModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        rows.append(QStringLiteral("%1 %2 %3 %4")
                        .arg(at.data(CodecsModel::NameRole).toString())
                        .arg(int(at.data(CodecsModel::CheckedRole).toBool()))
                        .arg(at.data(CodecsModel::PriorityRole).toInt())
                        .arg(int(at.data(CodecsModel::EnabledRole).toBool())));
    }
    return rows;
}

// 0x03B1 is the Greek small letter alpha, so the name reads G.711α.
const QString kG711 = QStringLiteral("G.711") + QChar(0x03B1);

} // namespace

class TestSettingsSound : public QObject
{
    Q_OBJECT

private:
    struct Stage
    {
        settingstest::SettingsFixture settings;
        settingstest::SettingsTestContext client;

        Stage()
        {
            client.profileSettings = settings.profile.get();
            client.programs.insert(
                QStringLiteral("pavucontrol"), QStringLiteral("/usr/bin/pavucontrol"));
        }

        const QmlApp::ClientContext *context() const { return &client; }
        // Each as "category/action".
        QStringList events() const { return client.askedFor(QStringLiteral("event")); }
        QStringList started() const { return client.askedFor(QStringLiteral("start")); }

        // The Sound group as another profile object would load it from the file.
        void store(const QString &codecs, const QString &order)
        {
            // Writes past the profile object, whose loaded values would otherwise stay as they
            // were; sync() puts the text in the file before loadValues() reads it again.
            QSettings file(settings.profile->filePath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Sound/AudioCodecs"), codecs);
            // A null order stands for a profile that has none stored, so the key is removed; an
            // empty string would be stored as a value.
            if (order.isNull())
                file.remove(QStringLiteral("Sound/AudioCodecsOrder"));
            else
                file.setValue(QStringLiteral("Sound/AudioCodecsOrder"), order);
            file.sync();
            settings.profile->loadValues();
        }

        QString stored(const QString &key) const
        {
            return QSettings(settings.profile->filePath(), QSettings::IniFormat)
                .value(key)
                .toString();
        }
    };

private slots:
    void theListFollowsTheStoredCodecs_data()
    {
        QTest::addColumn<QString>("codecs");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("rows");

        // Null codecs leave the fixture's profile untouched, as the test then skips store(). All
        // three codecs are checked, so they count down 3, 2, 1.
        QTest::newRow("defaults") << QString() << QString()
                                  << QStringList { "OPUS 1 3 1", kG711 + " 1 2 1", "G.729 1 1 1" };
        QTest::newRow("G.711 alone, no order")
            << "PCMA/8000/1" << QString()
            << QStringList { kG711 + " 1 1 0", "OPUS 0 0 1", "G.729 0 0 1" };
        // Row order comes from the order string, priority from the codec string. G.729 leads the
        // order, so its row is first, but as the second of two codecs it has priority 1, while
        // OPUS has 2. Speex is unknown and the second G.729 a repeat, so neither adds a row; OPUS,
        // missing from the order, follows, and G.711α, in neither string, comes last and
        // unchecked.
        QTest::newRow("repeated and unknown codecs in the order")
            << "opus/48000/2, G729/8000/1"
            << "G729/8000/1, speex/8000/1, G729/8000/1"
            << QStringList { "G.729 1 1 0", "OPUS 1 2 1", kG711 + " 0 0 1" };
    }

    void theListFollowsTheStoredCodecs()
    {
        QFETCH(QString, codecs);
        QFETCH(QString, order);
        QFETCH(QStringList, rows);
        Stage stage;
        if (!codecs.isNull())
            stage.store(codecs, order);
        CodecsModel model(stage.context());
        // Attached before fillCodecs(), so the tester also checks the signals sent while the rows
        // are filled in.
        QAbstractItemModelTester tester(&model);
        model.fillCodecs();
        QCOMPARE(soundPageRows(model), rows);
        QCOMPARE(model.roleNames().value(CodecsModel::NameRole), QByteArray("name"));
        QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
    }

    // One of G.711α and G.729 always stays offered.
    void clearingTheLastTelephoneCodecIsRefused()
    {
        Stage stage;
        stage.store(QStringLiteral("opus/48000/2, PCMA/8000/1"), QString());
        CodecsModel model(stage.context());
        QAbstractItemModelTester tester(&model);
        model.fillCodecs();
        QCOMPARE(
            soundPageRows(model), (QStringList { "OPUS 1 2 1", kG711 + " 1 1 0", "G.729 0 0 1" }));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // G.711α is the only telephone codec checked, so its mark stays. The model still signals
        // dataChanged, from which a view re-reads the row and restores a box the user has just
        // cleared.
        model.checkItem(1, false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.index(1).data(CodecsModel::CheckedRole).toBool(), true);
        QVERIFY(stage.events().isEmpty());

        // OPUS is not a telephone codec and may go. G.711α keeps priority 1, and the event has an
        // empty category, hence its leading slash.
        model.checkItem(0, false);
        QCOMPARE(
            soundPageRows(model), (QStringList { "OPUS 0 0 1", kG711 + " 1 1 0", "G.729 0 0 1" }));
        QCOMPARE(stage.stored(QStringLiteral("Sound/AudioCodecs")), QStringLiteral("PCMA/8000/1"));
        QCOMPARE(stage.events(), QStringList { QStringLiteral("/codec_opus") });

        // With G.729 offered too, either may be cleared.
        model.checkItem(2, true);
        QCOMPARE(
            soundPageRows(model), (QStringList { "OPUS 0 0 1", kG711 + " 1 2 1", "G.729 1 1 1" }));
        // Row 7 does not exist and row 2 is already checked, so neither call records anything; the
        // two events are from clearing OPUS and checking G.729.
        model.checkItem(7, true);
        model.checkItem(2, true);
        QCOMPARE(stage.events().size(), qsizetype(2));
    }

    void aDraggedRowStoresTheNewOrder()
    {
        Stage stage;
        CodecsModel model(stage.context());
        QAbstractItemModelTester tester(&model);
        model.fillCodecs();
        // Brings G.729 from last to first. After recalculatePriority() the priorities follow the
        // rows, 3, 2, 1, and both stored strings have the new order.
        model.move(2, 0);
        model.recalculatePriority();
        QCOMPARE(
            soundPageRows(model), (QStringList { "G.729 1 3 1", "OPUS 1 2 1", kG711 + " 1 1 1" }));
        QCOMPARE(stage.stored(QStringLiteral("Sound/AudioCodecs")),
            QStringLiteral("G729/8000/1, opus/48000/2, PCMA/8000/1"));
        QCOMPARE(stage.stored(QStringLiteral("Sound/AudioCodecsOrder")),
            QStringLiteral("G729/8000/1, opus/48000/2, PCMA/8000/1"));
        // The SIP core reads its priorities from here.
        QCOMPARE(
            stage.settings.profile->sound()->audioCodecPriority(QStringLiteral("G729/8000/1")), 3);

        // From G.729, OPUS, G.711α the first move gives OPUS, G.729, G.711α and the second OPUS,
        // G.711α, G.729. A target of 3 and a source of -1 lie outside the three rows and change
        // nothing.
        model.move(0, 1);
        model.move(1, 2);
        model.move(0, 3);
        model.move(-1, 0);
        QCOMPARE(
            soundPageRows(model).first().section(QLatin1Char(' '), 0, 0), QStringLiteral("OPUS"));
        QCOMPARE(
            soundPageRows(model).last().section(QLatin1Char(' '), 0, 0), QStringLiteral("G.729"));
    }

    void switchesAreSavedInTheSoundGroup_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::newRow("AGC") << QByteArray("AGC") << "AGC";
        QTest::newRow("headsets") << QByteArray("autoConnectDevice") << "AutoConnectDevice";
        QTest::newRow("echo") << QByteArray("antiEcho") << "AntiEcho";
        QTest::newRow("CNG") << QByteArray("CNG") << "CNG";
        QTest::newRow("VAD") << QByteArray("VAD") << "VAD";
    }

    void switchesAreSavedInTheSoundGroup()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        Stage stage;
        SoundPageHandler handler(stage.context());
        // The notify signal is looked up from the property's name, so one test body serves all the
        // switches; a new row needs a property declared with NOTIFY.
        const QMetaProperty meta =
            handler.metaObject()->property(handler.metaObject()->indexOfProperty(property));
        QSignalSpy changed(&handler, meta.notifySignal());
        const bool before = handler.property(property).toBool();

        // setProperty() returns false for a name that is not declared, which catches a mistyped
        // row. Setting the present value signals nothing.
        QVERIFY(handler.setProperty(property, before));
        QCOMPARE(changed.count(), 0);
        QVERIFY(handler.setProperty(property, !before));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QSettings(stage.settings.profile->filePath(), QSettings::IniFormat)
                     .value(QStringLiteral("Sound/") + key)
                     .toBool(),
            !before);
    }

    void codecAutoProvisioningIsRecordedOnce()
    {
        Stage stage;
        SoundPageHandler handler(stage.context());
        // The second identical call records nothing, so three calls leave two events.
        handler.setUseAutoprovisionForCodecs(true);
        handler.setUseAutoprovisionForCodecs(true);
        handler.setUseAutoprovisionForCodecs(false);
        const QStringList expected { QStringLiteral("autoprovision/Autoprovison_enable_audio"),
            QStringLiteral("autoprovision/Autoprovison_disable_audio") };
        QCOMPARE(stage.events(), expected);
    }

    void theSystemSettingsLinkNeedsTheProgram()
    {
        Stage stage;
        SoundPageHandler shown(stage.context());
        QVERIFY(shown.systemSettingsVisible());
        shown.openSystemSettings();
        QCOMPARE(stage.started(), QStringList { QStringLiteral("pavucontrol") });

        stage.client.programs.clear();
        // Made after the programs are gone, this handler hides the link and starts nothing; the
        // one entry in the list is from the first handler.
        SoundPageHandler hidden(stage.context());
        QVERIFY(!hidden.systemSettingsVisible());
        hidden.openSystemSettings();
        QCOMPARE(stage.started().size(), qsizetype(1));
    }
};

QTEST_GUILESS_MAIN(TestSettingsSound)
#include "tst_settingssound.moc"
