#include "models/folders/folderrequests.h"

#include <QtCore/QCoreApplication>

#include "kschat/api/objects.h"
#include "models/calllog/clientadapter.h"
#include "models/glue/facade.h"

namespace ks {

void SendFolderRequest(IClientFacade *client, std::unique_ptr<chat::api::Function> request)
{
    if (!client || !request)
        return;
    client->Send(std::move(request))
        .then(client, [](const std::shared_ptr<chat::api::Object> &answer) {
            if (!answer || answer->Type() != chat::api::Error::kType)
                return;
            const auto &error = static_cast<const chat::api::Error &>(*answer);
            Glue::Facade::showErrorNotice(QCoreApplication::translate("QObject", "Папки чатов"),
                QCoreApplication::translate("QObject", "Не удалось сохранить изменения папок: %1")
                    .arg(QString::fromStdString(error.message)));
        });
}

} // namespace ks
