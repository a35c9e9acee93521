#pragma once

#include <QtQml/qqml.h>

#include "models/utils/completermodel.h"
#include "models/utils/modeladapter.h"
#include "models/utils/modelmapper.h"
#include "models/utils/modelvalue.h"

// Kavro.Utils: the generic readers of any list model (a value, a row, a column) and the
// login field's completer.
namespace QmlApp {

/// A new adapter for each engine, owned by it: it holds no state.
struct ModelAdapterSingleton
{
    Q_GADGET
    QML_FOREIGN(Models::ModelAdapter)
    QML_NAMED_ELEMENT(ModelAdapter)
    QML_SINGLETON
};

struct ModelValueType
{
    Q_GADGET
    QML_FOREIGN(Models::ModelValue)
    QML_NAMED_ELEMENT(ModelValue)
};

struct ModelMapperType
{
    Q_GADGET
    QML_FOREIGN(Models::ModelMapper)
    QML_NAMED_ELEMENT(ModelMapper)
};

/// The login field's completer, one per page.
struct CompleterModelType
{
    Q_GADGET
    QML_FOREIGN(Models::CompleterModel)
    QML_NAMED_ELEMENT(CompleterModel)
};

} // namespace QmlApp
