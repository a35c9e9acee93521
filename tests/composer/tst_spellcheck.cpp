/*
 * Tests spell checking at three levels: the free functions that find words and ranges, the worker
 * that answers requests, and the controller that watches a QTextDocument and passes its text to
 * the worker on another thread. A fake checker replaces the platform one and shares a small state
 * block with the test, through which the test counts checked words and stops the worker in the
 * middle of a check. Controller tests wait with the QTRY macros, since answers arrive through the
 * event loop after a pause, while worker tests call the worker directly.
 */
#include <QtCore/QSemaphore>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <atomic>

#include "composer/spellcheck/spellcheckcontroller.h"
#include "composer/spellcheck/spellcheckworker.h"
#include "composer/spellcheck/wordrules.h"

using namespace ks::spellcheck;

// The optional serves as a table column in language_data, and QVariant can hold it only once it is
// declared as a meta-type.
Q_DECLARE_METATYPE(std::optional<ks::spellcheck::Language>)

// Named: the test class holds these types.
namespace spellcheck_test {

/// Words beginning with "x" or "ы" are wrong; counts the words it is asked about and can
/// hold the worker inside a check.
class FakeChecker : public PlatformSpellChecker
{
public:
    // The factory's caller owns the checker, so the test cannot reach it and keeps this block
    // instead. Counter and flag are atomic and the semaphores are thread-safe because the worker
    // thread and the test use them at once. "supports" is a plain bool and is changed only in the
    // test that calls the worker on its own thread.
    struct Shared
    {
        std::atomic<int> words { 0 };
        std::atomic<bool> hold { false };
        QSemaphore entered;
        QSemaphore release;
        bool supports = true;
    };

    explicit FakeChecker(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared))
    {
    }

    bool IsLanguageSupported(Language) const override { return m_shared->supports; }
    bool IsWordCorrect(QStringView word, Language) override
    {
        ++m_shared->words;
        if (m_shared->hold) {
            // "entered" tells the test that a check is under way, then "release" blocks until the
            // test lets it go. Clearing "hold" does not wake a check that is already waiting: it
            // still needs a release.
            m_shared->entered.release();
            m_shared->release.acquire();
        }
        return !word.startsWith(u'x') && !word.startsWith(u'ы');
    }
    QStringList Suggest(QStringView word, Language) override
    {
        // The list has an empty entry, a duplicate and too many items on purpose. For "xab" it
        // must come out as "ab", "b", "c", "d", "e".
        return { word.mid(1).toString(), "", word.mid(1).toString(), "b", "c", "d", "e", "f" };
    }

private:
    std::shared_ptr<Shared> m_shared;
};

// Applies the same rule for wrong words as FakeChecker, but without a worker or a thread, so the
// ranges can be tested alone.
TextRanges Misspelled(const QString &text, const TextRanges &excluded = {})
{
    return FindMisspelledRanges(text, excluded, [](QStringView word, Language) {
        return !word.startsWith(u'x') && !word.startsWith(u'ы');
    });
}

// Inserting through a cursor makes the document report a change like a real edit. Text is added at
// the end, so earlier ranges keep their positions.
void Type(QTextDocument &document, const QString &text)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

} // namespace spellcheck_test

using namespace spellcheck_test;

class TestSpellcheck : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<FakeChecker::Shared> m_shared;

    SpellcheckWorker::CheckerFactory Factory()
    {
        // The lambda holds its own reference to the block, so a checker that lives a little longer
        // than the test still has valid state.
        return [shared = m_shared] { return std::make_unique<FakeChecker>(shared); };
    }

private slots:
    // Qt Test calls init() before each test function and each row, so counts and semaphores start
    // fresh.
    void init() { m_shared = std::make_shared<FakeChecker::Shared>(); }

    void language_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<std::optional<Language>>("language");
        const std::optional<Language> none;
        QTest::newRow("latin") << "word" << std::optional(Language::English);
        QTest::newRow("cyrillic") << "слово" << std::optional(Language::Russian);
        QTest::newRow("greek") << "λόγος" << none;
        QTest::newRow("digit") << "abc1" << none;
        QTest::newRow("mixed scripts") << "wоrd" << none; // Cyrillic о
        // Hyphens and apostrophes may stand inside a word but do not make one: at least one letter
        // is needed.
        QTest::newRow("only hyphens") << "--'" << none;
        QTest::newRow("apostrophe") << "don't" << std::optional(Language::English);
        QTest::newRow("right quote") << "don’t" << std::optional(Language::English);
        QTest::newRow("hyphen") << "кое-что" << std::optional(Language::Russian);
        // The accent is a separate combining character and must not end the word or hide its
        // script.
        QTest::newRow("combining accent")
            << QString("cafe\u0301") << std::optional(Language::English);
        QTest::newRow("space") << "a b" << none;
        QTest::newRow("99 units") << QString(99, 'a') << std::optional(Language::English);
        // Words must stay below 100 UTF-16 units; 99 is the longest that is checked.
        QTest::newRow("100 units") << QString(100, 'a') << none;
        QTest::newRow("empty") << "" << none;
    }

    void language()
    {
        QFETCH(QString, word);
        QFETCH(std::optional<Language>, language);
        QCOMPARE(DetectWordLanguage(word), language);
        // A word is checkable exactly when a language can be told for it, so the two functions
        // must not drift apart.
        QCOMPARE(IsCheckableWord(word), language.has_value());
    }

    void normalize_data()
    {
        QTest::addColumn<TextRanges>("in");
        QTest::addColumn<TextRanges>("out");
        QTest::newRow("empty ranges vanish") << TextRanges { { 5, 0 }, { -1, 0 } } << TextRanges {};
        // After sorting, the first range ends at 3 where the second begins, so they merge into one
        // from 0 to 5.
        QTest::newRow("touching merge")
            << TextRanges { { 3, 2 }, { 0, 3 } } << TextRanges { { 0, 5 } };
        // The merged end is the larger of the two: taking the end of the later range would shorten
        // the result to 3.
        QTest::newRow("contained") << TextRanges { { 0, 5 }, { 2, 1 } } << TextRanges { { 0, 5 } };
        QTest::newRow("apart") << TextRanges { { 7, 1 }, { 0, 2 } }
                               << TextRanges { { 0, 2 }, { 7, 1 } };
    }

    void normalize()
    {
        QFETCH(TextRanges, in);
        QFETCH(TextRanges, out);
        QCOMPARE(NormalizeRanges(in), out);
    }

    void misspelled_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextRanges>("excluded");
        QTest::addColumn<TextRanges>("expected");
        // Positions count from the start of the text: "xab" begins at 3 and the Russian word at
        // 10.
        QTest::newRow("two languages")
            << "ok xab да ыва" << TextRanges {} << TextRanges { { 3, 3 }, { 10, 3 } };
        // The word covers 0 to 3 and the mention starts at 3. Touching is no overlap, so the word
        // is still checked.
        QTest::newRow("word ends where a mention begins")
            << "xab@bob" << TextRanges { { 3, 4 } } << TextRanges { { 0, 3 } };
        // The mention covers only the last letter, yet the whole word is left out instead of being
        // cut to "xa".
        QTest::newRow("mention overlaps by one")
            << "xab bob" << TextRanges { { 2, 5 } } << TextRanges {};
        // No ranges are excluded by the caller here, so the search has to recognise the link
        // itself; "xample" and "xpath" would otherwise be reported.
        QTest::newRow("inside a link")
            << "see https://xample.com/xpath now" << TextRanges {} << TextRanges {};
        // A digit disqualifies the whole run "x1", and the search goes on to the next word at 3.
        QTest::newRow("digits are no words") << "x1 xé" << TextRanges {} << TextRanges { { 3, 2 } };
        QTest::newRow("empty") << "" << TextRanges {} << TextRanges {};
    }

    void misspelled()
    {
        QFETCH(QString, text);
        QFETCH(TextRanges, excluded);
        QFETCH(TextRanges, expected);
        QCOMPARE(Misspelled(text, excluded), expected);
    }

    void uniqueSuggestions()
    {
        QCOMPARE(UniqueSuggestions({ "a", "", "a", "b", "c", "d", "e", "f" }),
            QStringList({ "a", "b", "c", "d", "e" }));
        // Duplicates are compared with regard to case, so both forms stay.
        QCOMPARE(UniqueSuggestions({ "A", "a" }), QStringList({ "A", "a" }));
    }

    void worker()
    {
        SpellcheckWorker worker(Factory());
        QSignalSpy checked(&worker, &SpellcheckWorker::CheckFinished);
        QSignalSpy suggested(&worker, &SpellcheckWorker::SuggestionsReady);
        // The worker runs on the test's own thread, so its signal has arrived when the call
        // returns and no waiting is needed. The id and revision come back unchanged, which lets a
        // receiver match the answer to its request.
        worker.CheckText({ 7, 3, "ok xab", {} });
        auto result = checked.takeFirst().first().value<SpellcheckResult>();
        QCOMPARE(result.id, 7u);
        QCOMPARE(result.revision, 3);
        QCOMPARE(result.misspelled_ranges, TextRanges({ { 3, 3 } }));
        // Empty text also gets an answer, so a requester is not left waiting.
        worker.CheckText({ 8, 4, "", {} });
        QVERIFY(checked.takeFirst().first().value<SpellcheckResult>().misspelled_ranges.isEmpty());
        worker.SuggestCorrections({ 9, 4, { 3, 3 }, "xab", Language::English });
        const auto suggestions = suggested.takeFirst().first().value<SpellcheckSuggestionResult>();
        QCOMPARE(suggestions.id, 9u);
        QCOMPARE(suggestions.suggestions, QStringList({ "ab", "b", "c", "d", "e" }));

        // This must be set before the second worker is made. An unsupported language still gets
        // both answers, each with an empty list.
        m_shared->supports = false;
        SpellcheckWorker unsupported(Factory());
        QSignalSpy none(&unsupported, &SpellcheckWorker::CheckFinished);
        QSignalSpy noWords(&unsupported, &SpellcheckWorker::SuggestionsReady);
        unsupported.CheckText({ 1, 1, "xab", {} });
        unsupported.SuggestCorrections({ 1, 1, { 0, 3 }, "xab", Language::English });
        QVERIFY(none.takeFirst().first().value<SpellcheckResult>().misspelled_ranges.isEmpty());
        QVERIFY(
            noWords.takeFirst().first().value<SpellcheckSuggestionResult>().suggestions.isEmpty());
    }

    // Typing keeps the check waiting; it runs once, after the typing paused.
    void pauseBeforeCheck()
    {
        QTextDocument document;
        SpellcheckController controller(nullptr, Factory());
        QSignalSpy published(&controller, &SpellcheckController::MisspelledRangesChanged);
        controller.SetDocument(&document);
        QCOMPARE(published.size(), 1); // still off: an empty list
        controller.SetEnabled(true);
        // Drops what was published during the setup, so that only the result of the typing is
        // counted.
        published.clear();
        for (const char *key : { "x", "a", "b", "c", "d" }) {
            Type(document, key);
            QCoreApplication::processEvents();
        }
        // Events were processed after each key, and still no word was checked: every edit restarts
        // the pause.
        QCOMPARE(m_shared->words.load(), 0);
        QTRY_COMPARE(published.size(), 1);
        // The five keys formed one word, "xabcd", and it was checked once, not once per key.
        QCOMPARE(m_shared->words.load(), 1);
        QCOMPARE(published.first().first().value<TextRanges>(), TextRanges({ { 0, 5 } }));

        // No-op edits and the same settings start nothing.
        emit document.contentsChange(0, 0, 0);
        controller.SetDocument(&document);
        controller.SetExcludedRanges({});
        // Switching off publishes an empty list at once. The count of 2 also proves that the three
        // calls before it published nothing.
        controller.SetEnabled(false);
        QCOMPARE(published.size(), 2);
        QVERIFY(published.last().first().value<TextRanges>().isEmpty());
    }

    void emptyTextPublishesEmpty()
    {
        QTextDocument document;
        SpellcheckController controller(nullptr, Factory());
        controller.SetDocument(&document);
        controller.SetEnabled(true);
        QSignalSpy published(&controller, &SpellcheckController::MisspelledRangesChanged);
        QTRY_COMPARE(published.size(), 1);
        QVERIFY(published.first().first().value<TextRanges>().isEmpty());
        // The empty result came without asking the checker about a single word.
        QCOMPARE(m_shared->words.load(), 0);
    }

    // An answer for a text that has changed meanwhile is dropped, and the new text checked.
    void staleAnswerDropped()
    {
        QTextDocument document;
        document.setPlainText("xab");
        SpellcheckController controller(nullptr, Factory());
        QSignalSpy published(&controller, &SpellcheckController::MisspelledRangesChanged);
        controller.SetDocument(&document);
        // This has to precede enabling, or the first check could finish before the test gets hold
        // of it.
        m_shared->hold = true;
        controller.SetEnabled(true);
        published.clear();
        QTRY_VERIFY(m_shared->entered.available() > 0);
        Type(document, " ok xcd");
        // The order matters: with "hold" cleared first, the new check runs freely, and the single
        // release frees only the old one.
        m_shared->hold = false;
        m_shared->release.release();
        QTRY_COMPARE(published.size(), 1);
        // The text is now "xab ok xcd", with wrong words at 0 and 7. Had the old answer been
        // published, it would have come first with only the range at 0.
        QCOMPARE(published.first().first().value<TextRanges>(), TextRanges({ { 0, 3 }, { 7, 3 } }));
    }

    void suggestions()
    {
        QTextDocument document;
        document.setPlainText("xab 123");
        SpellcheckController controller(nullptr, Factory());
        QSignalSpy ready(&controller, &SpellcheckController::SuggestionsReady);
        controller.SetDocument(&document);
        controller.SetEnabled(true);

        for (const TextRange range :
            { TextRange { 0, 0 }, TextRange { 5, 9 }, TextRange { 4, 3 } }) {
            controller.RequestSuggestions(range);
            QCOMPARE(ready.size(), 1);
            QCOMPARE(ready.takeFirst().first().value<TextRange>(), TextRange());
        }

        controller.RequestSuggestions({ 0, 3 });
        QTRY_COMPARE(ready.size(), 1);
        // Argument 0 is the range and argument 1 the cleaned list of suggestions.
        QCOMPARE(ready.first().at(1).toStringList(), QStringList({ "ab", "b", "c", "d", "e" }));

        // Cancelled, or the text changed: the answer is not published.
        ready.clear();
        m_shared->hold = true;
        controller.RequestSuggestions({ 0, 3 });
        controller.CancelSuggestions();
        controller.RequestSuggestions({ 0, 3 });
        Type(document, "!");
        m_shared->hold = false;
        // Suggest does not hold; a check may: let any held check go.
        m_shared->release.release(10);
        // The typed "!" went to the end, so 0 to 3 is still "xab". Of the three requests only this
        // one may be answered.
        controller.RequestSuggestions({ 0, 3 });
        QTRY_COMPARE(ready.size(), 1);
    }

    void destroyWhileChecking()
    {
        QTextDocument document;
        document.setPlainText("xab");
        auto controller = std::make_unique<SpellcheckController>(nullptr, Factory());
        QSignalSpy published(controller.get(), &SpellcheckController::MisspelledRangesChanged);
        controller->SetDocument(&document);
        m_shared->hold = true;
        controller->SetEnabled(true);
        // The controller must be destroyed while the worker really is inside a check, so the test
        // waits for that first.
        QTRY_VERIFY(m_shared->entered.available() > 0);
        const int before = published.size();
        // The release has to come before reset(): the destructor waits for the worker, which would
        // otherwise stay blocked for ever. One is enough, as the text has a single word.
        m_shared->release.release();
        controller.reset(); // waits for the worker
        // The check did finish, but its answer must not be published by a controller that is going
        // away.
        QCOMPARE(published.size(), before);
    }
};

QTEST_MAIN(TestSpellcheck)
#include "tst_spellcheck.moc"
