// Report fields made from record classes' list entries and by the report documents.
#include "dabrik/ReportField.h"

#include "dabrik/Dabrik.h"
#include "dabrik/UDFObject.h"

// The fourth argument is accepted but ignored.
ReportField::ReportField(int kind, const zeviq::ZKString &fieldName, const zeviq::ZKString &title,
                         const zeviq::ZKString &, bool selected)
    : m_kind(kind), m_fieldName(fieldName), m_title(title)
{
    // The array counts from 0 and flag() from 1, so kind 4 with selected set gives flag(1) == 1
    // and flag(4) == 1.
    m_flags[0] = (kind == 1 || kind == 4) ? 1 : 0;
    m_flags[3] = selected ? 1 : 0;
}

ReportField::ReportField(const reportfielddef &def) { *this = def; }

ReportField::ReportField(const oldreportfielddef &def) { *this = def; }

ReportField::ReportField(const UDFObject &def) { *this = def; }

ReportField &ReportField::operator=(const UDFObject &def)
{
    m_kind = 0;
    m_htmlClass.clear();
    m_htmlStyle.clear();
    m_fieldName = def.fieldname();
    m_title = def.fielddesc();
    m_dataType = 0;
    // A UDFObject supplies only name and title, so the flags get fixed values: 1 to 3 on, 4 off.
    m_flags[0] = m_flags[1] = m_flags[2] = 1;
    m_flags[3] = 0;
    m_extra = 0;
    return *this;
}

ReportField &ReportField::operator=(const reportfielddef &def)
{
    m_kind = 0;
    m_htmlClass.clear();
    m_htmlStyle.clear();
    m_fieldName = zeviq::ZKString(def.fieldName ? def.fieldName : "");
    // The title is looked up by key, so theDabrik must be constructed before a definition is
    // converted.
    m_title = theDabrik.loadString("ReportField", zeviq::ZKString(def.titleKey ? def.titleKey : ""),
                                   zeviq::ZKString());
    m_dataType = def.dataType;
    m_flags[0] = def.flag1;
    m_flags[1] = def.flag2;
    m_flags[2] = def.flag3;
    m_flags[3] = def.flag4;
    m_extra = def.extra;
    return *this;
}

ReportField &ReportField::operator=(const oldreportfielddef &def)
{
    m_kind = 0;
    m_htmlClass.clear();
    m_htmlStyle.clear();
    m_fieldName = zeviq::ZKString(def.fieldName ? def.fieldName : "");
    m_title = zeviq::ZKString::fromResource(def.titleId);
    m_dataType = def.dataType;
    m_flags[0] = def.flag1;
    m_flags[1] = def.flag2;
    m_flags[2] = def.flag3;
    m_flags[3] = def.flag4;
    // The old definition has no such value; resetting it stops one from an earlier assignment
    // surviving.
    m_extra = 0;
    return *this;
}

int ReportField::flag(int number) const
{
    // Numbers outside 1 to 4 read as 0.
    return number >= 1 && number <= 4 ? m_flags[number - 1] : 0;
}

void ReportField::flag(int number, int value)
{
    // Numbers out of range are ignored, and flag(2, 5) stores 1.
    if (number >= 1 && number <= 4)
        m_flags[number - 1] = value ? 1 : 0;
}
