// The options page "Sounds", and the waiting play of its play buttons.
#include "options/OptionsWizardSound.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"
#include "zeviq/ZKFileInfo.h"

using zeviq::ZKString;

namespace {

// A play that never ends by itself is given up after this long.
constexpr int LongestPlayMs = 120000;

// Shows a check, a file path, a browse button and a play button for each event, and carries their
// settings to and from the stored options. The table from rows() drives everything: the layout,
// loading, exchange, clicks and saving all walk it, and a row's position is also its index in
// m_play and m_files. A play button goes through player(), which by default waits in playAndWait()
// until the sound ends.
void build(PageLayout &page)
{
    for (const OptionsWizardSound::Row &row : OptionsWizardSound::rows()) {
        page.row({page.check(row.check, row.text)});
        page.row({page.edit(row.edit), page.button(row.browse, "..."), page.button(row.play, ">")});
    }
    page.stretch();
}

void logLine(const ZKString &text)
{
    if (zeviq::ZKLog *log = theAppConfig.getLog()) {
        log->info(text);
    } else {
        // Without a log the line goes to Qt's message output. The text is passed as an argument,
        // not as the format, so a percent sign in a file path is printed as it stands.
        qInfo("%s", text.toUtf8().c_str());
    }
}

} // namespace

const std::array<OptionsWizardSound::Row, OptionsWizardSound::RowCount> &OptionsWizardSound::rows()
{
    static const std::array<Row, RowCount> table = {{
        {1513, "Play a sound when someone enters", "PlaySoundsEntry", 1528, "SoundEntry", 1504,
         1500},
        {1515, "Play a sound when someone exits", "PlaySoundsExit", 1530, "SoundExit", 1506, 1502},
        {1514, "Play a sound when someone is denied entry", "PlaySoundsError", 1529, "SoundError",
         1505, 1501},
        {1516, "Play a sound when someone with a warning flag enters or exits", "PlaySoundsWarning",
         1531, "SoundWarning", 1507, 1503},
        {1517, "Play a sound when someone with an error flag enters (only when status ignored)",
         "PlaySoundsErrorEntry", 1532, "SoundErrorEntry", 1508, 1509},
        {1518, "Play a sound when someone enters an invalid code", "PlaySoundsInvalidCode", 1533,
         "SoundInvalidCode", 1510, 1511},
    }};
    return table;
}

// Returns a reference to the one shared player, so assigning to it replaces the player for all
// pages from then on.
OptionsWizardSound::Player &OptionsWizardSound::player()
{
    static Player play = playAndWait;
    return play;
}

void OptionsWizardSound::playAndWait(const ZKString &path)
{
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        logLine(ZKString("The sound ") + path +
                ZKString(" is not played: there is no sound device"));
        return;
    }
    QSoundEffect effect;
    // QSoundEffect plays asynchronously, so a local event loop holds the caller here while events
    // are still handled. The loop is also the context of both connections: it is declared after
    // the effect and destroyed first, which ends them before the effect goes.
    QEventLoop loop;
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying()) {
            loop.quit();
        }
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error) {
            logLine(ZKString("The sound ") + path + ZKString(" cannot be played"));
            loop.quit();
        }
    });
    // The timer is bound to the loop, so it does nothing once a shorter play has returned.
    QTimer::singleShot(LongestPlayMs, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(zeviq::toQString(path)));
    effect.play();
    loop.exec();
}

OptionsWizardSound::OptionsWizardSound(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Sounds", build)
{
    setClicksMarkModified(false);
}

void OptionsWizardSound::LoadData()
{
    for (int i = 0; i < RowCount; ++i) {
        m_play[i] = option(rows()[i].playKey, 0);
        m_files[i] = option(rows()[i].fileKey, ZKString());
    }
}

void OptionsWizardSound::exchange(CDataExchange *dx)
{
    for (int i = 0; i < RowCount; ++i) {
        const Row &row = rows()[i];
        DDX_Check(dx, row.check, m_play[i]);
        DDX_Text(dx, row.edit, m_files[i]);
        enable(row.browse, m_play[i] != 0);
        // Playing also needs an existing file: a ticked row whose path names no file can be
        // browsed but not played.
        enable(row.play, m_play[i] != 0 && zeviq::ZKFileInfo::isFile(m_files[i]));
    }
}

void OptionsWizardSound::onClicked(int id)
{
    OptionsPage::onClicked(id);
    for (int i = 0; i < RowCount; ++i) {
        const Row &row = rows()[i];
        if (id == row.play) {
            player()(m_files[i]);
        } else if (id == row.browse) {
            // The dialog works on a copy, so cancelling leaves the row's path alone.
            CString path = m_files[i];
            if (AfxGetOpenFileName(this, CString(), CString("Wave Files (*.wav)"), path)) {
                m_files[i] = path;
                // Pushes the new path out to the controls and updates the play button; reading the
                // controls here instead would bring the old path back.
                UpdateData(FALSE);
                SetModified(true);
            }
        }
    }
}

// Paths are stored for unticked rows too, so switching a sound off does not lose its file.
void OptionsWizardSound::SaveData()
{
    for (int i = 0; i < RowCount; ++i) {
        setOption(rows()[i].playKey, m_play[i]);
        setOption(rows()[i].fileKey, m_files[i]);
    }
}
