#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtQml/qqml.h>

// Kavro.Utils: the model base that pages name in property types. The hub's login utilities
// of this module are registered at run time (QmlApp::registerTypes).
namespace QmlApp {

struct AbstractListModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_NAMED_ELEMENT(AbstractListModel)
    QML_UNCREATABLE("Attempted to create AbstractItemModel")
};

} // namespace QmlApp
