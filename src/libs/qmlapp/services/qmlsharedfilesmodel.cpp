/*
 * Registers the shared files list with its engine's preview provider, then lets the base model
 * attach.
 */
#include "services/qmlsharedfilesmodel.h"

#include <QtQml/QQmlEngine>

#include "ui/messagepreviewprovider.h"

namespace QmlApp {

QmlSharedFilesModel::QmlSharedFilesModel(QObject *parent)
    : Models::SharedFilesModel(parent)
{
}

void QmlSharedFilesModel::attachContext(Models::ModelContext *context)
{
    // Outside a QML engine, or without a matching provider, registration is skipped and the base
    // still attaches.
    if (QQmlEngine *engine = qmlEngine(this)) {
        if (auto *provider = dynamic_cast<ks::gui::MessagePreviewProvider *>(
                engine->imageProvider(QStringLiteral("preview"))))
            provider->RegisterModel(this);
    }
    Models::SharedFilesModel::attachContext(context);
}

} // namespace QmlApp
