/*
 * Checks the chat page handler: the download folder, the key that sends a message and the switches
 * that are saved as soon as they change. Stage connects a handler to temporary profile settings
 * through a test context, and stored() reads the profile file, so a test can tell a saved value
 * from one that is only pending. Signal counts show that writing the present value again announces
 * nothing.
 */
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include "libks/settingsfixture.h"
#include "qmlapp/settings/chatpagehandler.h"
#include "settings/profilesettings/chatsettings.h"
#include "settingstestcontext.h"

using QmlApp::ChatPageHandler;
namespace ChatSendingType = QmlApp::ChatSendingType;

class TestSettingsChat : public QObject
{
    Q_OBJECT

private:
    // The handler is declared last and destroyed first, since it uses the context, which in turn
    // points into the settings.
    struct Stage
    {
        settingstest::SettingsFixture settings;
        settingstest::SettingsTestContext context;
        std::unique_ptr<ChatPageHandler> handler;

        Stage()
        {
            // The profile is set before the handler is built, so the handler has it from the
            // start.
            context.profileSettings = settings.profile.get();
            handler = std::make_unique<ChatPageHandler>(&context);
        }

        QVariant stored(const QString &key) const
        {
            return QSettings(settings.profile->filePath(), QSettings::IniFormat).value(key);
        }
    };

private slots:
    void theDefaultFolderStandsForAnEmptyOne()
    {
        Stage stage;
        const QString fallback = stage.settings.profile->defaultDownloadFolder();
        QVERIFY(!fallback.isEmpty());
        QCOMPARE(stage.handler->downoloadFolderPathString(), QDir::toNativeSeparators(fallback));
        // The folder has two forms: a path with the platform's separators to show, and a file URL,
        // which is also what openFolder() passes on.
        QCOMPARE(stage.handler->downoloadFolderPath(),
            QUrl::fromLocalFile(QDir::toNativeSeparators(fallback)));
        stage.handler->openFolder();
        QCOMPARE(stage.context.askedFor(QStringLiteral("folder")),
            QStringList { stage.handler->downoloadFolderPath().toString() });
    }

    void aChosenFolderIsStoredAndACancelledChoiceIsNot()
    {
        Stage stage;
        QSignalSpy changed(stage.handler.get(), &ChatPageHandler::downloadFolderPathChanged);
        // An empty URL stands for the cancelled choice: it must neither signal nor write the key.
        stage.handler->setDownoloadFolderPath(QUrl());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(stage.stored(QStringLiteral("DownloadFolder")).toString(), QString());

        const QString chosen = stage.settings.folder.filePath(QStringLiteral("downloads"));
        stage.handler->setDownoloadFolderPath(QUrl::fromLocalFile(chosen));
        QCOMPARE(changed.count(), 1);
        // The file holds a plain local path, not the URL that was passed in.
        QCOMPARE(stage.stored(QStringLiteral("DownloadFolder")).toString(), chosen);
        QCOMPARE(stage.handler->downoloadFolderPathString(), QDir::toNativeSeparators(chosen));
        stage.handler->setDownoloadFolderPath(QUrl::fromLocalFile(chosen));
        QCOMPARE(changed.count(), 1);
    }

    void storedKeysReadAsTheSendingKey_data()
    {
        // Enter and Return count as the same key, and Ctrl is the modifier that makes a
        // difference. Shift+Return and an empty text fall back to plain Enter.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("type");
        QTest::newRow("Enter") << "Enter" << int(ChatSendingType::Enter);
        QTest::newRow("Return") << "Return" << int(ChatSendingType::Enter);
        QTest::newRow("Ctrl+Enter") << "Ctrl+Enter" << int(ChatSendingType::CtrlPlusEnter);
        QTest::newRow("Ctrl+Return") << "Ctrl+Return" << int(ChatSendingType::CtrlPlusEnter);
        QTest::newRow("Shift+Return") << "Shift+Return" << int(ChatSendingType::Enter);
        QTest::newRow("nothing") << "" << int(ChatSendingType::Enter);
    }

    void storedKeysReadAsTheSendingKey()
    {
        QFETCH(QString, stored);
        QFETCH(int, type);
        Stage stage;
        // There is no commit here, so the handler has to answer from the pending settings and not
        // from the file.
        stage.settings.profile->chat()->setSendKey(stored);
        QCOMPARE(int(stage.handler->sendingType()), type);
    }

    // The sending key commits the Chat group alone: a pending root value stays pending.
    void theSendingKeyCommitsItsGroupOnly()
    {
        Stage stage;
        // This value is left uncommitted on purpose. If the sending key saved the whole profile,
        // AutoAnswer would read true from the file below.
        stage.settings.profile->setValue(QStringLiteral("AutoAnswer"), true);
        QSignalSpy changed(stage.handler.get(), &ChatPageHandler::sendingTypeChanged);

        stage.handler->setSendingType(ChatSendingType::CtrlPlusEnter);
        QCOMPARE(changed.count(), 1);
        // Portable text is the same on every platform and in every language, so a stored key can
        // be read back anywhere.
        QCOMPARE(stage.stored(QStringLiteral("Chat/SendKey")).toString(),
            QKeySequence(Qt::CTRL | Qt::Key_Enter).toString(QKeySequence::PortableText));
        QCOMPARE(stage.stored(QStringLiteral("AutoAnswer")).toBool(), false);

        // The same key again must not signal, so the count stays at 1 until Enter is chosen.
        stage.handler->setSendingType(ChatSendingType::CtrlPlusEnter);
        QCOMPARE(changed.count(), 1);
        stage.handler->setSendingType(ChatSendingType::Enter);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(stage.stored(QStringLiteral("Chat/SendKey")).toString(), QStringLiteral("Enter"));
    }

    void switchesAreSavedAtOnce_data()
    {
        // The key shows where a switch is kept: link previews in the Chat group, the other two at
        // the root of the file.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::newRow("ask for a folder") << QByteArray("askForFolder") << "AskFolderEveryTime";
        QTest::newRow("download images")
            << QByteArray("automaticallyDownloadImages") << "AutomaticallyDownloadImages";
        QTest::newRow("link previews") << QByteArray("linkPreviews") << "Chat/WebPagePreview";
    }

    void switchesAreSavedAtOnce()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        Stage stage;
        // The test flips whatever the present value is, so it does not depend on the defaults.
        const bool before = stage.handler->property(property).toBool();
        QVERIFY(stage.handler->setProperty(property, !before));
        QCOMPARE(stage.stored(key).toBool(), !before);
        QCOMPARE(stage.handler->property(property).toBool(), !before);
    }

    void withoutAProfileNothingIsStored()
    {
        const settingstest::SettingsTestContext none;
        ChatPageHandler handler { &none };
        QSignalSpy changed(&handler, &ChatPageHandler::sendingTypeChanged);
        handler.setSendingType(ChatSendingType::CtrlPlusEnter);
        // The choice is dropped without a profile: the handler still reports Enter, and no signal
        // claims a change.
        QCOMPARE(handler.sendingType(), ChatSendingType::Enter);
        QCOMPARE(handler.downoloadFolderPathString(), QString());
        QCOMPARE(changed.count(), 0);
        // These two calls have nothing to compare; they must just return when there is no profile.
        handler.markAsRead();
        handler.openFolder();
    }
};

QTEST_GUILESS_MAIN(TestSettingsChat)
#include "tst_settingschat.moc"
