/*
 * Checks the emoji handler: the catalogue of categories, the text, picture address and Russian
 * name found for a key, and the list of recently used emoji. A key is the emoji's code points in
 * upper-case hexadecimal joined by underscores, such as 1F44D_1F3FD. The catalogue tests ask a
 * handler that was given no settings. The tests of the recent list attach a ProfileSettings
 * object, through which the list is stored and reaches other handlers. Pictures are compared by
 * address only, so no GUI application is needed.
 */
#include "settings/profilesettings/profilesettings.h"
#include "solvek/ui/emojihandler.h"

#include "support/temphome.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table
// first, and the slot of the same name then runs once for each row.
class TestEmoji : public QObject
{
    Q_OBJECT

private slots:
    void catalogueHasItsCategoriesInOrder();
    void categoryIcons_data();
    void categoryIcons();
    void emojiTextsAndPictures();
    void emojiNamesAreRussian_data();
    void emojiNamesAreRussian();
    void skinTonesAreKnownButNotOffered();
    void recentEmojiKeepTheNewestForty();
    void handlersShareTheRecentList();

private:
    // Lives as long as the test object, so both tests of the recent list name the same profile.ini
    // in it, each through its own ProfileSettings.
    kstest::TempHome m_home;
};

void TestEmoji::catalogueHasItsCategoriesInOrder()
{
    EmojiHandler handler;
    const QStringList categories = handler.getCategories();
    QCOMPARE(categories,
        (QStringList { "Recent", "Smileys & People", "Animals & Nature", "Food & Drink",
            "Travel & Places", "Activities", "Objects", "Symbols", "Flags" }));
    // This handler has no settings and nothing was added to it, so Recent is listed yet empty. An
    // unknown category gives an empty list too.
    QVERIFY(handler.getCategoryEmojis(QStringLiteral("Recent")).isEmpty());
    QVERIFY(handler.getCategoryEmojis(QStringLiteral("No such")).isEmpty());
    const QStringList smileys = handler.getCategoryEmojis(QStringLiteral("Smileys & People"));
    // Only a lower bound, so the catalogue can grow without a change here.
    QVERIFY(smileys.size() > 100);
    QCOMPARE(smileys.first(), QStringLiteral("1F600"));
    QVERIFY(handler.getCategoryEmojis(QStringLiteral("Flags")).size() > 100);
}

void TestEmoji::categoryIcons_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("icon");
    QTest::newRow("smileys") << "Smileys & People"
                             << "smile";
    QTest::newRow("objects") << "Objects"
                             << "bulb";
    QTest::newRow("flags") << "Flags"
                           << "flag";
    QTest::newRow("recent") << "Recent"
                            << "recent";
    // A category without an icon gives an empty name.
    QTest::newRow("unknown") << "Whatever"
                             << "";
}

void TestEmoji::categoryIcons()
{
    QFETCH(QString, category);
    QFETCH(QString, icon);
    QCOMPARE(EmojiHandler().getCategoryIcon(category), icon);
}

void TestEmoji::emojiTextsAndPictures()
{
    EmojiHandler handler;
    QCOMPARE(handler.getEmojiText(QStringLiteral("1F600")), QString::fromUtf8("\U0001F600"));
    QVERIFY(handler.getEmojiText(QStringLiteral("nothing")).isEmpty());
    // No pictures are shipped: the provider draws the key from the colour emoji font.
    QCOMPARE(handler.getEmojiUrl(QStringLiteral("0023_FE0F_20E3")),
        QStringLiteral("image://emoji/0023_FE0F_20E3"));
}

// Screen readers and tool tips name every emoji in the interface language: the common
// reactions by what they say, the rest by CLDR's Russian names; a key the catalogue does not
// hold has no name.
void TestEmoji::emojiNamesAreRussian_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("quick reaction") << "1F44D"
                                    << "Нравится";
    // The selector FE0F is part of the key, so a heart is looked up as 2764_FE0F.
    QTest::newRow("quick reaction with selector") << "2764_FE0F"
                                                  << "Сердце";
    QTest::newRow("check mark") << "2705"
                                << "Готово";
    QTest::newRow("the rest of the catalogue") << "1F600"
                                               << "Широко улыбается";
    // A flag is a pair of regional letters: 1F1F7 is R and 1F1FA is U.
    QTest::newRow("flag") << "1F1F7_1F1FA"
                          << "Флаг: Россия";
    QTest::newRow("unknown") << "nothing" << QString();
}

void TestEmoji::emojiNamesAreRussian()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QCOMPARE(EmojiHandler().getEmojiTooltip(key), name);
}

void TestEmoji::skinTonesAreKnownButNotOffered()
{
    EmojiHandler handler;
    // Two code points, hence the length 2: the base and its tone, joined in the order of the key.
    QCOMPARE(handler.getEmojiText(QStringLiteral("1F44D_1F3FD")),
        QString::fromUcs4(U"\U0001F44D\U0001F3FD", 2));
    QCOMPARE(handler.getEmojiTooltip(QStringLiteral("1F44D_1F3FD")),
        QStringLiteral("Большой палец вверх: средний тон кожи"));
    // The panel offers each base once; its toned variants are in no category.
    QStringList offered;
    for (const QString &category : handler.getCategories())
        offered += handler.getCategoryEmojis(category);
    // Shows that the list was really gathered; the loop below would also pass on an empty one.
    QVERIFY(offered.contains(QStringLiteral("1F44D")));
    // Matches the five tone modifiers, 1F3FB to 1F3FF, wherever they stand in a key.
    const QRegularExpression tone(QStringLiteral("1F3F[B-F]"));
    for (const QString &key : offered)
        QVERIFY2(!key.contains(tone), qPrintable(key));
}

void TestEmoji::recentEmojiKeepTheNewestForty()
{
    ProfileSettings settings(m_home.path() + QStringLiteral("/profile.ini"));
    EmojiHandler handler;
    handler.setProfileSettings(&settings);
    QSignalSpy changed(&handler, &EmojiHandler::recentEmojisChanged);
    // Runs to kMaxRecent inclusive, so one more than fits is added: 41 keys, from 1F600 to 1F628
    // (0x28 is 40). The last one added must come first, and the very first must have dropped out.
    for (int i = 0; i <= EmojiHandler::kMaxRecent; ++i)
        handler.addRecentEmoji(QString::number(0x1F600 + i, 16).toUpper());
    QCOMPARE(handler.recentEmojis().size(), EmojiHandler::kMaxRecent);
    QCOMPARE(handler.recentEmojis().first(), QStringLiteral("1F628"));
    QVERIFY(!handler.recentEmojis().contains(QStringLiteral("1F600")));
    // Handed to the settings at once; written to the file when the save timer fires.
    QCOMPARE(settings.propertyValue(QStringLiteral("RecentEmoji")).toStringList(),
        handler.recentEmojis());

    // The newest again: nothing changes, nothing is sent.
    const int before = changed.size();
    // 1F628 already stands in front, so the signal count must stay as it was.
    handler.addRecentEmoji(QStringLiteral("1F628"));
    QCOMPARE(changed.size(), before);
    // An older one moves to the front, once.
    handler.addRecentEmoji(QStringLiteral("1F610"));
    // 1F610 was the seventeenth added and is still held. It has to be moved, not inserted again,
    // or it would appear twice and push another emoji out.
    QCOMPARE(handler.recentEmojis().first(), QStringLiteral("1F610"));
    QCOMPARE(handler.recentEmojis().count(QStringLiteral("1F610")), 1);
    QCOMPARE(handler.recentEmojis().size(), EmojiHandler::kMaxRecent);
}

void TestEmoji::handlersShareTheRecentList()
{
    ProfileSettings settings(m_home.path() + QStringLiteral("/profile.ini"));
    EmojiHandler panel;
    EmojiHandler reactions;
    // Both handlers point at one settings object, which is declared before them and so outlives
    // them.
    panel.setProfileSettings(&settings);
    reactions.setProfileSettings(&settings);
    QSignalSpy changed(&reactions, &EmojiHandler::recentEmojisChanged);
    panel.addRecentEmoji(QStringLiteral("2764"));
    // What the panel's save timer does once it fires.
    settings.commitSpecificSettings({ QStringLiteral("RecentEmoji") });
    // The signal is watched on the handler that added nothing, so it can only have come by way of
    // the settings.
    QVERIFY(changed.size() >= 1);
    QCOMPARE(reactions.recentEmojis(), QStringList { QStringLiteral("2764") });
    QCOMPARE(settings.recentEmoji(), QStringList { QStringLiteral("2764") });
}

QTEST_GUILESS_MAIN(TestEmoji)
#include "tst_emoji.moc"
