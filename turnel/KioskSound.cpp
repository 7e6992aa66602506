// KioskSound: playing wave files and the beep through Qt Multimedia.
#include "KioskSound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "fennick/AppConfig.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

int beeps = 0;

void logLine(const ZKString &text)
{
    if (zeviq::ZKLog *log = theAppConfig.getLog()) {
        log->info(text);
    } else {
        qInfo("%s", text.toUtf8().c_str());
    }
}

// One player per file, owned by the application object, so that a sound played again starts
// at once.
QSoundEffect *player(const QString &path)
{
    static QHash<QString, QPointer<QSoundEffect>> players;
    QPointer<QSoundEffect> &slot = players[path];
    if (!slot) {
        slot = new QSoundEffect(QCoreApplication::instance());
        slot->setSource(QUrl::fromLocalFile(path));
    }
    return slot;
}

} // namespace

void KioskSound::play(const ZKString &file)
{
    if (file.isEmpty()) {
        return;
    }
    if (!zeviq::ZKFileInfo::isFile(file)) {
        logLine("The sound " + file + " is not played: there is no such file");
        return;
    }
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        logLine("The sound " + file + " is not played: there is no sound device");
        return;
    }
    player(zeviq::toQString(file))->play();
}

void KioskSound::beep()
{
    ++beeps;
    const ZKString file = theAppConfig.getResourceFile("turnel/beep.wav");
    if (file.isEmpty()) {
        logLine("The beep is not played: its sound file is missing");
        return;
    }
    play(file);
}

int KioskSound::beepCount() { return beeps; }
