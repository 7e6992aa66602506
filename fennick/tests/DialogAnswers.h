// Answering the modal boxes a GUI test opens so that every one of them closes, whatever its
// answer did: an answer that fails a check and returns early cancels its box instead of
// leaving the test waiting on it, and a run that takes too long cancels what is open.
#ifndef FENNICK_TESTS_DIALOGANSWERS_H
#define FENNICK_TESTS_DIALOGANSWERS_H

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "mfc/CDialog.h"

namespace fennicktest {

class DialogAnswers {
public:
    // answer is given each modal box once, when it comes up; a box still open when the answer
    // returns is cancelled. Past the limit every box that comes up is cancelled, as a failure.
    explicit DialogAnswers(std::function<void(QWidget *)> answer,
                           std::chrono::seconds limit = std::chrono::seconds(120))
        : m_answer(std::move(answer)), m_deadline(std::chrono::steady_clock::now() + limit)
    {
        arm();
    }
    ~DialogAnswers() { m_timers.clear(); }
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    int answered() const { return static_cast<int>(m_answered.size()); }

    // Ends a box as its Cancel would.
    static void cancel(QWidget *box)
    {
        if (auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(box)))
            dialog->EndDialog(IDCANCEL);
        else if (auto *plain = qobject_cast<QDialog *>(box))
            plain->done(QDialog::Rejected);
        else
            box->close();
    }

private:
    // A timer does not fire again while its own handler runs, so a box that an answer opens
    // is answered by a timer armed for it.
    void arm()
    {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(10);
        QObject::connect(timer.get(), &QTimer::timeout, [this] { tick(); });
        timer->start();
        m_timers.push_back(std::move(timer));
    }

    void tick()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        if (std::chrono::steady_clock::now() > m_deadline) {
            ADD_FAILURE() << "a modal box was still open at the time limit: "
                          << box->windowTitle().toStdString();
            cancel(box);
            return;
        }
        for (const QPointer<QWidget> &seen : m_answered)
            if (seen == box)
                return; // back in front after a box it opened
        m_answered.emplace_back(box);
        const size_t depth = m_timers.size();
        arm();
        QPointer<QWidget> answering(box);
        m_answer(box);
        m_timers.resize(depth);
        if (answering && answering->isVisible())
            cancel(answering);
    }

    std::function<void(QWidget *)> m_answer;
    std::chrono::steady_clock::time_point m_deadline;
    std::vector<std::unique_ptr<QTimer>> m_timers;
    std::vector<QPointer<QWidget>> m_answered;
};

// The box's object of the dialog class, or null.
template <class Dialog>
Dialog *dialogOf(QWidget *box)
{
    return dynamic_cast<Dialog *>(CWnd::FromHandlePermanent(box));
}

} // namespace fennicktest

#endif
