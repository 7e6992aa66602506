// The option pages' layout helper.
#include "options/OptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "MainApp.h"
#include "mfc/CWinApp.h"
#include "options/OptionsWizardProgram.h"

namespace {

// Builds option pages from rows of Qt controls. A page's build function gets a PageLayout that
// lives for that one call; the controls it makes are children of the page and outlast it. Each
// maker passes its control through bound(), which ties it to the id the page later exchanges and
// enables it by; a negative id, the default of label(), ties nothing. row() fills m_rows, which is
// the outer column or, between group() and close(), an indented one, so the order of calls is the
// order on the page.
template <typename W>
W *bound(W *widget, int id)
{
    if (id >= 0) {
        mfc::bindControl(widget, id);
    }
    return widget;
}

} // namespace

PageLayout::PageLayout(QWidget *page)
    : m_page(page), m_outer(new QVBoxLayout(page)), m_rows(m_outer)
{
}

QLabel *PageLayout::label(const char *text, int id)
{
    auto *label = new QLabel(QString::fromUtf8(text), m_page);
    label->setWordWrap(true);
    return bound(label, id);
}

QCheckBox *PageLayout::check(int id, const char *text)
{
    return bound(new QCheckBox(QString::fromUtf8(text), m_page), id);
}

QRadioButton *PageLayout::radio(int id, const char *text)
{
    return bound(new QRadioButton(QString::fromUtf8(text), m_page), id);
}

QLineEdit *PageLayout::edit(int id, int maxLength)
{
    auto *edit = new QLineEdit(m_page);
    // 0 keeps the line edit's own default limit.
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    return bound(edit, id);
}

QPlainTextEdit *PageLayout::multiLineEdit(int id) { return bound(new QPlainTextEdit(m_page), id); }

QComboBox *PageLayout::dropDown(int id) { return bound(new QComboBox(m_page), id); }

QPushButton *PageLayout::button(int id, const char *text)
{
    auto *button = new QPushButton(QString::fromUtf8(text), m_page);
    // Push buttons in a dialog are auto-default in Qt, so without this Enter could press one of
    // them.
    button->setAutoDefault(false);
    return bound(button, id);
}

QLabel *PageLayout::group(int id, const char *text)
{
    auto *caption = label(text, id);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_outer->addWidget(caption);
    // Later rows go into this indented column. The caption and the column are both added to
    // m_outer, so a second group() ends the first one instead of nesting in it.
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(16, 0, 0, 0);
    m_outer->addLayout(m_rows);
    return caption;
}

void PageLayout::close() { m_rows = m_outer; }

void PageLayout::row(std::initializer_list<QWidget *> controls)
{
    if (controls.size() == 1) {
        m_rows->addWidget(*controls.begin());
        return;
    }
    auto *line = new QHBoxLayout;
    for (QWidget *control : controls) {
        line->addWidget(control);
    }
    m_rows->addLayout(line);
}

void PageLayout::stretch() { m_outer->addStretch(); }

OptionsPage::OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                         void (*build)(PageLayout &))
    : OptionsPageBase(
          sheet, templateId, caption,
          [build](QWidget *page) {
              PageLayout layout(page);
              build(layout);
          },
          MainApp::OptionsSection)
{
}

bool OptionsPage::isInteractive() const
{
    // Without a parent sheet, or without a Program page of the expected type in it, the pointer is
    // null and the answer is false.
    auto *program = GetParent() ? dynamic_cast<OptionsWizardProgram *>(
                                      GetParent()->GetPageID(OptionsWizardProgram::IDD))
                                : nullptr;
    return program && program->isInteractive();
}

void repaintMainWindow()
{
    if (CWnd *main = AfxGetMainWnd()) {
        main->Invalidate();
    }
}
