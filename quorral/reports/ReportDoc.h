// ReportDoc: what every report of the back office and the member record page share on top of
// the HTML report document: the period and parameters from the reports command, the export
// permissions, saving as a report file, HTML or CSV, the stylesheet link, the hooks of
// page-layout reports, the CSV line builder, parameter rows, origin columns and cached
// look-ups of facility and member type names.
#ifndef QUORRAL_REPORTDOC_H
#define QUORRAL_REPORTDOC_H

#include "dabrik/Facility.h"
#include "dabrik/MemberType.h"
#include "dabrik/Organisation.h"
#include "dabrik/TextInfo.h"
#include "lintrel/HtmlReportDoc.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKTextFile.h"
#include "zeviq/ZKValueAssocArray.h"

class GPage;

namespace zeviq {
class ZKDataObject;
}

class ReportDoc : public HtmlReportDoc {
    DECLARE_DYNCREATE(ReportDoc)

public:
    enum DocumentFlag {
        CsvExport = 0x1,
        ReportFileSave = 0x2,
        HtmlSave = 0x4,
        Messaging = 0x8,
    };
    static constexpr UINT IdRefresh = 30015;
    static constexpr UINT IdSaveAs = 57603;
    static constexpr UINT IdSendMessages = 30036;
    static constexpr UINT IdSaveFailed = 20269;
    static constexpr const char *StylesheetMarker = "<!--STYLESHEET-LINK-->";

    ReportDoc() : ReportDoc(0, zeviq::ZKString()) {}
    ReportDoc(int documentFlags, const zeviq::ZKString &reportName);

    virtual void setDateRange(const zeviq::ZKDate &from, const zeviq::ZKDate &to);
    virtual zeviq::ZKString loadString(const zeviq::ZKString &key,
                                       const zeviq::ZKString &defaultText) const;
    virtual bool needsRefresh(LPARAM hint, CObject *object);
    virtual void setTitle(const zeviq::ZKString &text);
    virtual void setFlags(unsigned flags);
    virtual void buildBody(GPage *page);
    virtual bool pageSetup();
    virtual bool hasPageSetup();
    virtual bool showHeader();
    virtual bool showFooter();
    virtual zeviq::ZKString getFooterText();
    virtual bool canExportCsv();
    virtual bool canSaveReportFile();
    virtual bool canSaveHtml();
    virtual bool exportCsv(const zeviq::ZKString &path);
    virtual bool saveReportFile(const zeviq::ZKString &path);
    virtual bool saveHtml(const zeviq::ZKString &path);
    // The generated report with the stylesheet inlined, put in place only once complete: a
    // failed write leaves an existing file as it was.
    virtual bool writeHtml(const zeviq::ZKString &path, bool reportFile);
    virtual bool canSendMessage();
    virtual bool getRecipients(zeviq::ZKArray<int> &ids);

    void generateStyles() override;
    BOOL OnNewDocument() override;

    void setParameters(const zeviq::ZKValueAssocArray &parameters);
    bool hasReportFlags(unsigned mask) const { return (getReportFlags() & mask) == mask; }
    zeviq::ZKString getDefaultFilename() const { return getReportDefaultFilename(); }
    zeviq::ZKString getSoftwareName(int id) const;
    zeviq::ZKString getTextInfo(int type, int id) const;
    zeviq::ZKString getFacilityName(int id) const;
    zeviq::ZKString getOrganisationName(int id) const;
    zeviq::ZKString getOperatorUserName(int id) const;
    zeviq::ZKString getOperatorName(int id) const;
    zeviq::ZKString fullname(const zeviq::ZKString &title, const zeviq::ZKString &forenames,
                             const zeviq::ZKString &surname) const;

    // CSV fields after RFC 4180: a quote inside a quoted field is doubled.
    static zeviq::ZKString csvQuote(const zeviq::ZKString &text);
    void csvAdd(const zeviq::ZKString &text, bool quote);
    void csvAdd(UINT stringId, bool quote);
    void csvAdd(const char *text, bool quote);
    void csvAdd(const zeviq::ZKMoney &amount);
    void csvAdd(int number);
    void csvClear() { m_csvLine.clear(); }
    const zeviq::ZKString &csvLine() const { return m_csvLine; }
    void csvWriteLine(zeviq::ZKTextFile &file);
    void csvWriteHeading(zeviq::ZKTextFile &file, const zeviq::ZKString &heading,
                         const zeviq::ZKString &leadIn);
    void htmlParamRow(const zeviq::ZKString &label, const zeviq::ZKString &value);
    void htmlParamRow(const zeviq::ZKString &label, int value);

    void loadMemberTypes();
    int getMemberTypeCount();
    int findMemberTypeIndex(int id);
    zeviq::ZKString getMemberTypeName(int key, bool byIndex);
    zeviq::ZKString findFacilityName(int id);

    // The columns that say where a logged event came from.
    int getOriginColumnTitles(zeviq::ZKArray<zeviq::ZKString> &titles) const;
    int getOriginColumnAlignments(zeviq::ZKArray<zeviq::ZKString> &alignments) const;
    int htmlOriginColumnHeadings();
    int getOriginColumnValues(const zeviq::ZKDataObject &record,
                              zeviq::ZKArray<zeviq::ZKString> &values);
    void htmlOriginColumnValues(const zeviq::ZKDataObject &record);
    zeviq::ZKString csvOriginColumnValues(const zeviq::ZKDataObject &record);

    // The Save As filter ("Report Files (*.zkrpt)|*.zkrpt|...|") and the proposed name.
    zeviq::ZKString saveAsFilter();
    zeviq::ZKString proposedFilename() const;
    // Saves by the extension of path; false (after message 20269) when nothing matched or
    // the writer failed.
    bool saveAs(const zeviq::ZKString &path);
    void OnFileSaveAs();
    void OnSendMessages();

    const zeviq::ZKDate &dateFrom() const { return m_dateFrom; }
    const zeviq::ZKDate &dateTo() const { return m_dateTo; }
    const zeviq::ZKValueAssocArray &parameters() const { return m_parameters; }
    int parameterFlags() const { return m_parameterFlags; }
    int documentFlags() const { return m_docFlags; }
    const zeviq::ZKString &reportName() const { return m_reportName; }
    const zeviq::ZKString &stylesheetPath() const { return m_stylesheetPath; }

    // Where Save As asks for the file; tests put a stand-in in its place.
    std::function<zeviq::ZKString(const zeviq::ZKString &proposed, const zeviq::ZKString &filter)>
        m_askSavePath;

protected:
    zeviq::ZKDate m_dateFrom;
    zeviq::ZKDate m_dateTo;
    zeviq::ZKValueAssocArray m_parameters;
    int m_parameterFlags = 0;
    int m_docFlags = 0;
    zeviq::ZKString m_reportName;
    zeviq::ZKString m_stylesheetPath;
    zeviq::ZKString m_csvLine;
    zeviq::ZKArray<Facility> m_facilities;
    bool m_facilitiesLoaded = false;
    zeviq::ZKArray<Organisation> m_organisations;
    bool m_organisationsLoaded = false;
    zeviq::ZKArray<MemberType> m_memberTypes;
    bool m_memberTypesLoaded = false;
    zeviq::ZKArray<TextInfo> m_textInfos;
    bool m_textInfosLoaded = false;

private:
    void csvAppend(const zeviq::ZKString &field);
};

// Totals of the loyalty-transaction reports, one per key.
struct StringPoints {
    zeviq::ZKString key;
    int points = 0;
    int count = 0;
    bool operator==(const StringPoints &other) const { return key == other.key; }
};

#endif
