#pragma once

#include <QtQml/QQmlParserStatus>
#include <QtQml/qqml.h>

#include "models/conferences/conferencemodel.h"
#include "models/conferences/sortconferencemodel.h"
#include "models/selection/concatenatelistsproxymodel.h"
#include "models/selection/selecteditemsproxymodel.h"
#include "models/selection/selectionproxymodel.h"

// Solvek.Conferences: the conference rooms of the meetings page, their search and the
// selection lists of the audio-conference dialog.
namespace QmlApp {

class CallServices;

/// The rooms as the meetings page makes them ("ConferenceModel {}"): once complete it takes
/// the address book, the chat session and the call services from its engine.
class QmlConferenceModel : public Models::ConferenceModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ConferenceModel)

public:
    explicit QmlConferenceModel(QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override;

    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);
    /// What the model reads of the services.
    static Sources MakeSources(CallServices *services);

private:
    void bindBook();

    QPointer<CallServices> m_services;
    QPointer<QObject> m_boundManager;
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
