// Answering a modal dialog in a GUI test: the answer runs on the dialog once it is up, from
// the dialog's own event loop. A dialog that nobody answers fails the case and is rejected, so
// that its loop returns and the program goes on instead of hanging until it is killed.
#ifndef ZK_TEST_SUPPORT_MODALANSWER_H
#define ZK_TEST_SUPPORT_MODALANSWER_H

#include <functional>
#include <source_location>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace zktest {

// What a failure calls a modal widget: its class, title and object name.
inline std::string describeModal(QWidget *modal)
{
    std::string text = modal->metaObject()->className();
    if (!modal->windowTitle().isEmpty())
        text += " \"" + modal->windowTitle().toStdString() + "\"";
    if (!modal->objectName().isEmpty())
        text += " (" + modal->objectName().toStdString() + ")";
    return text;
}

// How many seconds of its own event loop a modal dialog may stay up unanswered. Counted in turns
// of that loop, so a busy or blocked loop stretches the limit and never shortens it.
inline int &modalLimitSeconds()
{
    static int seconds = 120;
    return seconds;
}

// A shorter limit for one test of the watch itself; the old one comes back at the end of scope.
class ModalLimit {
public:
    explicit ModalLimit(int seconds) : m_old(modalLimitSeconds()) { modalLimitSeconds() = seconds; }
    ~ModalLimit() { modalLimitSeconds() = m_old; }
    ModalLimit(const ModalLimit &) = delete;
    ModalLimit &operator=(const ModalLimit &) = delete;

private:
    int m_old;
};

// Watches the active modal widget for as long as it lives (a GUI test program keeps one beside
// its application). One that stays the active modal widget past the limit fails the running case
// and is rejected; one that stays even then is ended without its own cancel handling.
class ModalWatch {
public:
    static constexpr int tickMs = 100;

    ModalWatch()
    {
        m_timer.setInterval(tickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { tick(); });
        m_timer.start();
    }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != m_current) {
            m_current = modal;
            m_ticks = 0;
            m_tries = 0;
            return;
        }
        if (!modal || ++m_ticks * tickMs < modalLimitSeconds() * 1000)
            return;
        m_ticks = 0;
        if (m_tries++ == 0)
            ADD_FAILURE() << "the modal dialog " << describeModal(modal) << " was still open after "
                          << modalLimitSeconds() << " s: nobody answered it; it is rejected";
        // Queued, so that a cancel handler that opens a box of its own runs outside this tick.
        QMetaObject::invokeMethod(
            modal,
            [dialog = QPointer<QWidget>(modal), force = m_tries > 1]() {
                auto *asDialog = qobject_cast<QDialog *>(dialog.data());
                if (!dialog)
                    return;
                if (asDialog && !force)
                    asDialog->reject();
                else if (asDialog)
                    asDialog->done(QDialog::Rejected);
                else
                    dialog->close();
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    QPointer<QWidget> m_current;
    int m_ticks = 0;
    int m_tries = 0;
};

// Looks for the active modal widget every 20 ms for ten seconds at most, or for as many seconds
// as given (a dialog that comes only after a slow step). None coming in that time fails the case,
// naming the answer's place in the test.
inline void answerModal(std::function<void(QWidget *)> answer, int seconds = 10,
                        std::source_location where = std::source_location::current())
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, answer, seconds, where, triesLeft = seconds * 50]() mutable {
                         QWidget *modal = QApplication::activeModalWidget();
                         if (modal || --triesLeft == 0) {
                             timer->stop();
                             timer->deleteLater();
                         }
                         if (modal) {
                             answer(modal);
                         } else if (triesLeft == 0) {
                             ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                                 << "no modal dialog came up within " << seconds
                                 << " s for this answer";
                         }
                     });
    timer->start();
}

// Chooses a file or folder in a file dialog as a user does: the path typed into the dialog's name
// box, then Open. selectFile() alone leaves the name box untouched while it has the focus, and the
// platform gives the focus at its own time, so a test that selects would sometimes open nothing.
inline void chooseInFileDialog(QFileDialog *dialog, const QString &path,
                               std::source_location where = std::source_location::current())
{
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QPushButton *open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (!name || !open) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "the file dialog has no name box or Open button";
        dialog->reject();
        return;
    }
    name->setFocus();
    name->setText(path);
    open->click();
}

} // namespace zktest

#endif
