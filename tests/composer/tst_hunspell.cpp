/*
 * Tests the Hunspell based checker against real dictionaries: matching of language tags, checking
 * and correcting words, and choosing between several dictionaries in a folder. Tests that need an
 * installed dictionary look for its file first and skip when it is absent. The last one builds its
 * own temporary folder of links, so that it controls which dictionary names are there.
 */
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "composer/spellcheck/hunspellchecker.h"

using ks::spellcheck::HunspellChecker;
using ks::spellcheck::Language;

namespace {

bool HasDictionary(const QString &name)
{
    return QFile::exists(HunspellChecker::DefaultFolder() + "/" + name + ".dic");
}

} // namespace

class TestHunspell : public QObject
{
    Q_OBJECT

private slots:
    void tags_data()
    {
        // The language is stored as a plain int, 0 for English and 1 for Russian, and cast back in
        // the test. Changing the order of the enum would break these tables.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("matches");
        QTest::newRow("en") << 0 << "en" << true;
        // Case is ignored, and both "-" and "_" may separate the region.
        QTest::newRow("EN-us") << 0 << "EN-us" << true;
        QTest::newRow("en_GB") << 0 << "en_GB" << true;
        // The language code must end where the tag ends or a separator follows; sharing the first
        // two letters is not enough.
        QTest::newRow("eng") << 0 << "eng" << false;
        // The language part decides, not the region, so Belarusian as used in Russia is not
        // Russian.
        QTest::newRow("be-RU") << 1 << "be-RU" << false;
        QTest::newRow("ru_RU") << 1 << "ru_RU" << true;
    }

    void tags()
    {
        QFETCH(int, language);
        QFETCH(QString, tag);
        QFETCH(bool, matches);
        QCOMPARE(HunspellChecker::MatchesLanguageTag(Language(language), tag), matches);
    }

    void words_data()
    {
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("suggestion");
        QTest::newRow("english") << "en_US" << 0 << "hello"
                                 << "helo"
                                 << "hello";
        QTest::newRow("russian") << "ru_RU" << 1 << "привет"
                                 << "превет"
                                 << "привет";
    }

    void words()
    {
        QFETCH(QString, dictionary);
        QFETCH(int, language);
        QFETCH(QString, good);
        QFETCH(QString, bad);
        QFETCH(QString, suggestion);
        // QSKIP ends only the current row, so the other language is still tested when one
        // dictionary is missing.
        if (!HasDictionary(dictionary))
            QSKIP(qPrintable("No " + dictionary + " dictionary in " +
                HunspellChecker::DefaultFolder() + " (Debian's hunspell-en-us, hunspell-ru)"));
        HunspellChecker checker;
        QVERIFY(checker.IsLanguageSupported(Language(language)));
        QCOMPARE(checker.DictionaryName(Language(language)), dictionary);
        QVERIFY(checker.IsWordCorrect(good, Language(language)));
        QVERIFY(!checker.IsWordCorrect(bad, Language(language)));
        const QStringList suggestions = checker.Suggest(bad, Language(language));
        // Five is the cap on suggestions, however many Hunspell offers.
        QVERIFY(suggestions.size() <= 5);
        // The position in the list is left open, because the ranking depends on the installed
        // dictionary.
        QVERIFY2(suggestions.contains(suggestion), qPrintable(suggestions.join(',')));
    }

    // en_US goes before another English dictionary; a folder without one checks nothing.
    void choice()
    {
        if (!HasDictionary("en_US"))
            QSKIP("No en_US dictionary in /usr/share/hunspell (Debian's hunspell-en-us)");
        // The folder is declared before the checker and so outlives it; its links are removed on
        // destruction.
        QTemporaryDir folder;
        const QString source = HunspellChecker::DefaultFolder() + "/en_US";
        // Both names lead to the same en_US files, so only the choice of name can differ. en_AU is
        // created first and sorts first, which means that simply taking the first dictionary found
        // would fail.
        for (const QString &name : { QString("en_AU"), QString("en_US") }) {
            // Hunspell needs the pair: the .aff file with the affix rules and the .dic file with
            // the words.
            QVERIFY(QFile::link(source + ".aff", folder.filePath(name + ".aff")));
            QVERIFY(QFile::link(source + ".dic", folder.filePath(name + ".dic")));
        }
        HunspellChecker checker(folder.path());
        QCOMPARE(checker.DictionaryName(Language::English), "en_US");
        QVERIFY(!checker.IsLanguageSupported(Language::Russian));
        // This is the misspelling from words_data. Without a Russian dictionary it counts as
        // correct, so an unsupported language never reports errors.
        QVERIFY(checker.IsWordCorrect(QString("превет"), Language::Russian));
        QVERIFY(checker.Suggest(QString("превет"), Language::Russian).isEmpty());

        QTemporaryDir empty;
        HunspellChecker none(empty.path());
        QVERIFY(!none.IsLanguageSupported(Language::English));
    }
};

QTEST_MAIN(TestHunspell)
#include "tst_hunspell.moc"
