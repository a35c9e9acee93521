// The models that pages make take their services from the client context, once QML has
// set them up; made outside a client's engine they work on nothing and say so.

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <memory>

#include "libks/fakeengine.h"
#include "models/autoattendant/autoattendantruleslistsortproxymodel.h"
#include "models/base/modelcontext.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsearchlistmodel.h"
#include "models/calllog/callmembersmodel.h"
#include "models/calllog/callrecordmodel.h"
#include "models/calls/audiodevicemodel.h"
#include "models/calls/callmodel.h"
#include "models/calls/flipcallmodel.h"
#include "models/calls/outgoingdiallinesmodel.h"
#include "models/conferences/conferencemodel.h"
#include "models/conferences/contactsinroommodel.h"
#include "models/conferences/recentcallsmodel.h"
#include "models/contacts/addressbookproxymodel.h"
#include "models/contacts/contacteditor.h"
#include "models/contacts/contactphonesortfilterproxymodel.h"
#include "models/contacts/employeelistmodel.h"
#include "models/contacts/employeesortfilterproxymodel.h"
#include "models/contacts/numbersearchsortfilterproxymodel.h"
#include "models/contacts/personalcontactlistsortfilterproxymodel.h"
#include "models/conversations/chatsearchlistsortfilterproxymodel.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/conversations/conversationmembersortfilterproxymodel.h"
#include "models/conversations/forwardlistsortfilterproxymodel.h"
#include "models/conversations/kcclistsortfilterproxymodel.h"
#include "models/conversations/kccsearchlistsortfilterproxymodel.h"
#include "models/conversations/pinnedmessagesmodel.h"
#include "models/conversations/sharedfilesmodel.h"
#include "models/conversations/sharedlinksmodel.h"
#include "models/facadecontext.h"
#include "models/messages/messagelistmodel.h"
#include "models/messages/messagesearcher.h"
#include "models/onboarding/microphonemodel.h"
#include "models/onboarding/otherappvolumeoncallhandler.h"
#include "models/onboarding/ringtonespeakermodel.h"
#include "models/onboarding/speakermodel.h"
#include "models/support/bpmmessagemodel.h"
#include "phonescripted/scriptedcall.h"
#include "support/capturinglogger.h"

namespace {

/// Records which services the models ask for; hands out only the phone and the links.
class RecordingContext final : public Models::ModelContext
{
public:
    // Names of the requests in the order they came, repeats kept. It is mutable because nearly all
    // the overrides that append to it are const. The data rows compare these strings exactly, so a
    // name changed in an override has to change in the rows too.
    mutable QStringList asked;
    // Public so that a test can add calls to it and emit its signals. It is a member, so a model
    // that follows this phone has to be destroyed before the context is.
    fakeengine::FakePhone phoneGiven;
    // Mutable because videoLinks() is const and yet gives out a non-const reference to it.
    mutable modeltest::NoVideoLinks linksGiven;

    // Together with videoLinks() this is a service that really exists here; the other pointer
    // services come back null, so a model under test has to cope with having just a phone.
    ks::phone::IPhone *phone() const override
    {
        asked << QStringLiteral("phone");
        // Inside a const method the member is const too, while the interface wants a plain
        // pointer. Casting the const away is well defined because the tests create their contexts
        // as non-const objects.
        return const_cast<fakeengine::FakePhone *>(&phoneGiven);
    }
    // The one-line overrides and the longer ones alike go through Ask, which notes the name and
    // gives null. The type is spelled out because it cannot be deduced from a name.
    ks::login::Login *login() const override { return Ask<ks::login::Login>("login"); }
    // Ask returns a raw pointer, so this override notes its name itself and turns nullptr into an
    // empty shared pointer.
    QSharedPointer<ks::chat::ISession> chatSession() const override
    {
        asked << QStringLiteral("chatSession");
        return nullptr;
    }
    QString voiceMessagesFolder() const override
    {
        asked << QStringLiteral("voiceMessagesFolder");
        return {};
    }
    Glue::UiGlue *ui() const override { return Ask<Glue::UiGlue>("ui"); }
    Glue::CallGlue *callGlue() const override { return Ask<Glue::CallGlue>("callGlue"); }
    ks::addressbook::AddressBookManager *addressBook() const override
    {
        return Ask<ks::addressbook::AddressBookManager>("addressBook");
    }
    ks::gui::callcard::CallCardManager *callCards() const override
    {
        return Ask<ks::gui::callcard::CallCardManager>("callCards");
    }
    ks::gui::addressbook::ContactCardManager *contactCards() const override
    {
        return Ask<ks::gui::addressbook::ContactCardManager>("contactCards");
    }
    ks::gui::calllog::CallLogWidgetManager *callLog() const override
    {
        return Ask<ks::gui::calllog::CallLogWidgetManager>("callLog");
    }
    ks::gui::history::BaseConversationsManager *conversations() const override
    {
        return Ask<ks::gui::history::BaseConversationsManager>("conversations");
    }
    // Has the same return type as conversations(), and both give null, so the recorded name is all
    // that tells which of the two a model asked for. The "inquiries' own controller" row depends
    // on that difference.
    ks::gui::history::BaseConversationsManager *treatments() const override
    {
        return Ask<ks::gui::history::BaseConversationsManager>("treatments");
    }
    ChatApi::ApiEnvironment *apiEnvironment() const override
    {
        return Ask<ChatApi::ApiEnvironment>("apiEnvironment");
    }
    ks::settings::MediaSettings *media() const override
    {
        return Ask<ks::settings::MediaSettings>("media");
    }
    ks::settings::CDeviceManager *devices() const override
    {
        return Ask<ks::settings::CDeviceManager>("devices");
    }
    ProfileSettings *profile() const override { return Ask<ProfileSettings>("profile"); }
    // A reference cannot be null, so unlike the pointer services this one needs a real object
    // behind it.
    Models::VideoLinks &videoLinks() const override
    {
        asked << QStringLiteral("videoLinks");
        return linksGiven;
    }
    ks::webpreview::WebPagePreviewManager *linkPreviews() const override
    {
        return Ask<ks::webpreview::WebPagePreviewManager>("linkPreviews");
    }
    // The text is ignored: whatever is passed, the answer is false.
    bool isCatalogueEmoji(const QString &) const override
    {
        asked << QStringLiteral("isCatalogueEmoji");
        return false;
    }
    // Makes no player and leaves the parent unused, so the caller gets null and there is nothing
    // to own or delete.
    Models::SoundPlayer *newSoundPlayer(QObject *) const override
    {
        return Ask<Models::SoundPlayer>("newSoundPlayer");
    }
    // A fixed locale, whatever the machine running the tests is set to.
    // supportTimesFollowTheContextsLocale looks for Russian day names and would otherwise depend
    // on the system's settings.
    QLocale locale() const override
    {
        asked << QStringLiteral("locale");
        return QLocale(QLocale::Russian, QLocale::Russia);
    }
    // The one override here that is not const. It gives back a value-initialised placement.
    Models::FloatingCallController::Placement floatingPlacement() override
    {
        asked << QStringLiteral("floatingPlacement");
        return {};
    }
    void showError(const QString &) const override { asked << QStringLiteral("showError"); }
    // The kind of notice and both texts are dropped; a call leaves exactly one "notify" entry,
    // which meetingNoticesReachTheContext compares with the whole list.
    void notify(Notice, const QString &, const QString &) const override
    {
        asked << QStringLiteral("notify");
    }
    void sendEvent(const QString &, const QString &) const override
    {
        asked << QStringLiteral("sendEvent");
    }
    // The model's pointer is not kept, so the context places no demand on how long that model
    // lives.
    void addPreviewSource(QAbstractItemModel *) const override
    {
        asked << QStringLiteral("addPreviewSource");
    }
    bool showFile(const QString &) const override
    {
        asked << QStringLiteral("showFile");
        return false;
    }

private:
    // T shapes nothing but the returned pointer type. No T is ever created or looked into, so a
    // forward declaration of the service is enough. It can append although it is const because the
    // list is mutable.
    template<class T>
    T *Ask(const char *name) const
    {
        asked << QString::fromLatin1(name);
        return nullptr;
    }
};

} // namespace

// Each test makes its models from QML text through Create, as a page would, and then looks at what
// the context recorded or at what the model shows.
class TestModelContext : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, before the first test. Type registration belongs to the process and
    // not to an engine, so the fresh engine that each test creates can import these types. A row
    // whose object is not registered here gets a null object from Create and fails.
    void initTestCase()
    {
        // Has to stay the same as the module imported in Create.
        const char *uri = "Test.Models";
        qmlRegisterType<Models::CallModel>(uri, 1, 0, "CallModel");
        qmlRegisterType<Models::FlipCallModel>(uri, 1, 0, "FlipCallModel");
        qmlRegisterType<Models::AudioDeviceModel>(uri, 1, 0, "AudioDeviceModel");
        qmlRegisterType<Models::MicrophoneModel>(uri, 1, 0, "MicrophoneModel");
        qmlRegisterType<Models::SpeakerModel>(uri, 1, 0, "SpeakerModel");
        qmlRegisterType<Models::RingtoneSpeakerModel>(uri, 1, 0, "RingtoneSpeakerModel");
        qmlRegisterType<Models::OtherAppVolumeOnCallHandler>(
            uri, 1, 0, "OtherAppVolumeOnCallHandler");
        // Several QML names are shorter than their classes, and the rows use the QML name:
        // "NumberSearch {}" makes a NumberSearchSortFilterProxyModel.
        qmlRegisterType<Models::NumberSearchSortFilterProxyModel>(uri, 1, 0, "NumberSearch");
        qmlRegisterType<Models::OutgoingDialLinesModel>(uri, 1, 0, "OutgoingDialLinesModel");
        qmlRegisterType<Models::ContactPhoneSortFilterProxyModel>(uri, 1, 0, "ContactPhones");
        qmlRegisterType<Models::EmployeeListModel>(uri, 1, 0, "EmployeeListModel");
        qmlRegisterType<Models::EmployeeSortFilterProxyModel>(uri, 1, 0, "Employees");
        qmlRegisterType<Models::PersonalContactListSortFilterProxyModel>(
            uri, 1, 0, "PersonalContacts");
        qmlRegisterType<Models::ConferenceModel>(uri, 1, 0, "ConferenceModel");
        qmlRegisterType<Models::ContactsInRoomModel>(uri, 1, 0, "ContactsInRoomModel");
        qmlRegisterType<Models::RecentCallsModel>(uri, 1, 0, "RecentCallsModel");
        qmlRegisterType<Models::BpmMessageModel>(uri, 1, 0, "BpmMessageModel");
        qmlRegisterType<Models::AddressBookProxyModel>(uri, 1, 0, "AddressBookProxyModel");
        qmlRegisterType<Models::ContactEditor>(uri, 1, 0, "ContactEditor");
        qmlRegisterType<Models::AutoAttendantRulesListSortProxyModel>(
            uri, 1, 0, "AutoAttendantRules");
        qmlRegisterType<Models::CallLogListModel>(uri, 1, 0, "CallLogListModel");
        qmlRegisterType<Models::CallLogSearchListModel>(uri, 1, 0, "CallLogSearchListModel");
        qmlRegisterType<Models::CallMembersSortProxyModel>(uri, 1, 0, "CallMembers");
        qmlRegisterType<Models::ConversationListSortFilterProxyModel>(uri, 1, 0, "ChatList");
        qmlRegisterType<Models::ConversationMemberSortFilterProxyModel>(uri, 1, 0, "ChatMembers");
        qmlRegisterType<Models::ChatSearchListSortFilterProxyModel>(uri, 1, 0, "ChatSearch");
        qmlRegisterType<Models::KCCListSortFilterProxyModel>(uri, 1, 0, "Inquiries");
        qmlRegisterType<Models::KCCSearchListSortFilterProxyModel>(uri, 1, 0, "InquirySearch");
        qmlRegisterType<Models::ForwardListSortFilterProxyModel>(uri, 1, 0, "ForwardTargets");
        qmlRegisterType<Models::MessageSearcher>(uri, 1, 0, "MessageSearcher");
        qmlRegisterType<Models::PinnedMessagesModel>(uri, 1, 0, "PinnedMessages");
        qmlRegisterType<Models::SharedFilesModel>(uri, 1, 0, "SharedFiles");
        qmlRegisterType<Models::SharedLinksModel>(uri, 1, 0, "SharedLinks");
        qmlRegisterType<Models::MessageListModel>(uri, 1, 0, "MessageList");
    }

    // QtTest calls this after each test function and each data row, also when a failed QVERIFY has
    // returned early. The contexts are locals of the tests, so they must be withdrawn before
    // another test makes a model. It also gives withoutAContextTheyWorkOnNothing its starting
    // point, whatever ran before it.
    void cleanup() { Models::ModelContext::provide(nullptr); }

    // A row names one model and one service it must ask for. A model needing several services has
    // several rows, as CallModel has for "phone", "ui" and "floatingPlacement", so that a failure
    // points at the service not taken.
    void pageMadeModelsTakeTheirServices_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QByteArray>("read"); // a property read once the page has it
        QTest::newRow("call list") << QByteArray("CallModel {}") << "phone" << QByteArray();
        QTest::newRow("call list's window") << QByteArray("CallModel {}") << "ui" << QByteArray();
        QTest::newRow("floating windows")
            << QByteArray("CallModel {}") << "floatingPlacement" << QByteArray();
        QTest::newRow("flip targets") << QByteArray("FlipCallModel {}") << "phone" << QByteArray();
        QTest::newRow("flip's own lines")
            << QByteArray("FlipCallModel {}") << "login" << QByteArray();
        QTest::newRow("call's devices")
            << QByteArray("AudioDeviceModel {}") << "media" << QByteArray();
        QTest::newRow("microphones")
            << QByteArray("MicrophoneModel {}") << "profile" << QByteArray();
        QTest::newRow("speakers") << QByteArray("SpeakerModel {}") << "profile" << QByteArray();
        QTest::newRow("ringtone speakers")
            << QByteArray("RingtoneSpeakerModel {}") << "profile" << QByteArray();
        // Names a property, so the test reads "volume" before it looks at the list; a request made
        // on that read counts as well as one made at creation.
        QTest::newRow("other applications' level")
            << QByteArray("OtherAppVolumeOnCallHandler {}") << "profile" << QByteArray("volume");
        QTest::newRow("dialer suggestions")
            << QByteArray("NumberSearch {}") << "addressBook" << QByteArray();
        QTest::newRow("fax right")
            << QByteArray("NumberSearch {}") << "login" << QByteArray("isFaxAvailable");
        QTest::newRow("outgoing lines")
            << QByteArray("OutgoingDialLinesModel {}") << "login" << QByteArray();
        QTest::newRow("transfer picker")
            << QByteArray("ContactPhones {}") << "addressBook" << QByteArray();
        QTest::newRow("employees")
            << QByteArray("EmployeeListModel {}") << "addressBook" << QByteArray();
        QTest::newRow("colleagues") << QByteArray("Employees {}") << "addressBook" << QByteArray();
        QTest::newRow("personal contacts")
            << QByteArray("PersonalContacts {}") << "addressBook" << QByteArray();
        QTest::newRow("rooms") << QByteArray("ConferenceModel {}") << "addressBook" << QByteArray();
        QTest::newRow("rooms' sign-in")
            << QByteArray("ConferenceModel {}") << "login" << QByteArray();
        // Component.onCompleted runs inside component.create(), so a request caused by assigning
        // the contacts is already in the list when Create returns.
        QTest::newRow("people in a room")
            << QByteArray("ContactsInRoomModel { Component.onCompleted: contacts = [\"7\"] }")
            << "addressBook" << QByteArray();
        QTest::newRow("recent calls")
            << QByteArray("RecentCallsModel {}") << "callLog" << QByteArray();
        QTest::newRow("call history")
            << QByteArray("CallLogListModel {}") << "callLog" << QByteArray();
        QTest::newRow("call history's sign-in")
            << QByteArray("CallLogListModel {}") << "login" << QByteArray();
        QTest::newRow("call history's search")
            << QByteArray("CallLogSearchListModel {}") << "callLog" << QByteArray();
        QTest::newRow("auto-attendant melodies")
            << QByteArray("AutoAttendantRules {}") << "newSoundPlayer" << QByteArray();
        QTest::newRow("address book")
            << QByteArray("AddressBookProxyModel {}") << "addressBook" << QByteArray();
        QTest::newRow("address book's cards")
            << QByteArray("AddressBookProxyModel {}") << "contactCards" << QByteArray();
        // The call is made for the request it causes; its answer is dropped. The backslashes
        // belong to C++, so QML sees ordinary quotes around the number.
        QTest::newRow("contact form's rights")
            << QByteArray(
                   "ContactEditor { Component.onCompleted: isSmsAvailable(\"+79161234567\") }")
            << "login" << QByteArray();
        // The two adjacent literals are joined by the compiler, and QML sees
        // conferenceMembersNumbers = ["101"].
        QTest::newRow("call members")
            << QByteArray("CallMembers { Component.onCompleted: conferenceMembersNumbers = "
                          "[\"101\"] }")
            << "addressBook" << QByteArray();
        QTest::newRow("chat list") << QByteArray("ChatList {}") << "login" << QByteArray();
        // Checks for another service than the row above, and sends a message to bring the request
        // about. The context's null answer also means that sendMessage has to get by without a
        // conversations manager.
        QTest::newRow("chat list's sending")
            << QByteArray("ChatList { Component.onCompleted: sendMessage(\"7\", \"hi\") }")
            << "conversations" << QByteArray();
        QTest::newRow("chat members")
            << QByteArray("ChatMembers { Component.onCompleted: setConversation(\"7\") }")
            << "login" << QByteArray();
        QTest::newRow("chat search")
            << QByteArray("ChatSearch {}") << "addressBook" << QByteArray();
        QTest::newRow("public chats' web API")
            << QByteArray("ChatSearch {}") << "apiEnvironment" << QByteArray();
        QTest::newRow("inquiries") << QByteArray("Inquiries {}") << "login" << QByteArray();
        // Expects "treatments" and not "conversations": a model that took the other manager of the
        // same type would fail this row.
        QTest::newRow("inquiries' own controller")
            << QByteArray("Inquiries { Component.onCompleted: setMutedConversation(\"7\", true) }")
            << "treatments" << QByteArray();
        QTest::newRow("inquiry search")
            << QByteArray("InquirySearch {}") << "login" << QByteArray();
        QTest::newRow("forward targets")
            << QByteArray("ForwardTargets {}") << "addressBook" << QByteArray();
        QTest::newRow("search in a chat")
            << QByteArray("MessageSearcher {}") << "login" << QByteArray();
        QTest::newRow("pinned messages")
            << QByteArray("PinnedMessages {}") << "chatSession" << QByteArray();
        QTest::newRow("shared files")
            << QByteArray("SharedFiles { Component.onCompleted: setConversation(\"7\") }")
            << "chatSession" << QByteArray();
        // No conversation is set here, unlike in the row above, so the request has to come from
        // making the model alone.
        QTest::newRow("shared files' pictures for the previews")
            << QByteArray("SharedFiles {}") << "addPreviewSource" << QByteArray();
        QTest::newRow("message list") << QByteArray("MessageList {}") << "login" << QByteArray();
        QTest::newRow("message list's call records")
            << QByteArray("MessageList {}") << "conversations" << QByteArray();
        QTest::newRow("shared links")
            << QByteArray("SharedLinks { Component.onCompleted: setConversation(\"7\") }")
            << "chatSession" << QByteArray();
    }

    // Runs once per row with a new context, engine and object, so requests recorded for one row
    // cannot satisfy another.
    void pageMadeModelsTakeTheirServices()
    {
        QFETCH(QByteArray, object);
        QFETCH(QString, service);
        QFETCH(QByteArray, read);
        // Locals are destroyed in reverse order: the object, then its engine, then the context.
        // Declaring the context first keeps it alive for as long as a model may still use it.
        RecordingContext context;
        // Must come before Create, because the models take their services while QML is setting
        // them up.
        Models::ModelContext::provide(&context);
        QQmlEngine engine;
        const auto made = Create(engine, object);
        QVERIFY(made);
        // QObject::property gives an invalid variant for a name the object does not have, so this
        // both performs the read and catches a misspelt property in a row.
        if (!read.isEmpty())
            QVERIFY(made->property(read.constData()).isValid());
        // Looks for the service anywhere in the list, since a model may ask for others too:
        // CallModel has to ask for at least three. On failure the message shows everything that
        // was asked.
        QVERIFY2(context.asked.contains(service), qPrintable(context.asked.join(',')));
    }

    // Without a context the model is complete and empty, and the log says why.
    void withoutAContextTheyWorkOnNothing()
    {
        // Created ahead of the model, so that what is logged while the model is being made can be
        // found afterwards.
        kstest::CapturingLogger logger;
        QQmlEngine engine;
        const auto made = Create(engine, "CallModel {}");
        QVERIFY(made);
        QCOMPARE(made->property("count").toInt(), 0);
        QVERIFY(logger.contains(QStringLiteral("has no client context")));
    }

    // The call list a page makes follows the phone its context hands out.
    void pageMadeCallListFollowsTheContextsPhone()
    {
        RecordingContext context;
        Models::ModelContext::provide(&context);
        QQmlEngine engine;
        const auto made = Create(engine, "CallModel {}");
        QVERIFY(made);
        // Create returns a plain QObject. The cast gives null if QML made some other type, and the
        // next check stops the test before the pointer is used.
        auto *list = qobject_cast<Models::CallModel *>(made.get());
        QVERIFY(list);
        // Attached while the list is still empty, so it checks the signals and indexes of the
        // insertion below and reports a broken one as a failure of this test. Being declared after
        // the model's owner, it is destroyed first.
        QAbstractItemModelTester tester(
            list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto call = QSharedPointer<ks::phone::scripted::ScriptedCall>::create();
        call->id = QStringLiteral("ringing");
        call->state = ks::phone::ICall::RINGING;
        // The call joins the phone's list before the signal goes out, so a listener that reads the
        // list on callCreated finds it there.
        context.phoneGiven.calls.append(call);
        emit context.phoneGiven.callCreated(call);
        // No event loop runs between the signal and this check, so the model has to add its row
        // during the emit itself. A queued connection would leave the count at 0.
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->index(0).data(Models::CallModel::IdentifierRole).toString(),
            QStringLiteral("ringing"));
    }

    // A support conversation a page makes shows its times in the context's locale.
    void supportTimesFollowTheContextsLocale()
    {
        RecordingContext context;
        Models::ModelContext::provide(&context);
        QQmlEngine engine;
        // The QML engine reads this data as UTF-8, so the Cyrillic text arrives intact when the
        // source file and the compiler's narrow strings are UTF-8 too. The message is added during
        // creation, and the row is there when Create returns.
        const auto made = Create(engine,
            "BpmMessageModel { Component.onCompleted: addFakeMessage(\"Спасибо\", false) }");
        auto *model = qobject_cast<QAbstractItemModel *>(made.get());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 1);
        const QString tip =
            model->index(0, 0).data(Models::BpmMessageModel::TimeTooltipRole).toString();
        // Shows that the context was asked; the day name below shows that its answer was used.
        QVERIFY(context.asked.contains(QStringLiteral("locale")));
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        // The test may run on any day of the week, so it accepts whichever of the seven names the
        // text begins with.
        bool named = false;
        // QLocale counts days from 1 for Monday to 7 for Sunday. On a Monday the text has to start
        // with "понедельник": day 1 sets the flag, and the remaining passes keep it.
        for (int day = 1; day <= 7; ++day)
            named = named || tip.startsWith(russian.dayName(day));
        QVERIFY2(named, qPrintable(tip));
    }

    // A meeting's notices reach the context while it lives, and nothing after.
    void meetingNoticesReachTheContext()
    {
        // Held by a pointer so that it can be destroyed in the middle of the test while the
        // services made from it live on. It is handed over directly and not through provide.
        auto context = std::make_unique<RecordingContext>();
        const auto services = ks::CallRecordModel::ServicesOf(context.get());
        services->Notify(ks::ICallRecordNotifier::Error, QStringLiteral("Нет записи"), {});
        // Comparing the whole list proves that there was one notice and that ServicesOf asked the
        // context for nothing.
        QCOMPARE(context->asked, QStringList { QStringLiteral("notify") });
        // The record goes away with the context, so there is nothing left to compare. The last
        // step passes if the call returns without reaching for the destroyed object.
        context.reset();
        services->Notify(ks::ICallRecordNotifier::Info, QStringLiteral("Готово"), {});
    }

private:
    // Makes one object from a line of QML. The caller owns the result and must destroy it before
    // the engine, which the tests get by declaring the engine first. It gives null if the text
    // does not compile or the object cannot be created.
    static std::unique_ptr<QObject> Create(QQmlEngine &engine, const QByteArray &object)
    {
        // May be local: an object it has created goes on living after the component is gone.
        QQmlComponent component(&engine);
        // QtQml brings in Component, which the rows with onCompleted need, and Test.Models the
        // types from initTestCase. For "CallModel {}" the text is two import lines followed by
        // that object.
        component.setData("import QtQml\nimport Test.Models\n" + object, QUrl());
        std::unique_ptr<QObject> made(component.create());
        // The callers see no more than a null pointer, so the reason, such as an unknown type or a
        // syntax error, is written to the test's output here.
        if (!made)
            qWarning() << component.errorString();
        return made;
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(TestModelContext)
#include "tst_modelcontext.moc"
