// Answering a modal dialog in a GUI test: the answer runs on the dialog once it is up, from
// the dialog's own event loop.
#ifndef ZK_TEST_SUPPORT_MODALANSWER_H
#define ZK_TEST_SUPPORT_MODALANSWER_H

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace zktest {

// Looks for the active modal widget every 20 ms for ten seconds at most, or for as many seconds
// as given (a dialog that comes only after a slow step).
inline void answerModal(std::function<void(QWidget *)> answer, int seconds = 10)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, triesLeft = seconds * 50]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal || --triesLeft == 0) {
            timer->stop();
            timer->deleteLater();
        }
        if (modal) {
            answer(modal);
        }
    });
    timer->start();
}

} // namespace zktest

#endif
