// CFilterEdit, a line edit that accepts or refuses typed characters by a list of characters.
#ifndef LINTREL_CFILTEREDIT_H
#define LINTREL_CFILTEREDIT_H

#include "mfc/CWnd.h"

class CFilterEdit : public CWnd {
public:
    // 0 takes everything, 1 refuses the listed characters, 2 takes only the listed ones; any
    // other mode refuses all but backspace.
    enum FilterMode : int { NoFilter = 0, RefuseListed = 1, AcceptListed = 2 };
    // The typed character is compared in upper or lower case (ASCII letters only); what goes
    // into the edit is the character as typed.
    enum CaseMode : int { NoCase = 0, UpperCase = 1, LowerCase = 2 };

    CFilterEdit() = default;
    CFilterEdit(const zeviq::ZKString &characters, FilterMode filter, CaseMode caseMode)
        : m_characters(characters), m_filter(filter), m_case(caseMode)
    {
    }

    void SetFilter(const zeviq::ZKString &characters, FilterMode filter, CaseMode caseMode)
    {
        m_characters = characters;
        m_filter = filter;
        m_case = caseMode;
    }
    void SetFilterChars(const zeviq::ZKString &characters) { m_characters = characters; }
    const zeviq::ZKString &GetFilterChars() const { return m_characters; }
    void SetFilterMode(FilterMode filter) { m_filter = filter; }
    FilterMode GetFilterMode() const { return m_filter; }
    void SetCaseMode(CaseMode caseMode) { m_case = caseMode; }
    CaseMode GetCaseMode() const { return m_case; }

    // Whether a typed character passes the filter.
    bool accepts(char16_t ch) const;

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;

private:
    zeviq::ZKString m_characters;
    FilterMode m_filter = RefuseListed;
    CaseMode m_case = NoCase;
};

#endif
