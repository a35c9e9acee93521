#pragma once

#include <QtQml/qqml.h>

#include "models/conferences/anynumbermodel.h"
#include "models/conferences/anynumbersuggestions.h"
#include "models/conferences/conferencemodel.h"
#include "models/conferences/contactsinroommodel.h"
#include "models/conferences/recentcallsmodel.h"
#include "models/conferences/sortconferencemodel.h"
#include "models/contactnumbers/abstractcontactnumbermodel.h"
#include "models/contactnumbers/filternumbermodel.h"
#include "models/selection/concatenatelistsproxymodel.h"
#include "models/selection/selecteditemsproxymodel.h"
#include "models/selection/selectionproxymodel.h"
#include "qmlapp/clientcontext.h"

// Solvek.Conferences: the conference rooms of the meetings page, their search and the
// selection lists of the audio-conference dialog.
namespace QmlApp {

class CallServices;

/// The rooms as the meetings page makes them ("ConferenceModel {}"): once complete it takes
/// the address book, the chat session and the call services from its engine.
class QmlConferenceModel : public Models::ConferenceModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ConferenceModel)

public:
    explicit QmlConferenceModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);
    /// What the model reads of the services.
    static Sources MakeSources(CallServices *services);

private:
    void bindBook();

    QPointer<CallServices> m_services;
    QPointer<QObject> m_boundManager;
};

/// The employees' numbers of the audio-conference dialog; a changed presence is written back
/// to the chat library's database once the engine's services are known.
class QmlUserContactNumberModel : public Models::UserContactNumberModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(UserContactNumberModel)

public:
    explicit QmlUserContactNumberModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
};

/// The contacts now in a room ("ContactsInRoomModel {}"), resolved through the engine's
/// address book.
class QmlContactsInRoomModel : public Models::ContactsInRoomModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ContactsInRoomModel)

public:
    explicit QmlContactsInRoomModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
};

/// The calls with one contact ("RecentCallsModel {}"), from the engine's chat session and
/// call history.
class QmlRecentCallsModel : public Models::RecentCallsModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(RecentCallsModel)
    // CallType and CallStatus both name an Unknown: QML reads each through its own enum.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    explicit QmlRecentCallsModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    static Sources MakeSources(CallServices *services);
};

struct AnyNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AnyNumberModel)
    QML_NAMED_ELEMENT(AnyNumberModel)
};

struct AnyNumberSuggestionsType
{
    Q_GADGET
    QML_FOREIGN(Models::AnyNumberSuggestions)
    QML_NAMED_ELEMENT(AnyNumberSuggestions)
};

struct PersonalContactNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::PersonalContactNumberModel)
    QML_NAMED_ELEMENT(PersonalContactNumberModel)
};

struct FilterNumberModelType
{
    Q_GADGET
    QML_FOREIGN(Models::FilterNumberModel)
    QML_NAMED_ELEMENT(FilterNumberModel)
};

struct SortConferenceModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SortConferenceModel)
    QML_NAMED_ELEMENT(SortConferenceModel)
};

struct SelectionProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SelectionProxyModel)
    QML_NAMED_ELEMENT(SelectionProxyModel)
};

struct SelectedItemsProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SelectedItemsProxyModel)
    QML_NAMED_ELEMENT(SelectedItemsProxyModel)
};

struct ConcatenateListsProxyModelType
{
    Q_GADGET
    QML_FOREIGN(Models::ConcatenateListsProxyModel)
    QML_NAMED_ELEMENT(ConcatenateListsProxyModel)
};

} // namespace QmlApp
