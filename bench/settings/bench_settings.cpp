/*
 * Times how a settings tree is saved to and loaded from an INI file. A root object holds five
 * sections of thirty integers, and a helper fills them all with values computed from a base
 * number. Every benchmark makes its own root on a file in its own temporary directory and calls
 * loadValues() once before it changes anything. New values go into the sections first and reach
 * the file only through a commit on the root. The program has its own main() and creates no Qt
 * application object.
 */
#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include "settings/settings/settings.h"
#include "settings/settings/settingssection.h"

namespace {

// Has to match the number of KeyNN properties in BenchGroup: SetAll() makes the key names from it,
// and the reported item count is computed from it.
constexpr int kGroupKeys = 30;

// Thirty integer settings; five of them make a tree of 150 keys, the size of the
// global settings file.
class BenchGroup : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(int Key00 READ key00 NOTIFY key00Changed)
    Q_PROPERTY(int Key01 READ key01 NOTIFY key01Changed)
    Q_PROPERTY(int Key02 READ key02 NOTIFY key02Changed)
    Q_PROPERTY(int Key03 READ key03 NOTIFY key03Changed)
    Q_PROPERTY(int Key04 READ key04 NOTIFY key04Changed)
    Q_PROPERTY(int Key05 READ key05 NOTIFY key05Changed)
    Q_PROPERTY(int Key06 READ key06 NOTIFY key06Changed)
    Q_PROPERTY(int Key07 READ key07 NOTIFY key07Changed)
    Q_PROPERTY(int Key08 READ key08 NOTIFY key08Changed)
    Q_PROPERTY(int Key09 READ key09 NOTIFY key09Changed)
    Q_PROPERTY(int Key10 READ key10 NOTIFY key10Changed)
    Q_PROPERTY(int Key11 READ key11 NOTIFY key11Changed)
    Q_PROPERTY(int Key12 READ key12 NOTIFY key12Changed)
    Q_PROPERTY(int Key13 READ key13 NOTIFY key13Changed)
    Q_PROPERTY(int Key14 READ key14 NOTIFY key14Changed)
    Q_PROPERTY(int Key15 READ key15 NOTIFY key15Changed)
    Q_PROPERTY(int Key16 READ key16 NOTIFY key16Changed)
    Q_PROPERTY(int Key17 READ key17 NOTIFY key17Changed)
    Q_PROPERTY(int Key18 READ key18 NOTIFY key18Changed)
    Q_PROPERTY(int Key19 READ key19 NOTIFY key19Changed)
    Q_PROPERTY(int Key20 READ key20 NOTIFY key20Changed)
    Q_PROPERTY(int Key21 READ key21 NOTIFY key21Changed)
    Q_PROPERTY(int Key22 READ key22 NOTIFY key22Changed)
    Q_PROPERTY(int Key23 READ key23 NOTIFY key23Changed)
    Q_PROPERTY(int Key24 READ key24 NOTIFY key24Changed)
    Q_PROPERTY(int Key25 READ key25 NOTIFY key25Changed)
    Q_PROPERTY(int Key26 READ key26 NOTIFY key26Changed)
    Q_PROPERTY(int Key27 READ key27 NOTIFY key27Changed)
    Q_PROPERTY(int Key28 READ key28 NOTIFY key28Changed)
    Q_PROPERTY(int Key29 READ key29 NOTIFY key29Changed)

public:
    using SettingsSection::SettingsSection;
    // Every getter looks its value up by the key's name and falls back on the key's own number, so
    // an unset Key07 reads as 7. Values written by the benchmarks can thus be told from defaults
    // as long as they differ from that number.
    int key00() const { return value(QStringLiteral("Key00"), 0).toInt(); }
    // The properties declare no WRITE function, so a value is changed through these methods or
    // through setValue() with the key's name, as SetAll() does. The string has to be spelled
    // exactly as in the getter, or the two would work on different keys.
    Q_INVOKABLE void setKey00(int v) { setValue(QStringLiteral("Key00"), v); }
    int key01() const { return value(QStringLiteral("Key01"), 1).toInt(); }
    Q_INVOKABLE void setKey01(int v) { setValue(QStringLiteral("Key01"), v); }
    int key02() const { return value(QStringLiteral("Key02"), 2).toInt(); }
    Q_INVOKABLE void setKey02(int v) { setValue(QStringLiteral("Key02"), v); }
    int key03() const { return value(QStringLiteral("Key03"), 3).toInt(); }
    Q_INVOKABLE void setKey03(int v) { setValue(QStringLiteral("Key03"), v); }
    int key04() const { return value(QStringLiteral("Key04"), 4).toInt(); }
    Q_INVOKABLE void setKey04(int v) { setValue(QStringLiteral("Key04"), v); }
    int key05() const { return value(QStringLiteral("Key05"), 5).toInt(); }
    Q_INVOKABLE void setKey05(int v) { setValue(QStringLiteral("Key05"), v); }
    int key06() const { return value(QStringLiteral("Key06"), 6).toInt(); }
    Q_INVOKABLE void setKey06(int v) { setValue(QStringLiteral("Key06"), v); }
    int key07() const { return value(QStringLiteral("Key07"), 7).toInt(); }
    Q_INVOKABLE void setKey07(int v) { setValue(QStringLiteral("Key07"), v); }
    int key08() const { return value(QStringLiteral("Key08"), 8).toInt(); }
    Q_INVOKABLE void setKey08(int v) { setValue(QStringLiteral("Key08"), v); }
    int key09() const { return value(QStringLiteral("Key09"), 9).toInt(); }
    Q_INVOKABLE void setKey09(int v) { setValue(QStringLiteral("Key09"), v); }
    int key10() const { return value(QStringLiteral("Key10"), 10).toInt(); }
    Q_INVOKABLE void setKey10(int v) { setValue(QStringLiteral("Key10"), v); }
    int key11() const { return value(QStringLiteral("Key11"), 11).toInt(); }
    Q_INVOKABLE void setKey11(int v) { setValue(QStringLiteral("Key11"), v); }
    int key12() const { return value(QStringLiteral("Key12"), 12).toInt(); }
    Q_INVOKABLE void setKey12(int v) { setValue(QStringLiteral("Key12"), v); }
    int key13() const { return value(QStringLiteral("Key13"), 13).toInt(); }
    Q_INVOKABLE void setKey13(int v) { setValue(QStringLiteral("Key13"), v); }
    int key14() const { return value(QStringLiteral("Key14"), 14).toInt(); }
    Q_INVOKABLE void setKey14(int v) { setValue(QStringLiteral("Key14"), v); }
    int key15() const { return value(QStringLiteral("Key15"), 15).toInt(); }
    Q_INVOKABLE void setKey15(int v) { setValue(QStringLiteral("Key15"), v); }
    int key16() const { return value(QStringLiteral("Key16"), 16).toInt(); }
    Q_INVOKABLE void setKey16(int v) { setValue(QStringLiteral("Key16"), v); }
    int key17() const { return value(QStringLiteral("Key17"), 17).toInt(); }
    Q_INVOKABLE void setKey17(int v) { setValue(QStringLiteral("Key17"), v); }
    int key18() const { return value(QStringLiteral("Key18"), 18).toInt(); }
    Q_INVOKABLE void setKey18(int v) { setValue(QStringLiteral("Key18"), v); }
    int key19() const { return value(QStringLiteral("Key19"), 19).toInt(); }
    Q_INVOKABLE void setKey19(int v) { setValue(QStringLiteral("Key19"), v); }
    int key20() const { return value(QStringLiteral("Key20"), 20).toInt(); }
    Q_INVOKABLE void setKey20(int v) { setValue(QStringLiteral("Key20"), v); }
    int key21() const { return value(QStringLiteral("Key21"), 21).toInt(); }
    Q_INVOKABLE void setKey21(int v) { setValue(QStringLiteral("Key21"), v); }
    int key22() const { return value(QStringLiteral("Key22"), 22).toInt(); }
    Q_INVOKABLE void setKey22(int v) { setValue(QStringLiteral("Key22"), v); }
    int key23() const { return value(QStringLiteral("Key23"), 23).toInt(); }
    Q_INVOKABLE void setKey23(int v) { setValue(QStringLiteral("Key23"), v); }
    int key24() const { return value(QStringLiteral("Key24"), 24).toInt(); }
    Q_INVOKABLE void setKey24(int v) { setValue(QStringLiteral("Key24"), v); }
    int key25() const { return value(QStringLiteral("Key25"), 25).toInt(); }
    Q_INVOKABLE void setKey25(int v) { setValue(QStringLiteral("Key25"), v); }
    int key26() const { return value(QStringLiteral("Key26"), 26).toInt(); }
    Q_INVOKABLE void setKey26(int v) { setValue(QStringLiteral("Key26"), v); }
    int key27() const { return value(QStringLiteral("Key27"), 27).toInt(); }
    Q_INVOKABLE void setKey27(int v) { setValue(QStringLiteral("Key27"), v); }
    int key28() const { return value(QStringLiteral("Key28"), 28).toInt(); }
    Q_INVOKABLE void setKey28(int v) { setValue(QStringLiteral("Key28"), v); }
    int key29() const { return value(QStringLiteral("Key29"), 29).toInt(); }
    Q_INVOKABLE void setKey29(int v) { setValue(QStringLiteral("Key29"), v); }

signals:
    // moc needs a signal for every NOTIFY above; each may carry the property's new value as its
    // one argument. The setters do not emit them directly but leave everything to setValue().
    void key00Changed(int value);
    void key01Changed(int value);
    void key02Changed(int value);
    void key03Changed(int value);
    void key04Changed(int value);
    void key05Changed(int value);
    void key06Changed(int value);
    void key07Changed(int value);
    void key08Changed(int value);
    void key09Changed(int value);
    void key10Changed(int value);
    void key11Changed(int value);
    void key12Changed(int value);
    void key13Changed(int value);
    void key14Changed(int value);
    void key15Changed(int value);
    void key16Changed(int value);
    void key17Changed(int value);
    void key18Changed(int value);
    void key19Changed(int value);
    void key20Changed(int value);
    void key21Changed(int value);
    void key22Changed(int value);
    void key23Changed(int value);
    void key24Changed(int value);
    void key25Changed(int value);
    void key26Changed(int value);
    void key27Changed(int value);
    void key28Changed(int value);
    void key29Changed(int value);
};

// The root of the tree. A key's full path is the name of the section property here and the name of
// the key joined by a slash, as in "Sip/Key07", so renaming a property changes the paths that
// callers must use. The properties are CONSTANT because the section pointers stay the same once
// the constructor has run.
class BenchRoot : public Settings
{
    Q_OBJECT
    Q_PROPERTY(BenchGroup *Launch READ launch CONSTANT)
    Q_PROPERTY(BenchGroup *Network READ network CONSTANT)
    Q_PROPERTY(BenchGroup *Gui READ gui CONSTANT)
    Q_PROPERTY(BenchGroup *Sip READ sip CONSTANT)
    Q_PROPERTY(BenchGroup *Services READ services CONSTANT)

public:
    explicit BenchRoot(const QString &path)
        : Settings(path)
    {
        // Taken by reference, so that the new sections land in the array itself; with a copy the
        // pointers would stay null.
        for (auto &group : m_groups)
            group = new BenchGroup(this);
        // Comes after the loop because the section getters return null until the array is filled.
        registerSubsections();
    }
    // The getters fix the order of the array: 0 is Launch, 1 Network, 2 Gui, 3 Sip and 4 Services.
    // SetAll() goes through it by the same index.
    BenchGroup *launch() const { return m_groups[0]; }
    BenchGroup *network() const { return m_groups[1]; }
    BenchGroup *gui() const { return m_groups[2]; }
    BenchGroup *sip() const { return m_groups[3]; }
    BenchGroup *services() const { return m_groups[4]; }
    // Gives SetAll() the sections by index. The pointers cannot be replaced through it, but the
    // sections they point to can be changed.
    BenchGroup *const *groups() const { return m_groups; }

private:
    BenchGroup *m_groups[5] = {};
};

// Gives the 150 keys the consecutive values base to base + 149, none of them twice. With base
// 1000, section 3 and key 7 the value is 1000 + 3 * 30 + 7 = 1097, stored as Key07 of Sip. The
// name is padded to two digits with a zero, since "Key7" would not be the name the getter reads.
void SetAll(BenchRoot &root, int base)
{
    for (int g = 0; g < 5; ++g) {
        for (int k = 0; k < kGroupKeys; ++k)
            root.groups()[g]->setValue(
                QStringLiteral("Key%1").arg(k, 2, 10, QLatin1Char('0')), base + g * kGroupKeys + k);
    }
}

// Setting and committing all 150 keys, each with a new value, into the INI file.
void BM_Commit150Keys(benchmark::State &state)
{
    QTemporaryDir dir;
    BenchRoot root(dir.filePath(QStringLiteral("settings.ini")));
    root.loadValues();
    // The step of 1000 is larger than the 150 values of one round, so the rounds never overlap:
    // 1000 to 1149, then 2000 to 2149. Every key is therefore really changed before each commit.
    int base = 1000;
    for (auto _ : state) {
        // The clock stands still while the values are set, so the time reported is that of
        // commit() alone.
        state.PauseTiming();
        SetAll(root, base);
        base += 1000;
        state.ResumeTiming();
        if (!root.commit())
            state.SkipWithError("commit failed");
    }
    // Counts 150 items per iteration, which makes the reported rate one of keys, not of commits.
    state.SetItemsProcessed(state.iterations() * 5 * kGroupKeys);
}
BENCHMARK(BM_Commit150Keys)->Unit(benchmark::kMillisecond);

// One changed key in a tree of 150: the whole file is still rewritten.
void BM_CommitOneOf150Keys(benchmark::State &state)
{
    QTemporaryDir dir;
    BenchRoot root(dir.filePath(QStringLiteral("settings.ini")));
    root.loadValues();
    int value = 0;
    for (auto _ : state) {
        // Incremented before use, so each round writes a number other than the one before. Unlike
        // in the benchmark above, setting the value is part of the time.
        root.sip()->setKey07(++value);
        // The path has to name the very key set above, the section returned by sip() and its
        // Key07.
        if (!root.commitSpecificSettings({ QStringLiteral("Sip/Key07") }))
            state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_CommitOneOf150Keys)->Unit(benchmark::kMicrosecond);

// Loading a file that holds all 150 keys.
void BM_Load150Keys(benchmark::State &state)
{
    QTemporaryDir dir;
    BenchRoot root(dir.filePath(QStringLiteral("settings.ini")));
    root.loadValues();
    // Writes 7 to 156. Each key gets at least 7 more than its default, so no value in the file
    // equals the default its getter falls back on.
    SetAll(root, 7);
    root.commit();
    // The tree already holds the committed values, so the loop times reading them again, not a
    // change of values.
    for (auto _ : state)
        root.loadValues();
}
BENCHMARK(BM_Load150Keys)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main() for this program. The moc output is included below it because it needs the full
// definitions of the two Q_OBJECT classes, which exist only in this source file.
BENCHMARK_MAIN();

#include "bench_settings.moc"
