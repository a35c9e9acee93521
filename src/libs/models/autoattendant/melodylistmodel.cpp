/*
 * Fetches the melodies from the web API, puts a placeholder row in front and tracks which melody
 * is current. A reply is converted, passed to the model through its own melodiesReceived signal,
 * and only then announced as changed data. Requests outlive the call that starts them, so their
 * callbacks hold a guarded pointer to the model. The current melody is kept as a copy, apart from
 * the rows.
 */
#include "models/autoattendant/melodylistmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include "models/autoattendant/autoattendantlanguage.h"
#include "models/glue/facade.h"
#include "webapi/apiclient/api.h"

namespace Models {

namespace {

QString melodyModelTr(const char *source)
{
    return QCoreApplication::translate("MelodyListModel", source);
}

// Marked as system so that melodiesData, which collects personal melodies, leaves it out.
MelodyData melodyModelPlaceholder()
{
    MelodyData placeholder;
    placeholder.id = MelodyData::kPlaceholderId;
    placeholder.name = melodyModelTr("Выберите голосовое сообщение");
    placeholder.isSystem = true;
    return placeholder;
}

} // namespace

MelodyData MelodyData::fromApi(const ChatApi::MelodyData &melody)
{
    MelodyData data;
    data.id = melody.id;
    data.name = melody.name;
    data.fileId = QString::number(melody.fileId, 10);
    data.isSystem = melody.system;
    data.abonentId = melody.abonentId;
    return data;
}

MelodyListModel::MelodyListModel(QObject *parent)
    : AbstractChatApiModel(parent)
{
    qRegisterMetaType<Models::MelodiesData>("MelodiesData");
    setCanFetchMore(false);
    if (Glue::Facade *facade = Glue::Facade::instance()) {
        connect(facade, &Glue::Facade::initialized, this, &MelodyListModel::initialize);
        connect(facade, &Glue::Facade::unregistered, this, &MelodyListModel::reset);
    }
    // Direct delivery replaces the rows before the emit returns, so melodiesDataChanged, emitted
    // next in initialize, finds the new list in place.
    connect(this, &MelodyListModel::melodiesReceived, this, &MelodyListModel::onMelodiesReceived,
        Qt::DirectConnection);
    AutoAttendantLanguage::follow(this, [this](const QString &) { onLanguageChanged(); });
}

int MelodyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MelodyListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MelodyData &melody = m_rows.at(index.row());
    switch (role) {
    case IdentifierRole:
        return melody.id;
    case NameRole:
        return melody.name;
    case SectionRole:
        return melody.isSystem ? melodyModelTr("Системные") : melodyModelTr("Личные");
    default:
        return {};
    }
}

QHash<int, QByteArray> MelodyListModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" }, { SectionRole, "section" } };
}

QString MelodyListModel::currentItemText() const
{
    // Id -1 means nothing is current and gives empty text. The placeholder has a different id, so
    // when it is current its prompt is shown.
    return m_current.id == -1 ? QString() : m_current.name;
}

QVariant MelodyListModel::melodiesData() const
{
    MelodiesData personal;
    for (const MelodyData &melody : m_rows) {
        if (melody.id != -1 && !melody.isSystem)
            personal.append(melody);
    }
    return QVariant::fromValue(personal);
}

// Empties the model before asking, so old rows do not remain if there is no API or the request
// fails.
void MelodyListModel::initialize()
{
    reset();
    ChatApi::Api *web = api();
    if (!web)
        return;
    setBusy(true);
    // The model may be destroyed before the reply arrives; the QPointer then reads null and the
    // callbacks do nothing.
    QPointer<MelodyListModel> self(this);
    web->getMelodies()
        .then([self](const ChatApi::Payload<ChatApi::Melodies> &reply) {
            if (!self)
                return;
            QList<MelodyData> melodies;
            for (const ChatApi::MelodyData &melody : reply.data.melodies())
                melodies.append(MelodyData::fromApi(melody));
            emit self->melodiesReceived(melodies);
            emit self->melodiesDataChanged();
        })
        .finally([self] {
            if (self)
                self->setBusy(false);
        });
}

void MelodyListModel::onMelodiesReceived(const QList<Models::MelodyData> &melodies)
{
    beginResetModel();
    m_rows = melodies;
    // Added even to an empty reply: 3 melodies give 4 rows, none gives 1. The placeholder is
    // source row 0.
    m_rows.prepend(melodyModelPlaceholder());
    endResetModel();
}

// Sends no model signals itself, so a direct call would leave views with stale rows. The current
// melody is untouched.
void MelodyListModel::clear()
{
    m_rows.clear();
}

int MelodyListModel::rowOf(int id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == id)
            return i;
    }
    return -1;
}

void MelodyListModel::removeMelody(int melodyId)
{
    const int row = rowOf(melodyId);
    ChatApi::Api *web = api();
    if (row < 0 || !web)
        return;
    // Copied now because the failure notice may need it after the row or the whole model has gone;
    // that callback uses no model state.
    const QString name = m_rows.at(row).name;
    setBusy(true);
    QPointer<MelodyListModel> self(this);
    web->deleteMelody(melodyId)
        .then([self, melodyId](const ChatApi::Payload<ChatApi::Empty> &) {
            if (!self)
                return;
            // The row is looked up again because the list can change while the request runs: a
            // melody at row 4 when asked may be at row 3 by the reply, and the old number would
            // delete its neighbour.
            const int at = self->rowOf(melodyId);
            if (at >= 0) {
                self->beginRemoveRows({}, at, at);
                self->m_rows.removeAt(at);
                self->endRemoveRows();
            }
            emit self->melodyRemoved(melodyId);
        })
        .fail([name](const QByteArray &) {
            Glue::Facade::showErrorNotice(melodyModelTr("Удаление мелодии"),
                melodyModelTr("Невозможно удалить мелодию ") + name);
        })
        .finally([self] {
            if (self)
                self->setBusy(false);
        });
}

// The melody must already be loaded. With an id absent from the rows, say 7, the current item
// becomes the empty record and currentItemId reads -1, so the choice has to be set again after
// loading.
void MelodyListModel::setCurrentItem(int melodyId)
{
    if (melodyId == m_current.id)
        return;
    const int row = rowOf(melodyId);
    m_current = row >= 0 ? m_rows.at(row) : MelodyData();
    emit currentItemIdChanged();
    emit currentItemTextChanged();
}

QString MelodyListModel::getCurrentItemFileId() const
{
    return m_current.id == -1 ? QString() : m_current.fileId;
}

void MelodyListModel::onLanguageChanged()
{
    if (m_rows.isEmpty())
        return;
    const int row = rowOf(MelodyData::kPlaceholderId);
    if (row >= 0) {
        // The prompt is stored as text in the row, so it has to be rewritten, as does the copy in
        // m_current. Section names are translated on each read and only need the dataChanged
        // below.
        m_rows[row].name = melodyModelTr("Выберите голосовое сообщение");
        emit dataChanged(index(row), index(row), { NameRole });
        if (m_current.id == MelodyData::kPlaceholderId) {
            m_current = m_rows.at(row);
            emit currentItemTextChanged();
        }
    }
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), { SectionRole });
}

} // namespace Models
