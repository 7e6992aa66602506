// The printers the system knows, and a chosen printer with its orientation, kept in and
// restored from the configuration store.
#ifndef LINTREL_XENUMPRINTERS_H
#define LINTREL_XENUMPRINTERS_H

#include "zeviq/ZKArray.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKString.h"

class XPrinterInfo {
public:
    XPrinterInfo() = default;
    XPrinterInfo(const zeviq::ZKString &name, const zeviq::ZKString &location,
                 const zeviq::ZKString &share, const zeviq::ZKString &port)
        : m_name(name), m_location(location), m_share(share), m_port(port)
    {
    }

    const zeviq::ZKString &name() const { return m_name; }
    const zeviq::ZKString &location() const { return m_location; }
    // The printer's description.
    const zeviq::ZKString &share() const { return m_share; }
    // The device address, where the print system gives one.
    const zeviq::ZKString &port() const { return m_port; }
    bool operator==(const XPrinterInfo &) const = default;

private:
    zeviq::ZKString m_name;
    zeviq::ZKString m_location;
    zeviq::ZKString m_share;
    zeviq::ZKString m_port;
};

// A chosen printer: its name, driver and port, and the orientation (1 portrait, 2 landscape).
// Without a printer name it means "no selection".
struct PrinterSelection {
    zeviq::ZKString printer;
    zeviq::ZKString driver;
    zeviq::ZKString port;
    int orientation = 1;

    bool empty() const { return printer.isEmpty(); }
};

class XEnumPrinters {
public:
    // The driver name of the system's printers.
    static constexpr const char16_t *kDriver = u"cups";

    XEnumPrinters();
    virtual ~XEnumPrinters() = default;
    XEnumPrinters(const XEnumPrinters &) = default;
    XEnumPrinters &operator=(const XEnumPrinters &) = default;

    // Reads the list again; printers that are gone leave it.
    void ReadLocalPrinters();
    int GetPrinterCount() const { return m_printers.size(); }
    // Null for an index out of range.
    XPrinterInfo *GetPrinterInfo(int index);

    // Selects printer index of the list with the system's driver; false out of range.
    bool SetNewPrinter(PrinterSelection &selection, int index);
    // Selects a printer that can be opened (see mfc::setUpPrinter) with its own orientation;
    // false, the selection unchanged, when it cannot.
    bool SetNewPrinter(PrinterSelection &selection, const zeviq::ZKString &printer,
                       const zeviq::ZKString &driver, const zeviq::ZKString &port);
    // False without a selection or for an orientation other than 1 and 2.
    bool SetPrintOrientation(PrinterSelection &selection, int orientation);
    // Writes "PrinterName", "Spooler", "Port" and "Landscape" (the orientation) under key;
    // false without a selection.
    bool SavePrinterSelection(const PrinterSelection &selection, const zeviq::ZKString &key,
                              zeviq::ZKRegistryHive hive);
    // Selects the saved printer when it is still in the list; false when nothing complete is
    // saved, and, after a warning, when the printer is gone.
    bool RestorePrinterSelection(PrinterSelection &selection, const zeviq::ZKString &key,
                                 zeviq::ZKRegistryHive hive);

protected:
    zeviq::ZKArray<XPrinterInfo> m_printers;
};

#endif
