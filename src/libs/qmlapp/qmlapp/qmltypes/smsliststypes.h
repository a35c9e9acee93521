#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtQml/qqml.h>

#include "models/smslists/smslistmodel.h"
#include "models/smslists/smsmessagemodel.h"
#include "models/smslists/smsphonemodel.h"
#include "models/smslists/smsresultmodel.h"

// Solvek.SmsLists: the mailing lists, their messages, recipients and delivery results, and
// the model base that the mailing-list pages name in property types.
namespace QmlApp {

struct AbstractItemModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_NAMED_ELEMENT(AbstractItemModel)
    QML_UNCREATABLE("Attempted to create AbstractItemModel")
};

// The bases the models are known by, so that tools see their members.
struct SmsListsAbstractListModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};

struct SmsListsAbstractDataModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractDataModel)
    QML_ANONYMOUS
};

struct SmsListsAbstractChatApiModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractChatApiModel)
    QML_ANONYMOUS
};

// The mailing lists, their rows' day captions grouped as the other lists group theirs.
struct SmsListsModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SmsListModel)
    QML_NAMED_ELEMENT(SmsListsModel)
};

struct SmsMessageModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SmsMessageModel)
    QML_NAMED_ELEMENT(SmsMessageModel)
};

struct SmsPhoneModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SmsPhoneModel)
    QML_NAMED_ELEMENT(SmsPhoneModel)
};

struct SmsResultModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SmsResultModel)
    QML_NAMED_ELEMENT(SmsResultModel)
};

} // namespace QmlApp
