/*
 * Nested variant maps are pushed through a root section's apply(), and the tests check which
 * entries reach the subsection, what gets stored and what gets signalled. The fixture properties
 * differ in their Q_PROPERTY attributes, because those attributes and the apply mode together
 * decide the fate of a key. Values pass from the root's map into the child's map, and
 * valuesApplied() then marks a section as complete, which the fixtures record. A fresh Root in
 * each test keeps stored values from leaking between cases.
 */
#include <QtTest/QtTest>

#include "settings/config/configsection.h"
#include "support/capturinglogger.h"

namespace {

// The properties cover different cases: level is a USER property whose signal carries the value,
// size notifies but is not USER, fixed has no notify signal, hidden is declared STORED false, and
// pair has a signal with more parameters than one value can fill.
class LogSection : public ConfigSection
{
    Q_OBJECT
    Q_PROPERTY(QString level READ level NOTIFY levelChanged USER true)
    Q_PROPERTY(int size READ size NOTIFY sizeChanged)
    Q_PROPERTY(QString fixed READ fixed CONSTANT)
    Q_PROPERTY(QString hidden READ hidden NOTIFY hiddenChanged STORED false)
    Q_PROPERTY(QString pair READ pair NOTIFY pairChanged)

public:
    using ConfigSection::ConfigSection;
    QString level() const
    {
        // The fallback appears whenever the key holds nothing, so this getter cannot tell an
        // absent key from a stored "info"; hasValue() can.
        return value(QStringLiteral("level"), QStringLiteral("info")).toString();
    }
    int size() const { return value(QStringLiteral("size"), 100).toInt(); }
    QString fixed() const { return QStringLiteral("fixed"); }
    QString hidden() const { return value(QStringLiteral("hidden")).toString(); }
    QString pair() const { return value(QStringLiteral("pair")).toString(); }
    // Counts completed passes, not changes: it also rises when a pass alters no value.
    void valuesApplied() override { ++appliedCount; }
    int appliedCount = 0;

signals:
    void levelChanged(const QString &level);
    void sizeChanged();
    void hiddenChanged();
    void pairChanged(const QString &a, const QString &b);
};

class Root : public ConfigRootSection
{
    Q_OBJECT
    Q_PROPERTY(LogSection *log READ log CONSTANT)
    Q_PROPERTY(QObject *plain READ plain CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged USER true)

public:
    Root()
        : m_log(new LogSection(this))
        , m_plain(new QObject(this))
    {
        // Must run in this constructor body: during the base constructor the meta-object is still
        // the base's, without the log property, and m_log is not yet set.
        registerSubsections();
    }
    LogSection *log() const { return m_log; }
    QObject *plain() const { return m_plain; }
    QString name() const { return value(QStringLiteral("name")).toString(); }
    bool setNameCalled = false;
    // Stores nothing on purpose, so a missing "name" afterwards proves that the setter replaced
    // direct storing.
    void setName(const QString &) { setNameCalled = true; }
    QStringList order;
    void valuesApplied() override { order << QStringLiteral("root"); }

signals:
    void nameChanged();

private:
    LogSection *m_log;
    QObject *m_plain;
};

} // namespace

class TestConfigSection : public QObject
{
    Q_OBJECT

private slots:
    void registersOnlySectionPointers()
    {
        Root root;
        const auto subs = root.subsections();
        // "plain" is also an object pointer, but not to a section, so it must not be counted.
        QCOMPARE(subs.size(), 1);
        QCOMPARE(subs.value(QStringLiteral("log")), root.log());
    }

    void storesEmitsAndIgnores()
    {
        Root root;
        QSignalSpy level(root.log(), &LogSection::levelChanged);
        QSignalSpy size(root.log(), &LogSection::sizeChanged);
        root.apply({ { QStringLiteral("log"),
                       QVariantMap { { QStringLiteral("level"), QStringLiteral("debug") },
                           { QStringLiteral("size"), 100 }, // equals the default: still stored
                           { QStringLiteral("Size"), 5 }, // wrong case: ignored
                           { QStringLiteral("fixed"), QStringLiteral("x") },
                           { QStringLiteral("hidden"), QStringLiteral("x") },
                           { QStringLiteral("unknown"), 1 } } } },
            ConfigSection::SettingsMode);
        QCOMPARE(level.size(), 1);
        QCOMPARE(level[0][0].toString(), QStringLiteral("debug"));
        // 100 is what size() returned before as well. The signal still fires because the key had
        // no stored value, so the getter's result is not what decides.
        QCOMPARE(size.size(), 1);
        QVERIFY(root.log()->hasValue(QStringLiteral("size")));
        QCOMPARE(root.log()->fixed(), QStringLiteral("fixed"));
        // The entry was in the map, but a STORED false property is not kept.
        QVERIFY(!root.log()->hasValue(QStringLiteral("hidden")));
        QVERIFY(!root.log()->hasValue(QStringLiteral("Size")));
        QCOMPARE(root.log()->appliedCount, 1);

        // The same map again changes nothing but still completes the section.
        root.apply({ { QStringLiteral("log"),
                       QVariantMap { { QStringLiteral("level"), QStringLiteral("debug") } } } },
            ConfigSection::SettingsMode);
        QCOMPARE(level.size(), 1);
        QCOMPARE(root.log()->appliedCount, 2);
    }

    void scalarForASubsectionAppliesAnEmptyMap()
    {
        Root root;
        // The number 5 is no map, yet the subsection still completes once, as if it had received
        // no keys.
        root.apply({ { QStringLiteral("log"), 5 } }, ConfigSection::SettingsMode);
        QCOMPARE(root.log()->appliedCount, 1);
        root.apply({}, ConfigSection::SettingsMode);
        // One "root" entry per apply(), the empty map included.
        QCOMPARE(root.order.size(), 2);
    }

    void userModeTakesOnlyUserKeysAndSkipsNull()
    {
        Root root;
        root.apply({ { QStringLiteral("log"),
                       QVariantMap { { QStringLiteral("level"), QStringLiteral("warn") },
                           { QStringLiteral("size"), 7 } } } },
            ConfigSection::UserConfigMode);
        QCOMPARE(root.log()->level(), QStringLiteral("warn"));
        // The 7 was dropped because size is not a USER property, so the default shows through.
        QCOMPARE(root.log()->size(), 100);

        root.apply(
            { { QStringLiteral("log"), QVariantMap { { QStringLiteral("level"), QVariant() } } } },
            ConfigSection::UserConfigMode);
        // In this mode a null entry leaves the earlier "warn" in place.
        QCOMPARE(root.log()->level(), QStringLiteral("warn"));
    }

    void writableKeysGoThroughTheirSetter()
    {
        Root root;
        root.apply(
            { { QStringLiteral("name"), QStringLiteral("n") } }, ConfigSection::DefaultConfigMode);
        QVERIFY(root.setNameCalled);
        QVERIFY(!root.hasValue(QStringLiteral("name")));
    }

    void defaultModeNullReplacesAStoredValue()
    {
        Root root;
        root.apply({ { QStringLiteral("log"),
                       QVariantMap { { QStringLiteral("level"), QStringLiteral("a") } } } },
            ConfigSection::DefaultConfigMode);
        // Created after the first apply(), so it sees the second change alone.
        QSignalSpy level(root.log(), &LogSection::levelChanged);
        root.apply(
            { { QStringLiteral("log"), QVariantMap { { QStringLiteral("level"), QVariant() } } } },
            ConfigSection::DefaultConfigMode);
        // The key stays present with an invalid value, which differs from the key being removed.
        QVERIFY(root.log()->hasValue(QStringLiteral("level")));
        QVERIFY(!root.log()->value(QStringLiteral("level")).isValid());
        QCOMPARE(level.size(), 1);
    }

    void signalThatCannotTakeTheValueIsLogged()
    {
        kstest::CapturingLogger capture;
        Root root;
        root.apply({ { QStringLiteral("log"),
                       QVariantMap { { QStringLiteral("pair"), QStringLiteral("v") } } } },
            ConfigSection::SettingsMode);
        // The failed emission does not undo the store: the value is readable although no listener
        // was told.
        QCOMPARE(root.log()->pair(), QStringLiteral("v"));
        QVERIFY(capture.contains(QStringLiteral("ConfigSection: failed to emit notify signal")));
    }
};

QTEST_GUILESS_MAIN(TestConfigSection)
#include "tst_configsection.moc"
