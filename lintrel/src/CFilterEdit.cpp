// The filtering edit: typed characters pass the filter before the line edit sees them.
#include "lintrel/CFilterEdit.h"

#include <QLineEdit>

namespace {

constexpr char16_t Backspace = 8;

} // namespace

QWidget *CFilterEdit::CreateWidget(QWidget *parent) { return new QLineEdit(parent); }

bool CFilterEdit::accepts(char16_t ch) const
{
    if (ch == Backspace) {
        return true;
    }
    char16_t test = ch;
    if (m_case == UpperCase && ch >= u'a' && ch <= u'z') {
        test = ch - u'a' + u'A';
    } else if (m_case == LowerCase && ch >= u'A' && ch <= u'Z') {
        test = ch - u'A' + u'a';
    }
    const bool listed = m_characters.find(test) >= 0;
    switch (m_filter) {
    case NoFilter: return true;
    case RefuseListed: return !listed;
    case AcceptListed: return listed;
    default: return false;
    }
}

void CFilterEdit::OnChar(UINT ch, UINT, UINT)
{
    // A refused character is dropped without a sound: the edit never sees it.
    if (accepts(static_cast<char16_t>(ch))) {
        Default();
    }
}
