// The report view on a QTextBrowser: the report file read as HTML whatever its name, links
// through the document, no context menu, printing and the preview of the document shown.
#include "lintrel/HtmlReportView.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include "lintrel/HtmlReportDoc.h"
#include "mfc/CPrintInfo.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKTextFile.h"

IMPLEMENT_DYNCREATE(HtmlReportView, CView)

HtmlReportView::HtmlReportView()
    : openExternal([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    AddCommand(ID_FILE_PRINT, [this] { printReport(false); });
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { printReport(true); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

HtmlReportDoc *HtmlReportView::GetDocument() const
{
    return dynamic_cast<HtmlReportDoc *>(CView::GetDocument());
}

QTextBrowser *HtmlReportView::browser() const { return qobject_cast<QTextBrowser *>(m_hWnd); }

QWidget *HtmlReportView::CreateWidget(QWidget *parent)
{
    auto *browser = new QTextBrowser(parent);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setContextMenuPolicy(Qt::NoContextMenu);
    // A page taller than the view would be laid out twice, at the width it has without the
    // scroll bar and again at the width the scroll bar leaves it.
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(browser, &QTextBrowser::anchorClicked,
                     [this](const QUrl &url) { linkClicked(url); });
    return browser;
}

void HtmlReportView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    reload();
}

void HtmlReportView::reload()
{
    QTextBrowser *view = browser();
    HtmlReportDoc *doc = GetDocument();
    if (!view || !doc) {
        return;
    }
    zeviq::ZKString html;
    zeviq::ZKTextFile::readFile(doc->GetPathName(), html);
    int place = view->verticalScrollBar()->value();
    // Style sheets and pictures named relative to the report come from its folder.
    QString path = zeviq::toQString(doc->GetPathName());
    const QUrl base = QUrl::fromLocalFile(path);
    if (view->document()->baseUrl() != base) {
        // A new base lays out again what the view holds, so let it hold nothing first.
        view->clear();
        view->document()->setBaseUrl(base);
    }
    view->setSearchPaths({QFileInfo(path).absolutePath()});
    view->setHtml(zeviq::toQString(html));
    view->verticalScrollBar()->setValue(place);
}

void HtmlReportView::linkClicked(const QUrl &url)
{
    zeviq::ZKString link = zeviq::fromQString(url.toString());
    zeviq::ZKString translated(u"#");
    if (HtmlReportDoc *doc = GetDocument()) {
        doc->handleLink(link, translated);
    } else {
        translated = link;
    }
    QUrl target(zeviq::toQString(translated));
    QString scheme = target.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        openExternal(target);
    } else if (target.scheme().isEmpty() && !target.fragment().isEmpty()) {
        browser()->scrollToAnchor(target.fragment());
    }
}

void HtmlReportView::printReport(bool direct)
{
    CPrintInfo info;
    info.m_bDirect = direct;
    if (DoPreparePrinting(&info) && info.GetPrinter()) {
        browser()->document()->print(info.GetPrinter());
    }
}

void HtmlReportView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!DoPreparePrinting(&info) || !info.GetPrinter()) {
        return;
    }
    QPrintPreviewDialog dialog(info.GetPrinter(), m_hWnd);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter *printer) { browser()->document()->print(printer); });
    dialog.exec();
}
