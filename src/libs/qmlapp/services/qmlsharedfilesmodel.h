#pragma once

#include "models/conversations/sharedfilesmodel.h"
#include "ui/previewmodels.h"

namespace QmlApp {

/// A chat's shared files for its dialog ("SharedFilesModel {}"); the "preview" image
/// provider finds its pictures through IPreviewMessageModel.
class QmlSharedFilesModel : public Models::SharedFilesModel, public ks::gui::IPreviewMessageModel
{
    Q_OBJECT

public:
    explicit QmlSharedFilesModel(QObject *parent = nullptr);

    ks::chat::IMessagePtr FindMessage(const QString &sid, const QString &localId) const override
    {
        return FindMessageByIds(sid, localId);
    }

protected:
    /// Also hands the list to its engine's "preview" image provider.
    void attachContext(Models::ModelContext *context) override;
};

} // namespace QmlApp
