// HtmlReportView: the view of an HtmlReportDoc, showing its report file in a text browser.
// Every clicked link goes to the document; the view itself follows none.
#ifndef LINTREL_HTMLREPORTVIEW_H
#define LINTREL_HTMLREPORTVIEW_H

#include <functional>

#include "mfc/CView.h"

class HtmlReportDoc;
class QTextBrowser;
class QUrl;

class HtmlReportView : public CView {
    DECLARE_DYNCREATE(HtmlReportView)

public:
    HtmlReportView();

    HtmlReportDoc *GetDocument() const;
    // Shows the document's report file.
    void OnInitialUpdate() override;
    // Reads the report file again, keeping the place shown.
    void reload();
    // Prints the report shown, the direct way on the default printer, or previews it.
    void printReport(bool direct);
    void OnFilePrintPreview();
    QTextBrowser *browser() const;

    // Where http, https and mailto links go once the document has translated them: the
    // desktop's handler.
    std::function<void(const QUrl &)> openExternal;

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    void linkClicked(const QUrl &url);
};

#endif
