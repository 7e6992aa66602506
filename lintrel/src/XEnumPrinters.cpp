// The printer list from Qt's printer information with each printer's device address from
// CUPS, and the printer selection in the configuration store.
#include "lintrel/XEnumPrinters.h"

#include <cups/cups.h>

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "mfc/CDialog.h"
#include "mfc/CPrintInfo.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

// CUPS's device address of a printer (its "device-uri"); empty where it has none.
ZKString deviceAddress(const QString &printer)
{
    cups_dest_t *dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QByteArray name = printer.toUtf8();
    ZKString address;
    if (cups_dest_t *dest = cupsGetDest(name.constData(), nullptr, count, dests)) {
        if (const char *uri = cupsGetOption("device-uri", dest->num_options, dest->options)) {
            address = ZKString(uri);
        }
    }
    cupsFreeDests(count, dests);
    return address;
}

} // namespace

XEnumPrinters::XEnumPrinters() { ReadLocalPrinters(); }

void XEnumPrinters::ReadLocalPrinters()
{
    m_printers.clear();
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        m_printers.add(XPrinterInfo(
            zeviq::fromQString(info.printerName()), zeviq::fromQString(info.location()),
            zeviq::fromQString(info.description()), deviceAddress(info.printerName())));
    }
}

XPrinterInfo *XEnumPrinters::GetPrinterInfo(int index)
{
    return index >= 0 && index < m_printers.size() ? &m_printers[index] : nullptr;
}

bool XEnumPrinters::SetNewPrinter(PrinterSelection &selection, int index)
{
    const XPrinterInfo *info = GetPrinterInfo(index);
    return info && SetNewPrinter(selection, info->name(), kDriver, info->port());
}

bool XEnumPrinters::SetNewPrinter(PrinterSelection &selection, const ZKString &printer,
                                  const ZKString &driver, const ZKString &port)
{
    QPrinter device;
    if (!mfc::setUpPrinter(device, printer)) {
        return false;
    }
    selection.printer = printer;
    selection.driver = driver;
    selection.port = port;
    selection.orientation = device.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    return true;
}

bool XEnumPrinters::SetPrintOrientation(PrinterSelection &selection, int orientation)
{
    if (selection.empty() || (orientation != 1 && orientation != 2)) {
        return false;
    }
    selection.orientation = orientation;
    return true;
}

bool XEnumPrinters::SavePrinterSelection(const PrinterSelection &selection, const ZKString &key,
                                         zeviq::ZKRegistryHive hive)
{
    if (selection.empty()) {
        return false;
    }
    zeviq::zk_registry_setString(hive, key, u"PrinterName", selection.printer);
    zeviq::zk_registry_setString(hive, key, u"Spooler", selection.driver);
    zeviq::zk_registry_setString(hive, key, u"Port", selection.port);
    zeviq::zk_registry_setInteger(hive, key, u"Landscape", selection.orientation);
    return true;
}

bool XEnumPrinters::RestorePrinterSelection(PrinterSelection &selection, const ZKString &key,
                                            zeviq::ZKRegistryHive hive)
{
    ZKString name = zeviq::zk_registry_getString(hive, key, u"PrinterName");
    ZKString spooler = zeviq::zk_registry_getString(hive, key, u"Spooler");
    ZKString port = zeviq::zk_registry_getString(hive, key, u"Port");
    int orientation = zeviq::zk_registry_getInteger(hive, key, u"Landscape", 1);
    if (name.isEmpty() || spooler.isEmpty() || port.isEmpty()) {
        return false;
    }
    for (const XPrinterInfo &info : m_printers) {
        if (info.name() == name) {
            if (SetNewPrinter(selection, name, spooler, port)) {
                SetPrintOrientation(selection, orientation);
            }
            return true;
        }
    }
    AfxMessageBox(CString("Warning : Unable to re-select your preferred printer\n"
                          "as it is no longer available. The system default printer\n"
                          "will be used."),
                  MB_OK);
    return false;
}
