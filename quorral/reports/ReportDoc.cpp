// The report document base: its hooks, the CSV and parameter-row helpers, the origin columns,
// the stylesheet link and the saved report file.
#include "reports/ReportDoc.h"

#include <QFileDialog>

#include "QMX.h"
#include "dabrik/Dabrik.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/CHtmlMessageBox.h"
#include "mfc/CCmdTarget.h"
#include "mfc/CDialog.h"
#include "mfc/Resources.h"
#include "zeviq/ZKDataObject.h"
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

// Base document of the reports. Saving starts at OnFileSaveAs, which asks for a path, and saveAs
// picks the writer by extension; both HTML-based formats are made from the already generated
// report on disk. The CSV helpers collect one row in m_csvLine until csvWriteLine puts it out. The
// origin-column methods share one table and one visibility test, so headings, alignments and
// values line up.
IMPLEMENT_DYNCREATE(ReportDoc, HtmlReportDoc)

namespace {

constexpr int ModuleMultiMembership = 10020;

// The alignment serves the HTML cells, the quoted flag only the CSV fields.
struct OriginColumn {
    const char *title;
    const char *alignment;
    bool quoted;
};

// The index is the column's identity: originShown tests 0 and 6, and getOriginColumnValues
// switches on it. A new or moved column has to be changed there too, and in the loops that count
// to 7.
const OriginColumn kOrigin[] = {{"Organisation", "left", true}, {"Facility", "left", true},
                                {"Location", "left", true},     {"Hostname", "left", true},
                                {"Terminal", "right", false},   {"Software", "left", true},
                                {"Operator", "left", true}};

// Which of the seven origin columns show: the organisation only with multi-membership, the
// operator only when operators log in.
bool originShown(int column)
{
    if (column == 0)
        return theAppConfig.isEnabled(ModuleMultiMembership);
    if (column == 6)
        return theAppConfig.isOperatorLoginRequired();
    return true;
}

// Takes every second part, the names, and drops the patterns, since Qt reads the pattern from the
// brackets in the name. The empty part made by the closing "||" ends the loop.
ZKString saveAsQtFilter(const ZKString &filter)
{
    // "Name (*.x)|*.x|...||" to Qt's "Name (*.x);;...".
    ZKString qt;
    const auto parts = filter.split(u'|');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        if (!qt.isEmpty())
            qt += ";;";
        qt += parts[i];
    }
    return qt;
}

} // namespace

// Saving as a report file and as HTML is switched on for every report; CSV export and messaging
// depend on the flags passed in.
ReportDoc::ReportDoc(int documentFlags, const ZKString &reportName)
    : HtmlReportDoc(0, 0), m_docFlags(documentFlags | ReportFileSave | HtmlSave),
      m_reportName(reportName)
{
    // Held in a member, so the way of asking can be exchanged without touching OnFileSaveAs. An
    // empty result means that the user cancelled.
    m_askSavePath = [](const ZKString &proposed, const ZKString &filter) {
        CWnd *main = AfxGetMainWnd();
        QFileDialog dialog(main ? main->m_hWnd : nullptr);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(zeviq::toQString(saveAsQtFilter(filter)).split(";;"));
        dialog.selectFile(zeviq::toQString(proposed));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return ZKString();
        return zeviq::fromQString(dialog.selectedFiles().front());
    };
    AddCommand(IdRefresh, [this] { refresh(); });
    AddCommand(IdSaveAs, [this] { OnFileSaveAs(); });
    // Enabled as soon as one format is possible; saveAs checks the particular format again.
    AddCommandUpdate(IdSaveAs, [this](CCmdUI *ui) {
        ui->Enable(canExportCsv() || canSaveReportFile() || canSaveHtml());
    });
    AddCommand(IdSendMessages, [this] { OnSendMessages(); });
    AddCommandUpdate(IdSendMessages, [this](CCmdUI *ui) {
        ui->Enable(canSendMessage() && theFennick.isMessagingEnabled());
    });
}

// The dates are stored before the title is generated, so that a title naming the range can use the
// new ones.
void ReportDoc::setDateRange(const zeviq::ZKDate &from, const zeviq::ZKDate &to)
{
    m_dateFrom = from;
    m_dateTo = to;
    generateReportTitle();
}

ZKString ReportDoc::loadString(const ZKString &key, const ZKString &defaultText) const
{
    return theFennick.loadString(m_reportName, key, defaultText);
}

// From here on come the defaults of the hooks: no refresh on a hint, an empty body, no page
// set-up, header and footer shown.
bool ReportDoc::needsRefresh(LPARAM, CObject *) { return false; }
void ReportDoc::setTitle(const ZKString &text) { setReportTitle(text, ZKString()); }
void ReportDoc::setFlags(unsigned flags) { setReportFlags(flags); }
void ReportDoc::buildBody(GPage *) {}
bool ReportDoc::pageSetup() { return false; }
bool ReportDoc::hasPageSetup() { return false; }
bool ReportDoc::showHeader() { return true; }
bool ReportDoc::showFooter() { return true; }
ZKString ReportDoc::getFooterText() { return theAppConfig.getReportFooterText(); }
bool ReportDoc::canExportCsv() { return (m_docFlags & CsvExport) != 0; }
bool ReportDoc::canSaveReportFile() { return (m_docFlags & ReportFileSave) != 0; }
bool ReportDoc::canSaveHtml() { return (m_docFlags & HtmlSave) != 0; }
// A report that sets CsvExport needs its own version of this; with the default, saveAs reports a
// failed save.
bool ReportDoc::exportCsv(const ZKString &) { return false; }
// Both formats hold the same HTML with the styles embedded; only the extension differs.
bool ReportDoc::saveReportFile(const ZKString &path) { return writeHtml(path, true); }
bool ReportDoc::saveHtml(const ZKString &path) { return writeHtml(path, false); }
bool ReportDoc::canSendMessage() { return (m_docFlags & Messaging) != 0; }

// False means there is nobody to write to, and OnSendMessages then sends nothing. The list is
// emptied so that ids from an earlier use do not remain.
bool ReportDoc::getRecipients(zeviq::ZKArray<int> &ids)
{
    ids.clear();
    return false;
}

BOOL ReportDoc::OnNewDocument() { return HtmlReportDoc::OnNewDocument(); }

// The marker, the link and the line end belong together: writeHtml looks for the marker at the
// start of a line and replaces that whole line. The path is kept because writeHtml reads the same
// stylesheet.
void ReportDoc::generateStyles()
{
    const ZKString folder = zeviq::ZKFilename::fix(
        zeviq::ZKFilename::concatPaths(theAppConfig.getInstallDir(), "css"), 2);
    m_stylesheetPath = folder + "/reports.css";
    htmlPut(ZKString(StylesheetMarker) + "<link href=\"file:///" + m_stylesheetPath +
            "\" rel=\"stylesheet\" type=\"text/css\">\n");
}

// Copies the generated report line by line and puts the stylesheet's text in place of the marked
// link, so the saved file does not depend on the installation folder. A report that cannot be read
// is a failure; a stylesheet that cannot be read is not: the link is dropped and the file is saved
// without styles.
bool ReportDoc::writeHtml(const ZKString &path, bool)
{
    ZKString report;
    if (zeviq::ZKTextFile::readFile(reportPath(), report) != 0)
        return false;
    ZKString css;
    const bool haveCss =
        !m_stylesheetPath.isEmpty() && zeviq::ZKTextFile::readFile(m_stylesheetPath, css) == 0;
    const ZKString marker(StylesheetMarker);
    ZKString out;
    int start = 0;
    while (start < report.length()) {
        int end = report.find(u'\n', start);
        // Includes the line feed, so lines are copied unchanged. For "ab\ncd" the first pass takes
        // 0 to 3; the second finds no line feed and takes the rest, 3 to 5.
        const int next = end < 0 ? report.length() : end + 1;
        const ZKString line = report.mid(start, next - start);
        if (line.startsWith(marker)) {
            if (haveCss) {
                out += "<style>\n";
                out += css;
                if (!css.isEmpty() && !css.endsWith("\n"))
                    out += "\n";
                out += "</style>\n";
            }
        } else {
            out += line;
        }
        start = next;
    }
    return zeviq::ZKFile::writeFileAtomically(path, out.toUtf8(), 0644) == 0;
}

// A date missing from the parameters becomes an empty ZKDate and missing flags become 0, so
// nothing of an earlier set is carried over. Unlike setDateRange, this does not regenerate the
// title.
void ReportDoc::setParameters(const zeviq::ZKValueAssocArray &parameters)
{
    m_parameters = parameters;
    zeviq::ZKValue value;
    m_dateFrom = parameters.get("datefrom", value) ? value.toDate() : zeviq::ZKDate();
    m_dateTo = parameters.get("dateto", value) ? value.toDate() : zeviq::ZKDate();
    m_parameterFlags = parameters.getInt32("flags", 0);
}

ZKString ReportDoc::getSoftwareName(int id) const { return theDabrik.getSoftwareName(id); }
ZKString ReportDoc::getTextInfo(int type, int id) const { return theDabrik.getTextInfo(type, id); }
ZKString ReportDoc::getFacilityName(int id) const { return theDabrik.getFacilityName(id); }

ZKString ReportDoc::getOrganisationName(int id) const { return theDabrik.getOrganisationName(id); }

// Mind the names: this one asks theDabrik.getOperatorName, while getOperatorName below asks
// theFennick. The origin columns use this one.
ZKString ReportDoc::getOperatorUserName(int id) const { return theDabrik.getOperatorName(id); }
ZKString ReportDoc::getOperatorName(int id) const { return theFennick.getOperatorName(id); }

ZKString ReportDoc::fullname(const ZKString &title, const ZKString &forenames,
                             const ZKString &surname) const
{
    return theAppConfig.fullname(title, forenames, surname, ZKString());
}

// Doubles the inner quotes and encloses the whole, so commas and quotes in the text stay within
// one field: 5" label becomes "5"" label".
ZKString ReportDoc::csvQuote(const ZKString &text)
{
    ZKString doubled = text;
    doubled.replaceAll(u"\"", u"\"\"");
    return ZKString(u"\"") + doubled + u"\"";
}

void ReportDoc::csvAppend(const ZKString &field)
{
    if (!m_csvLine.isEmpty())
        m_csvLine += u',';
    m_csvLine += field;
}

void ReportDoc::csvAdd(const ZKString &text, bool quote)
{
    csvAppend(quote ? csvQuote(text) : text);
}
// The resource text is a CString and goes through UTF-8 to become a ZKString.
void ReportDoc::csvAdd(UINT stringId, bool quote)
{
    csvAdd(ZKString(AfxLoadString(stringId).toUtf8().c_str()), quote);
}
void ReportDoc::csvAdd(const char *text, bool quote) { csvAdd(ZKString(text), quote); }
// Amounts and numbers are added without quotes.
void ReportDoc::csvAdd(const zeviq::ZKMoney &amount) { csvAppend(amount.toString(1)); }
void ReportDoc::csvAdd(int number) { csvAppend(ZKString::format("%d", number)); }

// Clearing the line after writing is what starts the next row. With a closed file nothing is
// written and the collected fields stay in m_csvLine.
void ReportDoc::csvWriteLine(zeviq::ZKTextFile &file)
{
    if (!file.isOpen())
        return;
    file.write(ZKString::format("%s\n", m_csvLine));
    m_csvLine.clear();
}

// Goes straight to the file, past m_csvLine and without quoting, and leaves a blank line after the
// heading. A row being collected is not affected.
void ReportDoc::csvWriteHeading(zeviq::ZKTextFile &file, const ZKString &heading,
                                const ZKString &leadIn)
{
    if (file.isOpen())
        file.write(ZKString::format("%s%s\n\n", leadIn, heading));
}

void ReportDoc::htmlParamRow(const ZKString &label, const ZKString &value)
{
    tableRowBegin();
    td(label, "reportParam");
    td(value);
    tableRowEnd();
}

void ReportDoc::htmlParamRow(const ZKString &label, int value)
{
    htmlParamRow(label, ZKString::format("%d", value));
}

// Loads once for the life of the document. The flag, not the array's size, records this, so an
// empty table is not queried again and the placeholders added by findMemberTypeIndex are not lost
// to a reload.
void ReportDoc::loadMemberTypes()
{
    if (m_memberTypesLoaded)
        return;
    MemberType::loadRecords(m_memberTypes, ZKString(), ZKString());
    m_memberTypesLoaded = true;
}

// Counts the placeholders as well, so the result can grow while records are being worked through;
// totals kept per index must allow for that.
int ReportDoc::getMemberTypeCount()
{
    loadMemberTypes();
    return m_memberTypes.size();
}

// Finds a place for every id: an unknown one is appended as a placeholder, such as "MemberType
// #12", and found there next time. Id 0 without a record gets an empty name. As entries are only
// added at the end, indexes handed out earlier stay valid.
int ReportDoc::findMemberTypeIndex(int id)
{
    loadMemberTypes();
    for (int i = 0; i < m_memberTypes.size(); ++i) {
        if (m_memberTypes.get(i).id() == id)
            return i;
    }
    MemberType added;
    added.set("id", id);
    added.name(id == 0 ? ZKString() : ZKString::format("MemberType #%d", id));
    return m_memberTypes.add(added);
}

// The key is an array index or a record id, depending on byIndex. An index out of range and id 0
// give an empty name; an unknown id goes through findMemberTypeIndex and so adds a placeholder.
ZKString ReportDoc::getMemberTypeName(int key, bool byIndex)
{
    if (byIndex) {
        loadMemberTypes();
        return key >= 0 && key < m_memberTypes.size() ? m_memberTypes.get(key).name() : ZKString();
    }
    if (key == 0)
        return ZKString();
    return m_memberTypes.get(findMemberTypeIndex(key)).name();
}

// Searches a list loaded once per document rather than asking theDabrik as getFacilityName does.
// Id 0 gives an empty text and an unknown id one like "Facility #7"; no placeholder is stored.
ZKString ReportDoc::findFacilityName(int id)
{
    if (id == 0)
        return ZKString();
    if (!m_facilitiesLoaded) {
        Facility::loadRecords(m_facilities, ZKString(), ZKString());
        m_facilitiesLoaded = true;
    }
    for (const Facility &facility : m_facilities) {
        if (facility.id() == id)
            return facility.name();
    }
    return ZKString::format("Facility #%d", id);
}

// Appends to the array without clearing it, so a report can put its own columns first; the return
// value counts only the titles added here. The alignment and value methods do the same.
int ReportDoc::getOriginColumnTitles(zeviq::ZKArray<ZKString> &titles) const
{
    int n = 0;
    for (int c = 0; c < 7; ++c) {
        if (originShown(c)) {
            titles.add(ZKString(kOrigin[c].title));
            ++n;
        }
    }
    return n;
}

int ReportDoc::getOriginColumnAlignments(zeviq::ZKArray<ZKString> &alignments) const
{
    int n = 0;
    for (int c = 0; c < 7; ++c) {
        if (originShown(c)) {
            alignments.add(ZKString(kOrigin[c].alignment));
            ++n;
        }
    }
    return n;
}

int ReportDoc::htmlOriginColumnHeadings()
{
    int n = 0;
    for (int c = 0; c < 7; ++c) {
        if (originShown(c)) {
            th(kOrigin[c].title, kOrigin[c].alignment);
            ++n;
        }
    }
    return n;
}

// The values are packed: a hidden column leaves no gap, so a position in the array is not a
// kOrigin index. It matches the titles and alignments because all three skip by originShown.
int ReportDoc::getOriginColumnValues(const zeviq::ZKDataObject &record,
                                     zeviq::ZKArray<ZKString> &values)
{
    int n = 0;
    for (int c = 0; c < 7; ++c) {
        if (!originShown(c))
            continue;
        switch (c) {
        case 0: values.add(getOrganisationName(record.getInt32("organisation"))); break;
        case 1: values.add(findFacilityName(record.getInt32("facility"))); break;
        case 2: values.add(record.getString("location")); break;
        case 3: values.add(record.getString("hostname")); break;
        case 4: values.add(record.getString("terminal")); break;
        case 5: values.add(getSoftwareName(record.getInt32("software"))); break;
        default: values.add(getOperatorUserName(record.getInt32("operator"))); break;
        }
        ++n;
    }
    return n;
}

// One index serves both arrays, which start empty here and leave out the same columns.
void ReportDoc::htmlOriginColumnValues(const zeviq::ZKDataObject &record)
{
    zeviq::ZKArray<ZKString> values, alignments;
    getOriginColumnValues(record, values);
    getOriginColumnAlignments(alignments);
    for (int i = 0; i < values.size(); ++i)
        td(values.get(i), alignments.get(i));
}

ZKString ReportDoc::csvOriginColumnValues(const zeviq::ZKDataObject &record)
{
    zeviq::ZKArray<ZKString> values;
    getOriginColumnValues(record, values);
    ZKString line;
    // Runs over the packed values while c runs over the table. With the organisation hidden, the
    // facility is c = 1 but v = 0.
    int v = 0;
    for (int c = 0; c < 7; ++c) {
        if (!originShown(c))
            continue;
        if (!line.isEmpty())
            line += u',';
        line += kOrigin[c].quoted ? csvQuote(values.get(v)) : values.get(v);
        ++v;
    }
    return line;
}

// Every entry ends in a bar and one more closes the list, giving the "||" at which saveAsQtFilter
// stops. Without any format only "|" is left, which becomes an empty Qt filter.
ZKString ReportDoc::saveAsFilter()
{
    ZKString filter;
    if (canSaveReportFile())
        filter += "Report Files (*.zkrpt)|*.zkrpt|";
    if (canSaveHtml())
        filter += "HTML Files (*.html)|*.html|";
    if (canExportCsv())
        filter += "CSV Files (*.csv)|*.csv|";
    return filter + "|";
}

// A title may hold line breaks or dates; a slash would be read as a folder separator, so "Sales
// 01/02" is proposed as "Sales 01-02".
ZKString ReportDoc::proposedFilename() const
{
    ZKString name = getReportDefaultFilename();
    name.replaceAll(u"\n", u" ");
    name.replaceAll(u"\r", u" ");
    name.replaceAll(u"/", u"-");
    return name;
}

// The extension alone decides the format, in any letter case, as the filter chosen in the dialog
// is not passed on. An unknown extension, or one whose format this report does not offer, ends in
// the same message as a failed write.
bool ReportDoc::saveAs(const ZKString &path)
{
    const ZKString extension = zeviq::ZKFilename::extension(path);
    bool saved = false;
    if (extension.equalsIgnoreCase("zkrpt") && canSaveReportFile())
        saved = saveReportFile(path);
    else if (extension.equalsIgnoreCase("html") && canSaveHtml())
        saved = saveHtml(path);
    else if (extension.equalsIgnoreCase("csv") && canExportCsv())
        saved = exportCsv(path);
    if (!saved)
        HtmlMessageBox(IdSaveFailed, MB_OK | MB_ICONERROR, 0, 10);
    return saved;
}

void ReportDoc::OnFileSaveAs()
{
    const ZKString filter = saveAsFilter();
    // Prefers the formats in the same order as saveAsFilter, so the proposed extension belongs to
    // the first filter.
    ZKString extension = canSaveReportFile() ? ".zkrpt" : canSaveHtml() ? ".html" : ".csv";
    ZKString proposed = proposedFilename();
    if (zeviq::ZKFilename::extension(proposed).isEmpty())
        proposed += extension;
    const ZKString path = m_askSavePath(proposed, filter);
    // Cancelling is not a failure, so it returns before saveAs could show its message.
    if (path.isEmpty())
        return;
    saveAs(path);
}

void ReportDoc::OnSendMessages()
{
    // Repeats the condition of the command's update handler, so a call that does not come through
    // the enabled command is held back too.
    if (!canSendMessage() || !theFennick.isMessagingEnabled())
        return;
    zeviq::ZKArray<int> ids;
    if (getRecipients(ids))
        theApp.SendMessageToContacts(ids);
}
