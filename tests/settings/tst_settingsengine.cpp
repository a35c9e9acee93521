/*
 * Tests the settings engine with a small tree: a TestRoot holding a GuiGroup, which has a
 * TabsGroup below it, and a SipGroup, all stored in one INI file. Getters return committed values,
 * setters queue pending ones, and a commit first writes the file, then makes the values visible
 * and emits the notify signals. The tests therefore compare three views after each step: the
 * getters, the file as a separate QSettings reads it, and the counted signals. init() gives a test
 * its own empty folder. Later tests make writing or reading fail and check that neither the file
 * nor the pending values are lost.
 */
#include <filesystem>
#include <map>
#include <memory>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPoint>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include "settings/settings/settings.h"
#include "settings/settings/settingssection.h"
#include "support/capturinglogger.h"
#include "support/fullfilesystem.h"
#include "support/temphome.h"

namespace {

// A group below a group, to show the "Group/Sub.Key" form.
class TabsGroup : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(int Splitter READ splitter NOTIFY splitterChanged)

public:
    using SettingsSection::SettingsSection;
    // The default lives in the getter. When the file lacks the key, the load takes what the getter
    // returns and stores it, here as key "Tabs.Splitter" in section "Gui".
    int splitter() const { return value(QStringLiteral("Splitter"), 200).toInt(); }
    // Q_INVOKABLE is what lets the load find the setter by name through the meta-object. A plain
    // method would be invisible to it.
    Q_INVOKABLE void setSplitter(int value) { setValue(QStringLiteral("Splitter"), value); }

signals:
    void splitterChanged(int splitter);
};

// Its properties cover the cases the engine must tell apart: a nested group, settings with and
// without a usable setter, a value marked as not stored, and a constant.
class GuiGroup : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(TabsGroup *Tabs READ tabs CONSTANT)
    Q_PROPERTY(int Width READ width NOTIFY widthChanged)
    Q_PROPERTY(QPoint Position READ position NOTIFY positionChanged)
    // The setter is a slot, not an invokable: the load cannot use it.
    Q_PROPERTY(bool Maximized READ maximized NOTIFY maximizedChanged)
    Q_PROPERTY(QString Computed READ computed STORED false)
    Q_PROPERTY(QString Fixed READ fixed CONSTANT)

public:
    // The sub-group is created in the initializer list, so it exists by the time
    // registerSubsections() runs in the body.
    explicit GuiGroup(QObject *parent)
        : SettingsSection(parent)
        , m_tabs(new TabsGroup(this))
    {
        registerSubsections();
    }
    TabsGroup *tabs() const { return m_tabs; }
    int width() const { return value(QStringLiteral("Width"), 800).toInt(); }
    QPoint position() const { return value(QStringLiteral("Position"), QPoint(-1, -1)).toPoint(); }
    // A value read back from an INI file arrives as the text "true" or "false", which toBool()
    // understands.
    bool maximized() const { return value(QStringLiteral("Maximized"), false).toBool(); }
    QString computed() const { return QStringLiteral("computed"); }
    QString fixed() const { return QStringLiteral("fixed"); }
    Q_INVOKABLE void setWidth(int width) { setValue(QStringLiteral("Width"), width); }
    Q_INVOKABLE void setPosition(const QPoint &point)
    {
        setValue(QStringLiteral("Position"), point);
    }

public slots:
    // With no usable setter, the load takes the default straight from the getter and announces it.
    // The first test expects one maximizedChanged for this reason.
    void setMaximized(bool on) { setValue(QStringLiteral("Maximized"), on); }

signals:
    void widthChanged(int width);
    void positionChanged();
    void maximizedChanged(bool maximized);

private:
    // Created with this group as parent and not deleted here.
    TabsGroup *m_tabs;
};

// Covers a list stored as text, a property name in capitals, and a setter that the lookup by name
// misses.
class SipGroup : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(QString DTMF READ dtmf NOTIFY dtmfChanged)
    Q_PROPERTY(QStringList Codecs READ codecs NOTIFY codecsChanged)
    // Its setter differs in letter case from "set" + the property name.
    Q_PROPERTY(bool AutoprovisionPowerOn READ powerOn NOTIFY powerOnChanged)

public:
    using SettingsSection::SettingsSection;
    QString dtmf() const
    {
        return value(QStringLiteral("DTMF"), QStringLiteral("RFC2833")).toString();
    }
    QStringList codecs() const
    {
        // "opus, PCMA" becomes the two entries opus and PCMA. SkipEmptyParts turns an empty text
        // into an empty list instead of a list with one empty entry.
        return value(QStringLiteral("Codecs"), QStringLiteral("opus, PCMA"))
            .toString()
            .split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    bool powerOn() const { return value(QStringLiteral("AutoprovisionPowerOn"), true).toBool(); }
    Q_INVOKABLE void setDTMF(const QString &dtmf) { setValue(QStringLiteral("DTMF"), dtmf); }
    Q_INVOKABLE void setCodecs(const QStringList &codecs)
    {
        // Must use the same separator as codecs(), and an entry must not contain it, or it would
        // come back as two.
        setValue(QStringLiteral("Codecs"), codecs.join(QStringLiteral(", ")));
    }
    // The capital P keeps this from matching the property AutoprovisionPowerOn, so the load
    // reports the setter as not found and uses the getter's value.
    Q_INVOKABLE void setAutoProvisionPowerOn(bool on)
    {
        setValue(QStringLiteral("AutoprovisionPowerOn"), on);
    }

signals:
    void dtmfChanged(const QString &dtmf);
    void codecsChanged(const QStringList &codecs);
    void powerOnChanged(bool on);
};

class TestRoot : public Settings
{
    Q_OBJECT
    Q_PROPERTY(GuiGroup *Gui READ gui CONSTANT)
    Q_PROPERTY(SipGroup *Sip READ sip CONSTANT)
    Q_PROPERTY(QString Language READ language NOTIFY languageChanged)
    // No setter at all: a fresh value at every read until one is stored.
    Q_PROPERTY(QString DeviceId READ deviceId NOTIFY deviceIdChanged)

public:
    // Without a path the tree has no file: loading still provides the defaults, but a commit with
    // pending changes fails.
    explicit TestRoot(const QString &path = QString())
        : Settings(path)
        , m_gui(new GuiGroup(this))
        , m_sip(new SipGroup(this))
    {
        registerSubsections();
    }
    GuiGroup *gui() const { return m_gui; }
    SipGroup *sip() const { return m_sip; }
    QString language() const
    {
        // The default is written with a hyphen, while the setter stores an underscore. After a
        // load the getter returns en_US, which shows that the default passed through the setter.
        return value(QStringLiteral("Language"), QStringLiteral("en-US")).toString();
    }
    // Stores its own form of the name, as real setters do.
    Q_INVOKABLE void setLanguage(const QString &language)
    {
        // replace() works in place, hence the copy of the const argument.
        setValue(QStringLiteral("Language"),
            QString(language).replace(QLatin1Char('-'), QLatin1Char('_')));
    }
    QString deviceId() const
    {
        // The default is built on each call, stored value or not. The load must therefore read the
        // getter once and keep that result, or the stored id and the one returned later would
        // differ.
        return value(QStringLiteral("DeviceId"), QUuid::createUuid().toString(QUuid::WithoutBraces))
            .toString();
    }

signals:
    void languageChanged(const QString &language);
    void deviceIdChanged(const QString &id);

private:
    GuiGroup *m_gui;
    SipGroup *m_sip;
};

// A file that is missing and one that is empty both give an empty result, so tests that care about
// the difference check for existence separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // A failed QVERIFY returns from this helper only, not from the test that called it. The file
    // is closed when the helper ends, so the text is on disk before a tree loads it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Reads through a QSettings of its own instead of asking the engine. A missing key gives an
// invalid QVariant, which toInt() turns into 0.
QVariant fileValue(const QString &path, const QString &key)
{
    return QSettings(path, QSettings::IniFormat).value(key);
}

/// Every notify signal of the tree, counted by property name.
class SignalCounter
{
public:
    // The sections are listed by hand, so a group added to the test tree must be added here too or
    // its signals go uncounted.
    explicit SignalCounter(TestRoot &root)
    {
        for (QObject *section : { static_cast<QObject *>(&root), static_cast<QObject *>(root.gui()),
                 static_cast<QObject *>(root.gui()->tabs()), static_cast<QObject *>(root.sip()) })
            watch(section);
    }
    // An unknown name counts as 0 rather than failing, so a misspelled name would satisfy a check
    // that expects no signal.
    int count(const QString &name) const
    {
        const auto it = m_spies.find(name);
        return it == m_spies.end() ? 0 : int(it->second->size());
    }
    // Empties the recorded signals but keeps the spies connected, so one counter can serve several
    // loads.
    void clear()
    {
        for (auto &spy : m_spies)
            spy.second->clear();
    }

private:
    void watch(QObject *section)
    {
        const QMetaObject *meta = section->metaObject();
        // Starts behind the properties of QObject itself, such as objectName, which are no
        // settings.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                m_spies[QString::fromLatin1(property.name())] =
                    std::make_unique<QSignalSpy>(section, property.notifySignal());
        }
    }

    // A QSignalSpy is a QObject and cannot be copied, so the map holds pointers.
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

class TestSettingsEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_home.isValid()); }

    void init()
    {
        // Replacing the pointer deletes the previous QTemporaryDir, which removes its folder with
        // all files in it.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // Only the name is set. The file does not exist yet, so a test that writes nothing first
        // loads a missing file.
        m_path = m_dir->filePath(QStringLiteral("settings.ini"));
    }

    void loadOfAMissingFileWritesEveryDefault()
    {
        kstest::CapturingLogger log;
        TestRoot root(m_path);
        // The spies must be connected before the load, because the load itself emits the signals
        // being counted.
        QSignalSpy width(root.gui(), &GuiGroup::widthChanged);
        QSignalSpy maximized(root.gui(), &GuiGroup::maximizedChanged);
        QSignalSpy language(&root, &TestRoot::languageChanged);
        QSignalSpy device(&root, &TestRoot::deviceIdChanged);
        root.loadValues();

        QSettings file(m_path, QSettings::IniFormat);
        // The nested group does not appear as a group of its own: its keys sit in "Gui" with the
        // prefix "Tabs.".
        QCOMPARE(file.childGroups(), (QStringList { "Gui", "Sip" }));
        QCOMPARE(file.value("Gui/Width").toInt(), 800);
        QCOMPARE(file.value("Gui/Position").toPoint(), QPoint(-1, -1));
        QCOMPARE(file.value("Gui/Maximized").toBool(), false);
        QCOMPARE(file.value("Gui/Tabs.Splitter").toInt(), 200);
        QCOMPARE(file.value("Sip/DTMF").toString(), QStringLiteral("RFC2833"));
        QCOMPARE(file.value("Sip/Codecs").toString(), QStringLiteral("opus, PCMA"));
        QVERIFY(file.contains("Sip/AutoprovisionPowerOn"));
        // The default went through the setter, which stores its own form.
        QCOMPARE(file.value("Language").toString(), QStringLiteral("en_US"));
        QCOMPARE(root.language(), QStringLiteral("en_US"));
        // Not settings: not stored, constant, or group pointers.
        for (const char *key : { "Gui/Computed", "Gui/Fixed", "Gui/Tabs", "Gui", "Sip" })
            QVERIFY2(!file.contains(key), key);
        // Root keys land in the INI section "General", groups in their own.
        const QByteArray text = readAll(m_path);
        // The raw text is checked as well, because QSettings hides the "General" section: its keys
        // are read without any group name.
        QVERIFY(text.startsWith("[General]\n"));
        QVERIFY(text.contains("\nLanguage=en_US\n"));
        QVERIFY(text.contains("[Gui]\n"));
        QVERIFY(text.contains("\nTabs.Splitter=200\n"));

        // Defaults passed through a setter are committed quietly; the others are
        // announced when read back from the file.
        QCOMPARE(width.size(), 0);
        QCOMPARE(language.size(), 0);
        // Maximized has no setter the load can use and DeviceId has none at all, so both are
        // announced.
        QCOMPARE(maximized.size(), 1);
        QCOMPARE(device.size(), 1);
        // Two reads must agree with each other and with the file. Before the id was stored, each
        // read would have made a new one.
        const QString id = root.deviceId();
        QCOMPARE(root.deviceId(), id);
        QCOMPARE(file.value("DeviceId").toString(), id);

        QVERIFY(log.contains("Settings: not found setter in class 'GuiGroup' for property "
                             "'Maximized' using data from getter: QVariant(bool, false)"));
        QVERIFY(log.contains("Settings: not found setter in class 'SipGroup' for property "
                             "'AutoprovisionPowerOn'"));
        QVERIFY(
            log.contains("Settings: not found setter in class 'TestRoot' for property 'DeviceId'"));
        // Expected on every first start: a note, never a warning.
        for (const auto &record : log.find(QStringLiteral("Settings: not found setter")))
            QCOMPARE(record.level, int(common::logger::Debug));
        // Width has an invokable setter with the expected name, so no such note may appear for it.
        QVERIFY(!log.contains("property 'Width'"));
        QVERIFY(log.contains("Settings: writing default value for setting \"Gui/Tabs.Splitter\" : "
                             "QVariant(int, 200)"));
    }

    void theFileIsTheUsersAlone_data()
    {
        QTest::addColumn<QByteArray>("existing"); // content of a file readable to others
        QTest::addColumn<bool>("newFolder");
        QTest::newRow("new, in a new folder") << QByteArray() << true;
        // An empty "existing" without a new folder makes the test create a complete file by a
        // first load. This row instead has a file that lacks most keys, so the load has to write
        // to it.
        QTest::newRow("existing, to complete")
            << QByteArray("[General]\nLanguage=ru_RU\n") << false;
        QTest::newRow("existing, complete") << QByteArray() << false;
    }

    void theFileIsTheUsersAlone()
    {
        QFETCH(QByteArray, existing);
        QFETCH(bool, newFolder);
        // Returns the nine permission bits, or -1 when stat() fails, so a missing file cannot pass
        // for one with the right mode.
        const auto mode = [](const QString &path) {
            struct stat info
            {
            };
            return ::stat(QFile::encodeName(path).constData(), &info) == 0
                ? int(info.st_mode & 0777)
                : -1;
        };
        const QString path =
            newFolder ? m_dir->filePath(QStringLiteral("new/profile/settings.ini")) : m_path;
        if (!newFolder) {
            if (existing.isEmpty()) {
                TestRoot complete(m_path);
                complete.loadValues();
            } else {
                writeAll(m_path, existing);
            }
            // Opens the file to group and others after it was written, so the 0600 expected later
            // must come from the load and commit below.
            QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0644) == 0);
        }
        TestRoot root(path);
        root.loadValues();
        root.gui()->setWidth(1200);
        root.commit();
        QCOMPARE(fileValue(path, QStringLiteral("Gui/Width")).toInt(), 1200);
        QCOMPARE(mode(path), 0600);
        if (newFolder) {
            // Both folders were missing, so the engine has to create the whole chain, and the
            // outer one must be as closed as the inner one.
            QCOMPARE(mode(QFileInfo(path).path()), 0700);
            QCOMPARE(mode(m_dir->filePath(QStringLiteral("new"))), 0700);
        }
    }

    void loadAnnouncesStoredKeysAndKeepsForeignOnes()
    {
        // OldKey and the whole __settings section belong to no property of the tree, and both must
        // survive the load. DTMF is left out on purpose, so the load has to add it.
        writeAll(m_path,
            "[General]\nLanguage=ru_RU\nOldKey=keep\n\n[Gui]\nWidth=1024\n"
            "Tabs.Splitter=50\n\n[Sip]\nCodecs=\"G729\"\n\n[__settings]\nversion=8\n");
        TestRoot root(m_path);
        // Counts from before the load. The separate width spy is there to look at the signal's
        // argument, which the counter does not show.
        SignalCounter notified(root);
        QSignalSpy width(root.gui(), &GuiGroup::widthChanged);
        root.loadValues();

        QCOMPARE(root.language(), QStringLiteral("ru_RU"));
        QCOMPARE(root.gui()->width(), 1024);
        QCOMPARE(root.gui()->tabs()->splitter(), 50);
        QCOMPARE(root.sip()->codecs(), QStringList { "G729" });
        QCOMPARE(width.size(), 1);
        QCOMPARE(width[0][0].toInt(), 1024);
        for (const char *name : { "Language", "Width", "Splitter", "Codecs" })
            QVERIFY2(notified.count(name) == 1, name);
        QCOMPARE(notified.count("DTMF"), 0); // default through its setter

        QSettings file(m_path, QSettings::IniFormat);
        QCOMPARE(file.value("OldKey").toString(), QStringLiteral("keep"));
        QCOMPARE(file.value("__settings/version").toInt(), 8);
        QCOMPARE(file.value("Sip/DTMF").toString(), QStringLiteral("RFC2833"));

        // A load starts from empty tables, so every stored key announces itself again,
        // DTMF too now that it is in the file.
        notified.clear();
        root.loadValues();
        QCOMPARE(notified.count("Width"), 1);
        QCOMPARE(notified.count("DTMF"), 1); // now in the file
    }

    void pendingChangesBecomeVisibleOnlyAtCommit()
    {
        TestRoot root(m_path);
        root.loadValues();
        QSignalSpy width(root.gui(), &GuiGroup::widthChanged);
        QSignalSpy codecs(root.sip(), &SipGroup::codecsChanged);

        // From here until the commit there are two values: the getter stays at 800, and
        // propertyValue() already gives 1280.
        root.gui()->setWidth(1280);
        root.sip()->setCodecs({ "G722", "opus" });
        QCOMPARE(root.gui()->width(), 800);
        QCOMPARE(root.gui()->propertyValue("Width").toInt(), 1280);
        // The pending value is held as the text "G722, opus", yet the result is a list:
        // propertyValue() gives the getter's view of the pending text.
        QCOMPARE(
            root.sip()->propertyValue("Codecs").toStringList(), (QStringList { "G722", "opus" }));
        // Pending values are keyed by the bare property name, without the group.
        QCOMPARE(root.gui()->pendingValues(), (QMap<QString, QVariant> { { "Width", 1280 } }));
        // An unknown name gives an invalid QVariant and no error.
        QCOMPARE(root.gui()->propertyValue("NoSuchKey"), QVariant());
        QCOMPARE(width.size(), 0);
        QCOMPARE(fileValue(m_path, "Gui/Width").toInt(), 800);

        // Success writes the file, moves the values into the committed ones, emits one signal per
        // changed setting and empties the pending map.
        QVERIFY(root.commit());
        QCOMPARE(root.gui()->width(), 1280);
        QCOMPARE(width.size(), 1);
        QCOMPARE(width[0][0].toInt(), 1280);
        QCOMPARE(codecs.size(), 1);
        QCOMPARE(root.sip()->codecs(), (QStringList { "G722", "opus" }));
        QVERIFY(root.gui()->pendingValues().isEmpty());
        QCOMPARE(fileValue(m_path, "Gui/Width").toInt(), 1280);
        QCOMPARE(fileValue(m_path, "Sip/Codecs").toString(), QStringLiteral("G722, opus"));

        // A fresh tree reads what was written.
        TestRoot again(m_path);
        again.loadValues();
        QCOMPARE(again.gui()->width(), 1280);
        QCOMPARE(again.sip()->codecs(), (QStringList { "G722", "opus" }));
    }

    void settingTheCommittedValueBackCancelsTheChange()
    {
        TestRoot root(m_path);
        root.loadValues();
        QSignalSpy width(root.gui(), &GuiGroup::widthChanged);
        // The bytes of the file are compared at the end, so even a rewrite with other text or
        // order would be noticed.
        const QByteArray before = readAll(m_path);

        root.gui()->setWidth(1000);
        // 800 is the committed value, so the pending 1000 is removed instead of being replaced by
        // 800. The commit has nothing to write and still succeeds.
        root.gui()->setWidth(800);
        QVERIFY(root.gui()->pendingValues().isEmpty());
        QVERIFY(root.commit());
        QCOMPARE(width.size(), 0);
        QCOMPARE(readAll(m_path), before);
    }

    void rollbackAndClearValues()
    {
        TestRoot root(m_path);
        root.loadValues();
        root.gui()->setWidth(1000);
        root.setLanguage("de-DE");
        // Called on the root, it also drops the pending values of the groups below.
        root.rollback();
        QCOMPARE(root.gui()->width(), 800);
        QCOMPARE(root.gui()->propertyValue("Width").toInt(), 800);
        QVERIFY(root.pendingValues().isEmpty());

        // Commits a value other than the default, so that the 800 seen after clearValues() can
        // only come from the getter's default.
        root.gui()->setWidth(640);
        QVERIFY(root.commit());
        const QByteArray before = readAll(m_path);
        root.sip()->setDTMF("INFO");
        // Forgets committed and pending values in memory and leaves the file alone: it still holds
        // 640 while the getter answers 800.
        root.clearValues();
        QCOMPARE(root.gui()->width(), 800); // the built-in default again
        QVERIFY(!root.gui()->hasValue("Width"));
        QVERIFY(root.sip()->pendingValues().isEmpty());
        QCOMPARE(readAll(m_path), before);

        // A pending value over a key without committed value: the getter's view leaves
        // no committed value behind.
        root.gui()->setWidth(1);
        QCOMPARE(root.gui()->propertyValue("Width").toInt(), 1);
        QVERIFY(!root.gui()->hasValue("Width"));
    }

    // The columns are the section name, the keys that must reach the file, and the keys that must
    // stay pending. In these rows a key is in exactly one of the two lists.
    void commitBySectionName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("stillPending");
        const QStringList all { "Language", "Gui/Width", "Gui/Tabs.Splitter", "Sip/DTMF" };
        QTest::newRow("everything") << QString() << all << QStringList();
        // The name selects at every depth, so a group's own sub-groups do not match it.
        QTest::newRow("one group") << "Gui" << QStringList { "Gui/Width" }
                                   << QStringList { "Language", "Gui/Tabs.Splitter", "Sip/DTMF" };
        // A name that matches nothing is no failure: commit() returns true and all four changes
        // stay pending.
        QTest::newRow("letter case counts") << "gui" << QStringList() << all;
        // "General" selects the keys of the root itself, matching the section they have in the
        // file.
        QTest::newRow("root keys") << "General" << QStringList { "Language" }
                                   << QStringList { "Gui/Width", "Gui/Tabs.Splitter", "Sip/DTMF" };
        QTest::newRow("no such group") << "Nope" << QStringList() << all;
    }

    void commitBySectionName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, written);
        QFETCH(QStringList, stillPending);
        TestRoot root(m_path);
        root.loadValues();
        // Created after the load, so the counts cover the commit alone.
        SignalCounter notified(root);
        setFourKeys(root);

        QVERIFY(root.commit(name));
        checkCommitted(root, notified, written, stillPending);
    }

    // Names here are full keys as they stand in the file, such as "Gui/Tabs.Splitter".
    void commitSpecificSettings_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("stillPending");
        const QStringList all { "Language", "Gui/Width", "Gui/Tabs.Splitter", "Sip/DTMF" };
        QTest::newRow("one group key")
            << QStringList { "Sip/DTMF" } << QStringList { "Sip/DTMF" }
            << QStringList { "Language", "Gui/Width", "Gui/Tabs.Splitter" };
        QTest::newRow("root and nested") << QStringList { "Language", "Gui/Tabs.Splitter" }
                                         << QStringList { "Language", "Gui/Tabs.Splitter" }
                                         << QStringList { "Gui/Width", "Sip/DTMF" };
        // An empty list selects everything, like an empty section name in commit().
        QTest::newRow("empty list") << QStringList() << all << QStringList();
        // Without its group, "DTMF" would name a key of the root, so it does not select the one in
        // Sip.
        QTest::newRow("bare property name") << QStringList { "DTMF" } << QStringList() << all;
        QTest::newRow("letter case counts") << QStringList { "sip/DTMF" } << QStringList() << all;
    }

    void commitSpecificSettings()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, written);
        QFETCH(QStringList, stillPending);
        TestRoot root(m_path);
        root.loadValues();
        SignalCounter notified(root);
        setFourKeys(root);

        // Returns true even for the rows whose names select nothing.
        QVERIFY(root.commitSpecificSettings(names));
        checkCommitted(root, notified, written, stillPending);
    }

    void pendingValuesThatAreNoSettingAreDroppedAtCommit()
    {
        TestRoot root(m_path);
        root.loadValues();
        // Calls setValue() directly, since no setter exists for these names. The commit must drop
        // them: left pending, they would come back at each later commit without ever being
        // written.
        root.gui()->setValue("Bogus", 1);
        root.gui()->setValue("Computed", "x"); // not stored
        root.gui()->setValue("Fixed", "x"); // constant
        QVERIFY(root.commit("Gui"));
        QVERIFY(root.gui()->pendingValues().isEmpty());
        QSettings file(m_path, QSettings::IniFormat);
        QVERIFY(!file.contains("Gui/Bogus"));
        QVERIFY(!file.contains("Gui/Computed"));
        QVERIFY(!file.contains("Gui/Fixed"));
    }

    void aCommitThatCannotBeWrittenStaysPending()
    {
        kstest::CapturingLogger log;
        TestRoot root(m_path);
        root.loadValues();
        QSignalSpy width(root.gui(), &GuiGroup::widthChanged);

        // A regular file where the folder should be.
        root.setFilePath(m_path + QStringLiteral("/settings.ini"));
        root.gui()->setWidth(1500);
        QVERIFY(!root.commit());
        QVERIFY(log.contains("Settings: failed to write"));
        // The file comes first: as long as writing fails, the getter keeps the old value, no
        // signal goes out and the change waits for the next commit.
        QCOMPARE(root.gui()->width(), 800);
        QCOMPARE(root.gui()->pendingValues().value("Width").toInt(), 1500);
        QCOMPARE(width.size(), 0);

        root.setFilePath(m_path);
        // The value was not set again: the commit writes the 1500 that stayed pending.
        QVERIFY(root.commit());
        QCOMPARE(width.size(), 1);
        QCOMPARE(fileValue(m_path, "Gui/Width").toInt(), 1500);
    }

    void aFailedWriteIsToldOnceUntilAWriteSucceeds()
    {
        TestRoot root(m_path);
        root.loadValues();
        const QByteArray saved = readAll(m_path);
        QSignalSpy failed(&root, &Settings::writeFailed);
        // No room for the file: a regular file where its folder should be.
        const QString blocked = m_path + QStringLiteral("/settings.ini");
        root.setFilePath(blocked);
        // Two commits fail in a row, the second with the newer value, but the listener may hear of
        // it only once.
        for (int width : { 1500, 1600 }) {
            root.gui()->setWidth(width);
            QVERIFY(!root.commit());
        }
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), blocked);
        QCOMPARE(readAll(m_path), saved);

        // Room again: what waited is written, and a later failure is told again.
        root.setFilePath(m_path);
        QVERIFY(root.commit());
        QCOMPARE(fileValue(m_path, "Gui/Width").toInt(), 1600);
        root.setFilePath(blocked);
        // The successful commit left nothing pending, and a commit without changes does not try to
        // write. A new change is needed to make it fail again.
        root.sip()->setDTMF("INFO");
        QVERIFY(!root.commit());
        QCOMPARE(failed.size(), 2);
    }

    void aDamagedFileIsKeptAsideAndStartedAfresh_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("damaged");
        // The length is given because the data contains a zero byte, where a constructor without a
        // length would stop. 14 covers the 13 characters of text and that zero byte.
        QTest::newRow("binary bytes") << QByteArray("[Gui]\nWidth=1\0\x01\x02\xff", 14) << true;
        // The byte c3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte, so the text
        // cannot be decoded.
        QTest::newRow("broken text") << QByteArray("[Gui]\nWidth=1\xc3\x28\n") << true;
        QTest::newRow("cut group line") << QByteArray("[Gui\nWidth=1200\n") << true;
        QTest::newRow("neither key nor group") << QByteArray("[Gui]\nWidth 1200\n") << true;
        // A byte order mark, a comment, a blank line and Windows line ends are all legal and must
        // not count as damage.
        QTest::newRow("sound, with comments and a mark")
            << QByteArray("\xef\xbb\xbf; kept\r\n\r\n[Gui]\r\nWidth=1200\r\n") << false;
    }

    void aDamagedFileIsKeptAsideAndStartedAfresh()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, damaged);
        {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
        }
        TestRoot root(m_path);
        QSignalSpy setAside(&root, &Settings::fileSetAside);
        root.loadValues();
        // The file set aside stays in the same folder under the old name with a suffix, so the
        // pattern finds it whatever follows the hyphen.
        const QStringList kept =
            QFileInfo(m_path).dir().entryList({ QFileInfo(m_path).fileName() + ".damaged-*" });
        if (!damaged) {
            QCOMPARE(setAside.size(), 0);
            QVERIFY(kept.isEmpty());
            QCOMPARE(root.gui()->width(), 1200);
            QVERIFY(root.setAsideFile().isEmpty());
            return;
        }
        QCOMPARE(setAside.size(), 1);
        QCOMPARE(kept.size(), 1);
        const QString aside = QFileInfo(m_path).dir().filePath(kept.first());
        // The second argument of the signal is the path of the file set aside, and setAsideFile()
        // gives the same path for callers that connected too late to hear it.
        QCOMPARE(setAside.first().at(1).toString(), aside);
        QCOMPARE(root.setAsideFile(), aside);
        // Compared byte for byte: the file is kept exactly as found, so a user can still recover
        // settings from it.
        QCOMPARE(readAll(aside), content);
        // A fresh file in its place, with the defaults, that the next start reads quietly.
        QCOMPARE(root.gui()->width(), 800);
        QCOMPARE(fileValue(m_path, QStringLiteral("Gui/Width")).toInt(), 800);
        TestRoot again(m_path);
        QSignalSpy quiet(&again, &Settings::fileSetAside);
        again.loadValues();
        QCOMPARE(quiet.size(), 0);
        QVERIFY(again.setAsideFile().isEmpty());
    }

    void aFullDiskLeavesTheFileWholeOrAbsent()
    {
        kstest::FullFileSystem disk;
        // Mounting needs rights that an ordinary account may lack, so the test is skipped there
        // rather than failed.
        if (!disk.isMounted())
            QSKIP("no right to mount a file system here");
        // The settings folder does not exist on the new file system, so the engine has to create
        // it too.
        const QString path = disk.path() + QStringLiteral("/settings/settings.ini");
        {
            // The first start on a full disk: no file rather than an empty one, which
            // would read as a file whose every setting was taken away.
            TestRoot root(path);
            root.loadValues();
            QVERIFY(!QFileInfo::exists(path));
            QSignalSpy failed(&root, &Settings::writeFailed);
            root.gui()->setWidth(1500);
            QVERIFY(!root.commit());
            QCOMPARE(failed.size(), 1);
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(root.gui()->width(), 800);
        }
        // The tree of the first start is gone by now. The second one begins without a file, as a
        // new start of the program would.
        disk.makeRoom();
        TestRoot root(path);
        root.loadValues();
        root.gui()->setWidth(1500);
        QVERIFY(root.commit());
        const QByteArray saved = readAll(path);
        QVERIFY(!saved.isEmpty());

        // Full again: the file that was written stays as it was.
        disk.fill();
        root.gui()->setWidth(1600);
        QVERIFY(!root.commit());
        QCOMPARE(readAll(path), saved);
        // 1500 is the last value that reached the disk. 1600 stays pending and is written by the
        // commit after room has been made.
        QCOMPARE(root.gui()->width(), 1500);
        disk.makeRoom();
        QVERIFY(root.commit());
        QCOMPARE(fileValue(path, QStringLiteral("Gui/Width")).toInt(), 1600);
    }

    void aFailedWriteLeavesNothingForALaterWrite()
    {
        TestRoot root(m_path);
        root.loadValues();
        const QByteArray saved = readAll(m_path);

        // The file turns into something that cannot be written while it is known to
        // QSettings, then comes back.
        QVERIFY(QFile::remove(m_path));
        QVERIFY(QDir().mkdir(m_path));
        // A folder now stands where the file was, so the commit must fail with 1500 pending.
        root.gui()->setWidth(1500);
        QVERIFY(!root.commit());
        QVERIFY(QDir().rmdir(m_path));
        writeAll(m_path, saved + "\n"); // another size, so QSettings sees a new file

        root.rollback();
        // The rollback dropped the 1500, so DTMF is the one change this commit may write.
        root.sip()->setDTMF("INFO");
        QVERIFY(root.commit());
        QSettings file(m_path, QSettings::IniFormat);
        QCOMPARE(file.value("Sip/DTMF").toString(), QStringLiteral("INFO"));
        // 800 shows that the failed write left nothing in the data QSettings holds in memory.
        // Otherwise 1500 would have gone to disk along with DTMF.
        QCOMPARE(file.value("Gui/Width").toInt(), 800);
    }

    void filesAreReplacedWhole()
    {
        // A write goes to a new file renamed over the old one: a second link to the old
        // file still shows the old content, which a write in place would have changed.
        TestRoot root(m_path);
        root.loadValues();
        const QString link = m_path + QStringLiteral(".link");
        // Both names refer to the same data on disk until one of them is replaced by a new file.
        std::filesystem::create_hard_link(m_path.toStdString(), link.toStdString());
        const QByteArray before = readAll(link);
        root.gui()->setWidth(1700);
        QVERIFY(root.commit());
        QCOMPARE(fileValue(m_path, "Gui/Width").toInt(), 1700);
        QCOMPARE(readAll(link), before);
    }

    void treeWithoutFile()
    {
        TestRoot root;
        root.loadValues();
        QCOMPARE(root.gui()->width(), 800);
        QCOMPARE(root.language(), QStringLiteral("en_US"));
        root.gui()->setWidth(2);
        // There is nowhere to write, so the commit fails and the change stays pending, as it does
        // with a path that cannot be written.
        QVERIFY(!root.commit());
        QCOMPARE(root.gui()->pendingValues().value("Width").toInt(), 2);
        QVERIFY(root.commit("Sip")); // nothing pending there: nothing to write
    }

    void aListenerMayDeleteASection()
    {
        TestRoot root(m_path);
        root.loadValues();
        // Turns null once the listener has deleted the group, which the test checks after the
        // commit.
        QPointer<SipGroup> sip = root.sip();
        // The listener runs in the middle of the commit, while the group it deletes has a change
        // of its own in the same commit. The engine must not touch that group afterwards.
        connect(root.gui(), &GuiGroup::widthChanged, sip, [sip] { delete sip.data(); });
        root.gui()->setWidth(900);
        sip->setDTMF("INFO");
        QVERIFY(root.commit());
        QVERIFY(!sip);
        QCOMPARE(root.gui()->width(), 900);

        // These calls walk the tree again and must pass over the deleted group. TestRoot's own
        // pointer is not cleared, so root.sip() must not be used from here on.
        root.rollback();
        root.loadValues();
        root.clearValues();
        QCOMPARE(root.gui()->width(), 800);
    }

private:
    // One change at the root, two in groups and one in a nested group. Each value differs from its
    // default, otherwise it would not become pending.
    static void setFourKeys(TestRoot &root)
    {
        root.setLanguage("ru-RU");
        root.gui()->setWidth(1024);
        root.gui()->tabs()->setSplitter(10);
        root.sip()->setDTMF("INFO");
    }

    // Checks the four keys of setFourKeys() in four places: the file, the getter, the signal count
    // and the pending values. Keys not in "written" must still have their old value and no signal.
    void checkCommitted(TestRoot &root, const SignalCounter &notified, const QStringList &written,
        const QStringList &stillPending)
    {
        // The values as stored, not as passed in: setLanguage() turned "ru-RU" into "ru_RU".
        const QHash<QString, QVariant> newValues { { "Language", "ru_RU" }, { "Gui/Width", 1024 },
            { "Gui/Tabs.Splitter", 10 }, { "Sip/DTMF", "INFO" } };
        const QHash<QString, SettingsSection *> owners { { "Language", &root },
            { "Gui/Width", root.gui() }, { "Gui/Tabs.Splitter", root.gui()->tabs() },
            { "Sip/DTMF", root.sip() } };
        QSettings file(m_path, QSettings::IniFormat);
        for (auto it = newValues.cbegin(); it != newValues.cend(); ++it) {
            // Takes the part after the last slash or dot: "Gui/Tabs.Splitter" gives "Splitter",
            // and "Language" stays as it is.
            const QString property = it.key().section(QRegularExpression("[/.]"), -1);
            SettingsSection *owner = owners.value(it.key());
            const bool isWritten = written.contains(it.key());
            // Compared as text, because the file returns strings while the expected value may be
            // an int. The outer comparison makes one line cover both cases: a key not written must
            // differ from the new value.
            QVERIFY2((file.value(it.key()).toString() == it.value().toString()) == isWritten,
                qPrintable(it.key()));
            QVERIFY2((owner->property(qPrintable(property)).toString() == it.value().toString()) ==
                    isWritten,
                qPrintable(it.key()));
            QVERIFY2(notified.count(property) == (isWritten ? 1 : 0), qPrintable(it.key()));
            // Checked apart from "written", so a change that was neither written nor kept is
            // noticed.
            QVERIFY2(owner->pendingValues().contains(property) == stillPending.contains(it.key()),
                qPrintable(it.key()));
        }
    }

    kstest::TempHome m_home;
    // Owns the folder of the current test, and is replaced in init().
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSettingsEngine)
#include "tst_settingsengine.moc"
