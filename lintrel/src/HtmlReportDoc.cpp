// The report document: the writers' exact output, the escaping of text, the report file's
// life in the temporary folder, and program links.
#include "lintrel/HtmlReportDoc.h"

#include <cstdio>

#include "lintrel/HtmlReportView.h"
#include "mfc/CDialog.h"
#include "mfc/CView.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKTempFile.h"

using zeviq::ZKString;

// Builds an HTML report in a temporary file and keeps that file until the document is destroyed.
// OnNewDocument picks the path and calls generate; reportBegin opens the file, the tag writers
// append to it through write, and reportEnd closes it. The first error met is held in
// m_reportStatus, which OnNewDocument and refresh check after generate returns, so the writers
// themselves return nothing. Links clicked in the view come back through handleLink, which takes
// program links apart for handleProgramLink.
IMPLEMENT_DYNCREATE(HtmlReportDoc, CDocument)

namespace {

// HTML 4.01's names for U+00A1 to U+00FF; the soft hyphen (U+00AD) keeps its character.
const char *const kLatin1Entities[] = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    nullptr,  "reg",    "macr",   "deg",    "plusmn", "sup2",
    "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",
    "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",
    "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute",
    "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave",
    "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde",
    "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
    "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Titles may have several lines, but a window caption and the title element have one:
// "Sales\nNorth" is shown as "Sales - North".
ZKString withDashes(const ZKString &title)
{
    ZKString shown = title;
    shown.replaceAll(u"\n", u" - ");
    return shown;
}

// An attribute value between quotation marks keeps its meaning whatever it holds.
ZKString attributeValue(const ZKString &value)
{
    ZKString escaped;
    for (int i = 0; i < value.length(); ++i) {
        switch (char16_t c = value[i]) {
        case u'&': escaped += u"&amp;"; break;
        case u'"': escaped += u"&quot;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// An empty value writes no attribute at all, which is why callers can pass {} for what they don't
// need. The text added starts with a blank.
void addAttribute(ZKString &text, const char16_t *name, const ZKString &value)
{
    if (!value.isEmpty()) {
        text += u' ';
        text += ZKString(name);
        text += u"=\"";
        text += attributeValue(value);
        text += u'"';
    }
}

// The extra text goes in as it stands, so the caller has to give complete attributes with their
// values already escaped.
ZKString attributes(const ZKString &cls, const ZKString &id, const ZKString &style,
                    const ZKString &extra)
{
    ZKString text;
    addAttribute(text, u"class", cls);
    addAttribute(text, u"id", id);
    addAttribute(text, u"style", style);
    if (!extra.isEmpty()) {
        text += u' ';
        text += extra;
    }
    return text;
}

// Text from attributes() already begins with a blank, so class "a" on a td comes out with two
// blanks after the tag name, which HTML reads as one.
ZKString startTag(const ZKString &tag, const ZKString &attributeText)
{
    ZKString text = ZKString(u"<") + tag;
    if (!attributeText.isEmpty()) {
        text += u' ';
        text += attributeText;
    }
    text += u'>';
    return text;
}

// The result is passed on as the extra text of attributes(): a count of 3 with align="right" gives
// colspan="3" align="right".
ZKString colspan(int count, const ZKString &extra)
{
    ZKString text = ZKString::format("colspan=\"%d\"", count);
    if (!extra.isEmpty()) {
        text += u' ';
        text += extra;
    }
    return text;
}

} // namespace

HtmlReportDoc::HtmlReportDoc(unsigned documentFlags, unsigned reportFlags)
    : m_documentFlags(documentFlags), m_reportFlags(reportFlags)
{
}

HtmlReportDoc::~HtmlReportDoc()
{
    // The file is closed before it is deleted. m_tempFiles holds just the reports that were made
    // successfully; OnNewDocument deletes a failed one itself.
    m_reportFile.close();
    for (const ZKString &path : m_tempFiles) {
        std::remove(path.toUtf8().c_str());
    }
}

// m_title keeps its line breaks; they are replaced only where the title is shown.
void HtmlReportDoc::setReportTitle(const ZKString &title, const ZKString &defaultName)
{
    m_title = title;
    m_defaultName = defaultName.isEmpty() ? title : defaultName;
    SetTitle(CString(withDashes(title)));
}

void HtmlReportDoc::setReportFlags(unsigned flags)
{
    // The flags are stored before the title is made again, so that the title can depend on them.
    m_reportFlags = flags;
    generateReportTitle();
}

unsigned HtmlReportDoc::load(const ZKString &) { return 0; }

unsigned HtmlReportDoc::save(const ZKString &) { return 0; }

// Zero counts as success. Any other result makes OnNewDocument drop the report without a message
// of its own, since its message about writing depends on m_reportStatus.
unsigned HtmlReportDoc::generate() { return 0; }

// The default answer "#" has neither a scheme nor a fragment, so HtmlReportView does nothing with
// the click.
int HtmlReportDoc::handleProgramLink(zeviq::ZKStringAssocArray &, ZKString &url)
{
    url = u"#";
    return 0;
}

// Links of other kinds are handed back unchanged. From "program:open&id=7&=x" just id with the
// value 7 is kept: "open" has no equals sign and "=x" has no name, so both are skipped. The values
// are not decoded here.
int HtmlReportDoc::handleLink(const ZKString &url, ZKString &translated)
{
    static const ZKString scheme(u"program:");
    if (!url.startsWith(scheme)) {
        translated = url;
        return 0;
    }
    zeviq::ZKStringAssocArray parameters;
    for (const ZKString &piece : url.mid(scheme.length()).split(u'&')) {
        int equals = piece.find(u'=');
        if (equals > 0) {
            parameters.set(piece.left(equals), piece.mid(equals + 1));
        }
    }
    return handleProgramLink(parameters, translated);
}

BOOL HtmlReportDoc::OnNewDocument()
{
    ZKString path = zeviq::ZKTempFile::getTempFileName(u"report", u".zkrpt");
    if (path.isEmpty()) {
        AfxMessageBox(CString("The report could not be made: no new file can be created in the "
                              "temporary folder."),
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // The path has to be set before generate runs, because reportBegin opens m_reportPath.
    m_reportPath = path;
    m_reportStatus = 0;
    unsigned result = generate();
    // Closes the file even when generate returned before reaching reportEnd.
    m_reportFile.close();
    if (result != 0 || m_reportStatus != 0) {
        if (m_reportStatus != 0) {
            AfxMessageBox(CString(ZKString::format("The report could not be written to %s "
                                                   "(status %08X).",
                                                   path, m_reportStatus)),
                          MB_OK | MB_ICONERROR);
        }
        // The path is not in m_tempFiles yet, so the destructor would not delete this file.
        std::remove(path.toUtf8().c_str());
        return FALSE;
    }
    // From here on the destructor is responsible for deleting the file.
    m_tempFiles.add(path);
    // FALSE keeps the temporary file out of the list of recent files.
    SetPathName(CString(path), FALSE);
    // The title is set after the path because SetPathName in MFC also puts the file's name in the
    // title.
    SetTitle(CString(withDashes(m_title)));
    return TRUE;
}

// Writes the report again under the same path. The views are told only after the file is closed,
// so they read the whole text; on a failure they are left showing what they have and the status is
// returned.
unsigned HtmlReportDoc::refresh()
{
    m_reportStatus = 0;
    generate();
    m_reportFile.close();
    if (m_reportStatus != 0) {
        AfxMessageBox(CString(ZKString::format("The report could not be written again to %s "
                                               "(status %08X).",
                                               m_reportPath, m_reportStatus)),
                      MB_OK | MB_ICONERROR);
        return m_reportStatus;
    }
    for (CView *view : views()) {
        // A report view reads the file again; views of another class are just repainted.
        if (auto *report = dynamic_cast<HtmlReportView *>(view)) {
            report->reload();
        } else {
            view->UpdateWindow();
        }
    }
    return 0;
}

void HtmlReportDoc::fail(unsigned status)
{
    // The first error wins: after 5, a later 7 changes nothing. Zero is ignored, so results can be
    // passed in without a test.
    if (m_reportStatus == 0 && status != 0) {
        m_reportStatus = status;
    }
}

// Without an open file the text is dropped, neither written nor captured. Writers can therefore go
// on after reportBegin has failed, as the status is already recorded there.
void HtmlReportDoc::write(const ZKString &text)
{
    if (!m_reportFile.isOpen()) {
        return;
    }
    fail(m_reportFile.write(text));
    if (m_capture) {
        m_captured += text;
    }
}

// With raw set, text is taken as finished markup, such as the result of span; otherwise fixString
// escapes it. The tag name and attribute text are never escaped here.
void HtmlReportDoc::element(const ZKString &tag, const ZKString &attributeText,
                            const ZKString &text, bool newline, bool raw)
{
    ZKString out = startTag(tag, attributeText);
    out += raw ? text : fixString(text);
    out += u"</";
    out += tag;
    out += u'>';
    if (newline) {
        out += u'\n';
    }
    write(out);
}

void HtmlReportDoc::reportBegin(const ZKString &title, int)
{
    m_reportStatus = 0;
    m_reportFile.close();
    // Mode 0600 lets only the file's owner read and write the report, which lies in the temporary
    // folder.
    fail(m_reportFile.open(m_reportPath, zeviq::ZKTextFile::WriteNew, 0600));
    if (!m_reportFile.isOpen()) {
        // Counts only when opening gave no status of its own, since fail keeps the first one.
        fail(ZK_STATUS_NOT_OPEN);
        return;
    }
    write(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
          u"\"http://www.w3.org/TR/html4/loose.dtd\">\n");
    setReportTitle(title, ZKString());
    write(u"<html>\n<head>\n");
    write(u"<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />\n");
    // The line breaks have to go before the escaping: fixString would turn them into <br>, which a
    // title element cannot hold.
    write(ZKString(u"<title>") + fixString(withDashes(title)) + u"</title>\n");
    // Runs while the head element is open, so whatever it writes lands between the title and the
    // end of the head.
    generateStyles();
    write(u"</head>\n");
}

void HtmlReportDoc::reportEnd()
{
    write(u"</html>\n");
    if (m_reportFile.isOpen()) {
        // The result of closing is recorded too, so a report whose end could not be stored counts
        // as failed.
        fail(m_reportFile.close());
    }
}

// The begin and end writers keep no record of open elements; the caller has to end each one, in
// reverse order.
void HtmlReportDoc::bodyBegin(const ZKString &cls, const ZKString &id, const ZKString &style)
{
    write(startTag(u"body", attributes(cls, id, style, {})) + u"\n");
}

void HtmlReportDoc::bodyEnd() { write(u"</body>\n"); }

void HtmlReportDoc::tableBegin(const ZKString &cls, const ZKString &id, const ZKString &style)
{
    write(startTag(u"table", attributes(cls, id, style, {})) + u"\n");
}

void HtmlReportDoc::tableEnd() { write(u"</table>\n"); }

void HtmlReportDoc::tableRowBegin(const ZKString &cls, const ZKString &id, const ZKString &style)
{
    write(startTag(u"tr", attributes(cls, id, style, {})) + u"\n");
}

void HtmlReportDoc::tableRowEnd() { write(u"</tr>\n"); }

void HtmlReportDoc::tableCellBegin(const ZKString &cls, const ZKString &id, const ZKString &style)
{
    // Unlike the row and table tags, this one is not followed by a line break: the cell's content
    // comes directly after it.
    write(startTag(u"td", attributes(cls, id, style, {})));
}

void HtmlReportDoc::tableCellEnd() { write(u"</td>\n"); }

void HtmlReportDoc::tableCell(const ZKString &text, const ZKString &cls, const ZKString &id,
                              const ZKString &style, bool newline, bool raw)
{
    element(u"td", attributes(cls, id, style, {}), text, newline, raw);
}

void HtmlReportDoc::td(const ZKString &text, const ZKString &cls, const ZKString &id,
                       const ZKString &style, bool newline, bool raw, const ZKString &extra)
{
    element(u"td", attributes(cls, id, style, extra), text, newline, raw);
}

void HtmlReportDoc::th(const ZKString &text, const ZKString &cls, const ZKString &id,
                       const ZKString &style, bool newline, bool raw, const ZKString &extra)
{
    element(u"th", attributes(cls, id, style, extra), text, newline, raw);
}

void HtmlReportDoc::tdSpanCols(int count, const ZKString &text, const ZKString &cls,
                               const ZKString &id, const ZKString &style, bool newline, bool raw,
                               const ZKString &extra)
{
    element(u"td", attributes(cls, id, style, colspan(count, extra)), text, newline, raw);
}

void HtmlReportDoc::thSpanCols(int count, const ZKString &text, const ZKString &cls,
                               const ZKString &id, const ZKString &style, bool newline, bool raw,
                               const ZKString &extra)
{
    element(u"th", attributes(cls, id, style, colspan(count, extra)), text, newline, raw);
}

void HtmlReportDoc::p(const ZKString &text, const ZKString &cls, const ZKString &id,
                      const ZKString &style, bool newline, bool raw, const ZKString &extra)
{
    element(u"p", attributes(cls, id, style, extra), text, newline, raw);
}

// The level goes into the tag name unchecked: 2 gives h2, and HTML defines 1 to 6.
void HtmlReportDoc::h(int level, const ZKString &text, const ZKString &cls, const ZKString &id,
                      const ZKString &style, bool newline, bool raw, const ZKString &extra)
{
    element(ZKString::format("h%d", level), attributes(cls, id, style, extra), text, newline, raw);
}

void HtmlReportDoc::htmlBegin(const ZKString &tag, const ZKString &attributeText, bool newline)
{
    write(startTag(tag, attributeText) + (newline ? u"\n" : u""));
}

void HtmlReportDoc::htmlBegin(const ZKString &tag, const ZKString &cls, const ZKString &id,
                              const ZKString &style, bool newline, const ZKString &extra)
{
    htmlBegin(tag, attributes(cls, id, style, extra), newline);
}

void HtmlReportDoc::htmlEnd(const ZKString &tag, bool newline)
{
    write(ZKString(u"</") + tag + u">" + (newline ? u"\n" : u""));
}

void HtmlReportDoc::htmlSection(const ZKString &tag, const ZKString &cls, const ZKString &id,
                                const ZKString &style, const ZKString &text, bool newline, bool raw,
                                const ZKString &extra)
{
    element(tag, attributes(cls, id, style, extra), text, newline, raw);
}

void HtmlReportDoc::htmlSection(const ZKString &tag, const ZKString &attributeText,
                                const ZKString &text, bool newline, bool raw)
{
    element(tag, attributeText, text, newline, raw);
}

// Takes finished markup as it is; plain text belongs in putString, which escapes it.
void HtmlReportDoc::htmlPut(const ZKString &text) { write(text); }

void HtmlReportDoc::putString(const ZKString &text) { write(fixString(text)); }

void HtmlReportDoc::cssBegin(const ZKString &selector) { write(selector + u"\n\t{\n"); }

// The semicolon is added here, so a declaration comes without one, as in "color: red". It belongs
// between cssBegin and cssEnd, which write the braces.
void HtmlReportDoc::cssPut(const ZKString &declaration)
{
    write(ZKString(u"\t") + declaration + u";\n");
}

void HtmlReportDoc::cssEnd() { write(u"\t}\n"); }

// Returns markup and writes nothing. The text is not escaped, so spans can be nested, but plain
// text needs fixString first. A writer given the result needs raw set, or the tags would show as
// text.
ZKString HtmlReportDoc::span(const ZKString &text, const ZKString &cls, const ZKString &id,
                             const ZKString &style)
{
    ZKString out(u"<span");
    addAttribute(out, u"class", cls);
    addAttribute(out, u"id", id);
    addAttribute(out, u"style", style);
    out += u'>';
    out += text;
    out += u"</span>";
    return out;
}

// Two hex digits for each part keep leading zeros: RGB(255, 128, 0) becomes #ff8000.
ZKString HtmlReportDoc::spanColor(const ZKString &text, COLORREF colour)
{
    return span(text, {}, {},
                ZKString::format("color: #%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                                 GetBValue(colour)));
}

ZKString HtmlReportDoc::fixString(const ZKString &text)
{
    ZKString out;
    for (int i = 0; i < text.length(); ++i) {
        char16_t c = text[i];
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&#39;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'\u2018': out += u"&#8216;"; break;
        case u'\u2019': out += u"&#8217;"; break;
        case u'\u2013': out += u'-'; break;
        case u'\n': out += u"<br>"; break;
        case u'\r':
            // A CR LF pair makes one <br>, and the index steps over the LF so that it does not
            // make a second. A CR alone is kept.
            if (i + 1 < text.length() && text[i + 1] == u'\n') {
                out += u"<br>";
                ++i;
            } else {
                out += c;
            }
            break;
        default:
            // The table starts at U+00A1, so U+00E9 has index 72 and becomes &eacute;. The null
            // entry for U+00AD falls through, and characters beyond the table are written as they
            // are, which the UTF-8 charset in the head allows.
            if (c >= 0xA1 && c <= 0xFF && kLatin1Entities[c - 0xA1]) {
                out += u'&';
                out += kLatin1Entities[c - 0xA1];
                out += u';';
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

// Hands over what was captured so far, empties the store and switches capturing on or off. Calling
// it with true, writing, then calling it with false returns just the text written in between,
// which has gone to the file as well.
ZKString HtmlReportDoc::saveOutput(bool capture)
{
    ZKString captured = m_captured;
    m_captured.clear();
    m_capture = capture;
    return captured;
}
