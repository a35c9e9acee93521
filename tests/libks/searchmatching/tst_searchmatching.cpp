/*
 * Checks the conversion between Latin and Russian keyboard layouts and the searches that accept
 * either one: over plain text, over a contact's details and over prepared words. The slots come in
 * pairs: the one ending in _data fills a table, and its partner runs once per row with the values
 * taken by QFETCH. Qt Test looks columns up by name at run time, so their names and types must
 * agree with the QFETCH lines of the partner. The slots share no state, so a row can be added
 * without touching the others.
 */
#include <QtTest/QtTest>

#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/gui/history/utils/searchmatching.h"

using namespace ks::gui::history;

using SearchMatch = QPair<QString, bool>;
using DetailMatch = QPair<QString, QString>;
// The alias is needed here, because the comma inside the pair's template arguments would split the
// macro's single argument. The registration lets the pair travel through a table column as a
// QVariant.
Q_DECLARE_METATYPE(SearchMatch)

class TestSearchMatching : public QObject
{
    Q_OBJECT

private slots:
    void convertsLayouts_data();
    void convertsLayouts();
    void searchVariants_data();
    void searchVariants();
    void contactDetails_data();
    void contactDetails();
    void wordsInEitherLayout_data();
    void wordsInEitherLayout();
};

void TestSearchMatching::convertsLayouts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toLatin");
    QTest::addColumn<QString>("toCyrillic");
    QTest::newRow("latin keys") << "ghbdtn"
                                << "ghbdtn"
                                << "привет";
    QTest::newRow("russian letters") << "руддщ"
                                     << "hello"
                                     << "руддщ";
    // The capital B stays while d, f and y still become в, а and н, so one unmapped character does
    // not stop the rest.
    QTest::newRow("capital has no entry") << "Bdfy"
                                          << "Bdfy"
                                          << "Bван";
    // Seven punctuation keys give Russian letters and ё already is one, hence eight letters. The
    // other way only ё changes, to the tilde.
    QTest::newRow("punctuation keys") << ",~;[]'.ё"
                                      << ",~;[]'.~"
                                      << "бёжхъэюё";
    // The emoji takes two UTF-16 units, and both must come through unchanged beside the converted
    // letter.
    QTest::newRow("outside the basic plane") << "a😀"
                                             << "a😀"
                                             << "ф😀";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestSearchMatching::convertsLayouts()
{
    QFETCH(QString, text);
    QFETCH(QString, toLatin);
    QFETCH(QString, toCyrillic);
    QCOMPARE(ConvertKeyboardLayout1(text), toLatin);
    QCOMPARE(ConvertKeyboardLayout2(text), toCyrillic);
}

void TestSearchMatching::searchVariants_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<SearchMatch>("variants");
    QTest::addColumn<bool>("matches");
    const QString ivan = "иван петров";
    QTest::newRow("wrong layout") << ivan << "bdfy" << SearchMatch("иван", true) << true;
    // Read as keys, ivan gives шмфт, which the text lacks. Spelling a Russian word by its sound is
    // no match.
    QTest::newRow("no transliteration") << ivan << "ivan" << SearchMatch("", false) << false;
    // A match word by word leaves the string empty, and the flag alone tells it from a failure.
    QTest::newRow("words in any order") << ivan << "петров иван" << SearchMatch("", true) << true;
    QTest::newRow("words in mixed layouts")
        << ivan << "gtnhjd bdfy" << SearchMatch("", true) << true;
    QTest::newRow("one word missing") << ivan << "иван сидоров" << SearchMatch("", false) << false;
    QTest::newRow("empty filter") << ivan << "" << SearchMatch("", true) << true;
    // The two functions part here: blanks give no variant, yet MatchesSearch accepts them. One
    // word between blanks behaves the same way.
    QTest::newRow("blanks only") << ivan << "  " << SearchMatch("", false) << true;
    QTest::newRow("one word with blanks") << ivan << " иван " << SearchMatch("", false) << true;
}

void TestSearchMatching::searchVariants()
{
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QFETCH(SearchMatch, variants);
    QFETCH(bool, matches);
    QCOMPARE(GetSearchVariants(text, filter), variants);
    QCOMPARE(MatchesSearch(text, filter), matches);
}

void TestSearchMatching::contactDetails_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("numbersOnly");
    QTest::addColumn<DetailMatch>("match");
    QTest::newRow("name lower-cased") << "иван" << false << DetailMatch("иван", "иван петров");
    // The first half of the result is the converted filter, not the keys typed, and the second is
    // the whole detail in lower case.
    QTest::newRow("name in wrong layout") << "bdfy" << false << DetailMatch("иван", "иван петров");
    QTest::newRow("third number") << "5553" << false << DetailMatch("5553", "74955553333");
    QTest::newRow("third number only") << "5553" << true << DetailMatch("5553", "74955553333");
    // A default pair, two empty strings, stands for no match. With numbersOnly set, neither the
    // name nor the e-mail is considered.
    QTest::newRow("name not a number") << "иван" << true << DetailMatch();
    QTest::newRow("e-mail not a number") << "ivan@" << true << DetailMatch();
    QTest::newRow("e-mail") << "ivan@" << false << DetailMatch("ivan@", "ivan@example.invalid");
    // The words must meet in one detail: рога is in the company and петров in the name, so
    // together they find nothing.
    QTest::newRow("two words in one row") << "рога петров" << false << DetailMatch();
    QTest::newRow("two words of the company")
        << "копыта рога" << false << DetailMatch("копыта рога", "рога и копыта");
}

void TestSearchMatching::contactDetails()
{
    QFETCH(QString, filter);
    QFETCH(bool, numbersOnly);
    QFETCH(DetailMatch, match);
    using namespace ks::addressbook;
    const IContactPtr person = Contact::Create();
    person->SetName("Иван Петров");
    person->SetCompany("Рога и копыта");
    person->AddPhoneNumber(CreateContactNumber("74951111111", 2));
    person->AddPhoneNumber(CreateContactNumber("74952222222", 2));
    person->AddPhoneNumber(CreateContactNumber("74955553333", 2));
    person->AddEMail(CreateContactNumber("ivan@example.invalid", 11));
    QCOMPARE(MatchesSearchWords(person, filter, numbersOnly), match);
}

void TestSearchMatching::wordsInEitherLayout_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("contained");
    QTest::newRow("no words") << ""
                              << "anything" << true;
    QTest::newRow("as typed") << "иван"
                              << "иван петров" << true;
    QTest::newRow("typed in latin keys") << "bdfy"
                                         << "иван петров" << true;
    QTest::newRow("typed in russian keys") << "руддщ"
                                           << "hello world" << true;
    QTest::newRow("digits read the same") << "7412"
                                          << "+7 7412345" << true;
    QTest::newRow("every word, any order") << "петров bdfy"
                                           << "иван петров" << true;
    QTest::newRow("one word missing") << "иван сидоров"
                                      << "иван петров" << false;
    // The digits 7, 4, 1 and 3 all occur in the text, only not in this sequence, so comparing sets
    // of characters could not reject the filter.
    QTest::newRow("digits missing") << "7413"
                                    << "+7 7412345" << false;
    QTest::newRow("a letter the text lacks") << "петя"
                                             << "иван петров" << false;
    // In Unicode ё lies outside the run from а to я, so a mask built on that run alone would
    // mishandle it.
    QTest::newRow("yo beside ye") << "сем"
                                  << "семён" << true;
    QTest::newRow("neither letter nor digit") << "@x.r"
                                              << "a@x.ru" << true;
}

void TestSearchMatching::wordsInEitherLayout()
{
    QFETCH(QString, filter);
    QFETCH(QString, text);
    QFETCH(bool, contained);
    const SearchWords words(filter);
    QCOMPARE(words.containedIn(text), contained);
    // The text's character mask only spares searches: it never changes the answer.
    QCOMPARE(words.containedIn(text, SearchWords::charMask(text)), contained);
}

QTEST_GUILESS_MAIN(TestSearchMatching)
#include "tst_searchmatching.moc"
