#pragma once

#include <QtQml/qqml.h>

#include "services/loadaudiofilehandler.h"
#include "services/recordaudiofilehandler.h"

// Solvek.AutoAttendant: the greeting dialogs' upload and recording, with their states.
namespace QmlApp {

struct LoadAudioFileHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::LoadAudioFileHandler)
    QML_NAMED_ELEMENT(LoadAudioFileHandler)
};

struct RecordAudioFileHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::RecordAudioFileHandler)
    QML_NAMED_ELEMENT(RecordAudioFileHandler)
};

namespace LoadingStateForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::LoadingState)
QML_NAMED_ELEMENT(LoadingState)
} // namespace LoadingStateForeign

namespace FileStateForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::FileState)
QML_NAMED_ELEMENT(FileState)
} // namespace FileStateForeign

} // namespace QmlApp
