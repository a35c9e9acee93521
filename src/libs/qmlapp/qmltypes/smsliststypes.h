#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtQml/qqml.h>

// Solvek.SmsLists: the model base that the mailing-list pages name in property types.
namespace QmlApp {

struct AbstractItemModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_NAMED_ELEMENT(AbstractItemModel)
    QML_UNCREATABLE("Attempted to create AbstractItemModel")
};

} // namespace QmlApp
