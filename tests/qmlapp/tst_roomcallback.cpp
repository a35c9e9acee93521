#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "models/conferences/conferencemodel.h"
#include "models/glue/callglue.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/services/callservices.h"

using QmlApp::CallServices;

/// A conference room's call-back, as the meetings page asks for it: the room's number reaches
/// the call glue, whose request opens the order dialog.
class TestRoomCallback : public QObject
{
    Q_OBJECT

private slots:
    void theRoomsNumberReachesTheCallGlue();
};

void TestRoomCallback::theRoomsNumberReachesTheCallGlue()
{
    Glue::CallGlue glue;
    QSignalSpy asked(&glue, &Glue::CallGlue::makeCallback);
    const auto room = QSharedPointer<ks::addressbook::Contact>::create();
    QVERIFY(room->AddPhoneNumber(ks::addressbook::CreateContactNumber(QStringLiteral("7700"), 1)));

    CallServices::Parts parts;
    parts.callGlue = &glue;
    CallServices services(parts);
    QmlApp::ClientContext::Parts contextParts;
    contextParts.calls = &services;
    auto context = std::make_unique<QmlApp::ClientContext>(std::move(contextParts));
    const auto sources = Models::ConferenceModel::SourcesOf(context.get());
    QVERIFY(sources.callBack);
    sources.callBack(room);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.constFirst().constFirst().toString(), QStringLiteral("7700"));

    // Without the client's context nothing is asked, and nothing breaks.
    context.reset();
    sources.callBack(room);
    const auto bare = Models::ConferenceModel::SourcesOf(nullptr);
    bare.callBack(room);
    QCOMPARE(asked.size(), 1);
}

QTEST_MAIN(TestRoomCallback)
#include "tst_roomcallback.moc"
