// Working a dialog's controls by id as a user would, in the boxes that DialogAnswers answers:
// pressing buttons, typing and filling in edits, reading what they show, clicking list rows.
#ifndef FENNICK_TESTS_DIALOGCONTROLS_H
#define FENNICK_TESTS_DIALOGCONTROLS_H

#include <gtest/gtest.h>

#include <string>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTableView>
#include <QTest>

#include "lintrel/CColorListCtrl.h"
#include "mfc/CWnd.h"

namespace fennicktest {

inline QAbstractButton *button(CWnd *box, int id)
{
    return qobject_cast<QAbstractButton *>(box->GetDlgItem(id)->m_hWnd);
}

inline QLineEdit *edit(CWnd *box, int id)
{
    return qobject_cast<QLineEdit *>(box->GetDlgItem(id)->m_hWnd);
}

inline bool enabled(CWnd *box, int id) { return box->GetDlgItem(id)->m_hWnd->isEnabled(); }

inline bool checked(CWnd *box, int id) { return button(box, id)->isChecked(); }

// What the control shows, as the program reads it.
inline std::string shown(CWnd *box, int id)
{
    return box->GetDlgItem(id)->GetWindowText().toUtf8();
}

// Clicks a button of the box; a disabled one is a failure and is not clicked.
inline void press(CWnd *box, int id)
{
    QAbstractButton *b = button(box, id);
    ASSERT_TRUE(b) << id;
    ASSERT_TRUE(b->isEnabled()) << "button " << id << " is disabled";
    b->click();
}

// Replaces the edit's text by key presses, Delete first, so that the edit's own key handling
// sees each one.
inline void typeKeys(CWnd *box, int id, const std::string &text)
{
    QLineEdit *e = edit(box, id);
    ASSERT_TRUE(e) << id;
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QString::fromStdString(text));
}

// Replaces the edit's text one character after the other, as a card reader acting as a keyboard
// delivers them; control characters arrive too, which key presses would drop.
inline void typeChars(CWnd *box, int id, const std::string &text)
{
    QLineEdit *e = edit(box, id);
    ASSERT_TRUE(e) << id;
    e->clear();
    for (char c : text)
        e->insert(QString(QChar(c)));
}

// Replaces the edit's text in one user edit, as a paste would (a line or a plain-text edit).
inline void fill(CWnd *box, int id, const std::string &text)
{
    QWidget *w = box->GetDlgItem(id)->m_hWnd;
    const QString value = QString::fromStdString(text);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(value);
        emit line->textEdited(line->text());
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        plain->setPlainText(value);
    } else {
        ADD_FAILURE() << id << " is no edit";
    }
}

// Clicks a row of the list as the user does, so that the view's selection follows.
inline void clickRow(CColorListCtrl &list, int row)
{
    QTableView *view = list.view();
    view->scrollTo(view->model()->index(row, 0));
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace fennicktest

#endif
