// HtmlReportDoc: the document of an HTML report, written through its writers into a private
// temporary report file, with the links of its view handed to it; HtmlReportView shows it.
#ifndef LINTREL_HTMLREPORTDOC_H
#define LINTREL_HTMLREPORTDOC_H

#include "mfc/CDocument.h"
#include "mfc/afxtypes.h"
#include "zeviq/ZKStringArray.h"
#include "zeviq/ZKStringAssocArray.h"
#include "zeviq/ZKTextFile.h"

class HtmlReportDoc : public CDocument {
    DECLARE_DYNCREATE(HtmlReportDoc)

public:
    HtmlReportDoc() : HtmlReportDoc(0, 0) {}
    // Deletes every report file the document made.
    ~HtmlReportDoc() override;

    // The caption and the title element show each newline of the title as " - "; an empty
    // default name takes the title.
    virtual void setReportTitle(const zeviq::ZKString &title, const zeviq::ZKString &defaultName);
    virtual zeviq::ZKString getReportTitle() const { return m_title; }
    virtual zeviq::ZKString getReportDefaultFilename() const { return m_defaultName; }
    virtual void setDocumentFlags(unsigned flags) { m_documentFlags = flags; }
    virtual unsigned getDocumentFlags() const { return m_documentFlags; }
    virtual void setReportFlags(unsigned flags);
    virtual unsigned getReportFlags() const { return m_reportFlags; }
    virtual unsigned load(const zeviq::ZKString &path);
    virtual unsigned save(const zeviq::ZKString &path);
    // Writes the whole report (reportBegin, the body, reportEnd); 0 on success.
    virtual unsigned generate();
    virtual void generateReportTitle() {}
    virtual void generateStyles() {}
    // Writes the report again and reloads the views that show it; a report that could not be
    // written is reported with a message, the views left as they were, and its status
    // returned.
    virtual unsigned refresh();
    // A link "program:a=1&b=2" with its parameters; the url to go to instead goes in url.
    virtual int handleProgramLink(zeviq::ZKStringAssocArray &parameters, zeviq::ZKString &url);
    virtual int handleLink(const zeviq::ZKString &url, zeviq::ZKString &translated);

    // Makes a new report file (exclusively, mode 0600) and writes the report into it; a report
    // that cannot be written fails with a message and leaves no file behind.
    BOOL OnNewDocument() override;

    const zeviq::ZKString &reportPath() const { return m_reportPath; }
    // The first failure of the report file since the last reportBegin: it could not be made,
    // or a write or its closing failed; 0 when none.
    unsigned reportStatus() const { return m_reportStatus; }

    // Writers: each writes only while the report file is open, and copies what it writes into
    // the capture buffer while capturing. Attribute values are escaped; the extra text is
    // written as it is. Content is escaped with fixString unless raw is set.
    void reportBegin(const zeviq::ZKString &title, int mode = 1);
    void reportEnd();
    void bodyBegin(const zeviq::ZKString &cls = {}, const zeviq::ZKString &id = {},
                   const zeviq::ZKString &style = {});
    void bodyEnd();
    void tableBegin(const zeviq::ZKString &cls = {}, const zeviq::ZKString &id = {},
                    const zeviq::ZKString &style = {});
    void tableEnd();
    void tableRowBegin(const zeviq::ZKString &cls = {}, const zeviq::ZKString &id = {},
                       const zeviq::ZKString &style = {});
    void tableRowEnd();
    void tableCellBegin(const zeviq::ZKString &cls = {}, const zeviq::ZKString &id = {},
                        const zeviq::ZKString &style = {});
    void tableCellEnd();
    void tableCell(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
                   const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {},
                   bool newline = true, bool raw = false);
    void td(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {});
    void th(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {});
    void tdSpanCols(int count, const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
                    const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {},
                    bool newline = true, bool raw = false, const zeviq::ZKString &extra = {});
    void thSpanCols(int count, const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
                    const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {},
                    bool newline = true, bool raw = false, const zeviq::ZKString &extra = {});
    void p(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
           const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
           bool raw = false, const zeviq::ZKString &extra = {});
    // level 1 to 6.
    void h(int level, const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
           const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
           bool raw = false, const zeviq::ZKString &extra = {});
    void h1(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {})
    {
        h(1, text, cls, id, style, newline, raw, extra);
    }
    void h2(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {})
    {
        h(2, text, cls, id, style, newline, raw, extra);
    }
    void h3(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {})
    {
        h(3, text, cls, id, style, newline, raw, extra);
    }
    void h4(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {})
    {
        h(4, text, cls, id, style, newline, raw, extra);
    }
    void h5(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {})
    {
        h(5, text, cls, id, style, newline, raw, extra);
    }
    void h6(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
            const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {}, bool newline = true,
            bool raw = false, const zeviq::ZKString &extra = {})
    {
        h(6, text, cls, id, style, newline, raw, extra);
    }
    // attributes: a ready attribute text, written as it is.
    void htmlBegin(const zeviq::ZKString &tag, const zeviq::ZKString &attributes, bool newline);
    void htmlBegin(const zeviq::ZKString &tag, const zeviq::ZKString &cls,
                   const zeviq::ZKString &id, const zeviq::ZKString &style, bool newline,
                   const zeviq::ZKString &extra = {});
    void htmlEnd(const zeviq::ZKString &tag, bool newline);
    void htmlSection(const zeviq::ZKString &tag, const zeviq::ZKString &cls,
                     const zeviq::ZKString &id, const zeviq::ZKString &style,
                     const zeviq::ZKString &text, bool newline, bool raw = false,
                     const zeviq::ZKString &extra = {});
    void htmlSection(const zeviq::ZKString &tag, const zeviq::ZKString &attributes,
                     const zeviq::ZKString &text, bool newline, bool raw = false);
    void htmlPut(const zeviq::ZKString &text);
    void putString(const zeviq::ZKString &text);
    void cssBegin(const zeviq::ZKString &selector);
    void cssPut(const zeviq::ZKString &declaration);
    void cssEnd();

    // Texts for the writers, written nowhere.
    static zeviq::ZKString span(const zeviq::ZKString &text, const zeviq::ZKString &cls = {},
                                const zeviq::ZKString &id = {}, const zeviq::ZKString &style = {});
    static zeviq::ZKString spanColor(const zeviq::ZKString &text, COLORREF colour);
    static zeviq::ZKString fixString(const zeviq::ZKString &text);
    // The capture buffer, emptied; capturing goes on when capture is set.
    zeviq::ZKString saveOutput(bool capture);

protected:
    HtmlReportDoc(unsigned documentFlags, unsigned reportFlags);

private:
    void write(const zeviq::ZKString &text);
    void element(const zeviq::ZKString &tag, const zeviq::ZKString &attributes,
                 const zeviq::ZKString &text, bool newline, bool raw);
    void fail(unsigned status);
    void discard(const zeviq::ZKString &path);

    unsigned m_documentFlags;
    unsigned m_reportFlags;
    zeviq::ZKString m_title;
    zeviq::ZKString m_defaultName;
    zeviq::ZKStringArray m_tempFiles;
    zeviq::ZKString m_reportPath;
    zeviq::ZKTextFile m_reportFile;
    unsigned m_reportStatus = 0;
    bool m_capture = false;
    zeviq::ZKString m_captured;
};

#endif
