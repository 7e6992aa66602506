// One column that the report wizard offers and the report documents print, and the static
// list entries the record classes build them from.
#ifndef DABRIK_REPORTFIELD_H
#define DABRIK_REPORTFIELD_H

#include <cstdint>

#include "zeviq/ZKString.h"

class UDFObject;

// An entry of a record class's report-field list; a list ends with a null field name. The
// title is a key of the string-table section "ReportField".
struct reportfielddef {
    const char *fieldName;
    const char *titleKey;
    int32_t dataType;
    uint8_t flag1, flag2, flag3, flag4;
    int32_t extra;
};

// The older form, whose title is a string resource.
struct oldreportfielddef {
    const char *fieldName;
    uint32_t titleId;
    int32_t dataType;
    uint8_t flag1, flag2, flag3, flag4;
};

class ReportField {
public:
    ReportField() = default;
    // A field of a report document's own kind; flag 1 is set for kinds 1 and 4, flag 4 is
    // the selection flag. The fourth text is not used.
    ReportField(int kind, const zeviq::ZKString &fieldName, const zeviq::ZKString &title,
                const zeviq::ZKString &unused, bool selected);
    explicit ReportField(const reportfielddef &def);
    explicit ReportField(const oldreportfielddef &def);
    // A user-defined field: its name, its description as the title, flags 1, 1, 1, 0.
    explicit ReportField(const UDFObject &def);
    ReportField(const ReportField &) = default;
    ReportField &operator=(const ReportField &) = default;
    // From a list entry; the table name is left as it was.
    ReportField &operator=(const reportfielddef &def);
    ReportField &operator=(const oldreportfielddef &def);
    ReportField &operator=(const UDFObject &def);
    ~ReportField() = default;

    int type() const { return m_kind; }
    void type(int kind) { m_kind = kind; }
    const zeviq::ZKString &htmlClass() const { return m_htmlClass; }
    void htmlClass(const zeviq::ZKString &text) { m_htmlClass = text; }
    const zeviq::ZKString &htmlStyle() const { return m_htmlStyle; }
    void htmlStyle(const zeviq::ZKString &text) { m_htmlStyle = text; }
    const zeviq::ZKString &tableName() const { return m_tableName; }
    void tableName(const zeviq::ZKString &text) { m_tableName = text; }
    const zeviq::ZKString &fieldName() const { return m_fieldName; }
    void fieldName(const zeviq::ZKString &text) { m_fieldName = text; }
    const zeviq::ZKString &title() const { return m_title; }
    void title(const zeviq::ZKString &text) { m_title = text; }
    int dataType() const { return m_dataType; }
    void dataType(int value) { m_dataType = value; }
    // Flags 1 to 4; a number outside reads as 0 and is not stored.
    int flag(int number) const;
    void flag(int number, int value);
    int extra() const { return m_extra; }
    void extra(int value) { m_extra = value; }

private:
    int32_t m_kind = 0;
    zeviq::ZKString m_htmlClass;
    zeviq::ZKString m_htmlStyle;
    zeviq::ZKString m_tableName;
    zeviq::ZKString m_fieldName;
    zeviq::ZKString m_title;
    int32_t m_dataType = 0;
    uint8_t m_flags[4] = {0, 0, 0, 0};
    int32_t m_extra = 0;
};

#endif
