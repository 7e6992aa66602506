// A workstation writing records of the library at the same time as others:
//   dabrik_records_helper <type> <params> <job> <count> <name>
// It opens the database, waits for a line on its standard input so that all workstations
// start together, runs the job count times and exits 0 when every step succeeded.
// Jobs: "transactioncodes" saves new transaction codes <name>0 ... <name><count-1>;
// "pendingprint" queues the member card of contact <name> count times, looking after each
// whether the card is queued, and prints how many queueings it reported done and how often
// it found the card missing; "journals" saves count journals of terminal <name>, each with
// one line, numbered in its sessioncount, saving again one refused as busy; "invoices" saves
// count invoices of contact <name>, each with its scan code; "contacts" saves new contacts
// with the surname <name> and the first names 0 ... <count-1>; "points" books 1 point count
// times for member <name> in organisation 1 and redeems 1 point after every second booking,
// booking again one refused as busy; "guests" raises the guest count of organisation 1 and
// facility <name> by one and lowers it by one, count times; "passentries" uses one entry of
// pass <name> count times and prints how many uses succeeded; "passcodes" takes count codes
// of pass type <name> and prints them, one a line; "stock" books count single pieces on stock
// code <name>, two adds to one use, retrying a refused lock, and prints the adds and the uses
// that succeeded, the uses refused for want of stock and the refused locks; "holdstock" takes
// the lock of stock code <name>, prints "held" and waits for the end of its input.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Invoice.h"
#include "dabrik/Journal.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "dabrik/PendingPrint.h"
#include "dabrik/Stock.h"
#include "dabrik/TransactionCode.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBStatus.h"

namespace {

// A save refused as busy wrote nothing, and the cashier presses OK again: on a loaded machine
// another workstation can hold the file past the busy time. How often it was pressed again
// goes to standard error.
template <typename Save>
bool untilNotBusy(Save save)
{
    for (int again = 0;; ++again) {
        if (save())
            return true;
        if (zk_status_getLastError() != ZK_STATUS_BUSY || again == 20)
            return false;
        std::fprintf(stderr, "busy, saving again: %s\n",
                     db::DBDatabase::lastErrorText().toUtf8().c_str());
    }
}

bool saveTransactionCodes(int count, const std::string &name)
{
    for (int i = 0; i < count; ++i) {
        TransactionCode code;
        code.code(zeviq::ZKString(name + std::to_string(i)));
        code.type(TransactionCode::TypeStandard);
        if (!code.save(false)) {
            std::fprintf(stderr, "save %s%d: %s\n", name.c_str(), i,
                         db::DBDatabase::lastErrorText().toUtf8().c_str());
            return false;
        }
    }
    return true;
}

bool saveContacts(int count, const std::string &name)
{
    for (int i = 0; i < count; ++i) {
        Contact contact;
        contact.surname(zeviq::ZKString(name));
        contact.name(zeviq::ZKString(std::to_string(i)));
        if (!contact.save(false)) {
            std::fprintf(stderr, "save contact %s %d: %s\n", name.c_str(), i,
                         db::DBDatabase::lastErrorText().toUtf8().c_str());
            return false;
        }
    }
    return true;
}

bool queueCard(int count, int contact)
{
    int queued = 0, missing = 0;
    for (int i = 0; i < count; ++i) {
        queued += PendingPrint::add(contact, PendingPrint::TypeMember) ? 1 : 0;
        missing += PendingPrint::isPending(contact, PendingPrint::TypeMember) ? 0 : 1;
    }
    std::cout << queued << " " << missing << std::endl;
    return true;
}

bool saveJournals(int count, int terminal)
{
    for (int i = 0; i < count; ++i) {
        Journal journal;
        journal.setStandardLoggingParams(1, 0, "", "station", terminal, 1, 20001);
        journal.sessioncount(i);
        journal.amount(zeviq::ZKMoney(100));
        zeviq::ZKArray<JournalEntry> lines;
        JournalEntry line;
        line.entry(1);
        line.type(JournalEntry::TypeTransactionCode);
        line.amount(zeviq::ZKMoney(100));
        lines.add(line);
        zeviq::ZKArray<JournalPayment> payments;
        if (!untilNotBusy([&] { return journal.save(lines, payments); })) {
            std::fprintf(stderr, "journal %d of %d: %s\n", i, terminal,
                         db::DBDatabase::lastErrorText().toUtf8().c_str());
            return false;
        }
    }
    return true;
}

bool saveInvoices(int count, int contact)
{
    for (int i = 0; i < count; ++i) {
        Invoice invoice;
        invoice.contact(contact);
        invoice.invoicedate(zeviq::ZKDate(1, 3, 2026));
        invoice.amount(zeviq::ZKMoney(100));
        invoice.unpaid(zeviq::ZKMoney(100));
        if (!invoice.save()) {
            std::fprintf(stderr, "invoice %d of %d: %s\n", i, contact,
                         db::DBDatabase::lastErrorText().toUtf8().c_str());
            return false;
        }
    }
    return true;
}

bool bookPoints(int count, int member)
{
    for (int i = 0; i < count; ++i)
        for (int action : {int(LoyaltyPointsEntry::Add), int(LoyaltyPointsEntry::Redeem)}) {
            if (action == LoyaltyPointsEntry::Redeem && i % 2 == 0)
                continue;
            LoyaltyPointsEntry entry;
            entry.member(member);
            entry.action(action);
            entry.amount(1);
            entry.info("workstation");
            entry.setStandardLoggingParams(1, 1, "", "", 0, 0, 0);
            if (!untilNotBusy([&] { return LoyaltyPoints::book(entry); })) {
                std::fprintf(stderr, "book %d: %s\n", i,
                             db::DBDatabase::lastErrorText().toUtf8().c_str());
                return false;
            }
        }
    return true;
}

bool changeGuests(int count, int facility)
{
    for (int i = 0; i < count; ++i)
        for (int change : {1, -1})
            if (!VisitSession::changeGuests(1, facility, change, "", "", 0, 0, 0)) {
                std::fprintf(stderr, "guests %d: %s\n", i,
                             db::DBDatabase::lastErrorText().toUtf8().c_str());
                return false;
            }
    return true;
}

bool useEntries(int count, const std::string &code)
{
    Pass pass;
    if (!pass.load(zeviq::ZKString(code)))
        return false;
    int done = 0;
    for (int i = 0; i < count; ++i)
        done += pass.useOneEntry() ? 1 : 0;
    std::cout << done << std::endl;
    return true;
}

bool takePassCodes(int count, int type)
{
    PassType passType;
    if (!passType.load(type))
        return false;
    for (int i = 0; i < count; ++i) {
        const zeviq::ZKString code = passType.getNextCode(true);
        if (code.isEmpty())
            return false;
        std::cout << code.toUtf8() << "\n";
    }
    std::cout.flush();
    return true;
}

bool bookStock(int count, const std::string &code)
{
    const zeviq::ZKString key(code);
    long long added = 0, used = 0, short_ = 0, refused = 0;
    std::minstd_rand jitter(static_cast<unsigned>(getpid()));
    for (int i = 0; i < count; ++i) {
        const bool isUse = i % 3 == 2;
        int pauseMs = 1;
        for (;;) {
            const bool done = isUse ? Stock::use(7, key, 1, false) : Stock::add(7, key, 1);
            if (done) {
                ++(isUse ? used : added);
                break;
            }
            const unsigned status = zk_status_getLastError();
            if (status == DABRIK_STATUS_NOT_ENOUGH_STOCK) {
                ++short_;
                break;
            }
            if (status != DB_STATUS_LOCKED) {
                std::fprintf(stderr, "booking %d: status %x %s\n", i, status,
                             db::DBDatabase::lastErrorText().toUtf8().c_str());
                return false;
            }
            ++refused;
            // A growing, uneven pause leaves the holder the database: workstations asking again
            // at once, every millisecond, starve the one server that every other case shares.
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + jitter() % pauseMs));
            pauseMs = std::min(pauseMs * 2, 32);
        }
    }
    std::cout << added << " " << used << " " << short_ << " " << refused << std::endl;
    return true;
}

bool holdStock(const std::string &code)
{
    if (!theDabrik.getDB()->lockRecord(zeviq::ZKString(code), 5, false))
        return false;
    std::cout << "held" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s type params job count name\n", argv[0]);
        return 2;
    }
    theDabrik.InitInstance();
    db::DBGeneralDatabase db;
    if (db.open(std::atoi(argv[1]), zeviq::ZKString(argv[2])) != 0) {
        std::fprintf(stderr, "open: %s\n", db::DBDatabase::lastErrorText().toUtf8().c_str());
        return 1;
    }
    theDabrik.attachDB(&db, true);
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    const std::string job = argv[3];
    const int count = std::atoi(argv[4]);
    bool done = false;
    if (job == "transactioncodes")
        done = saveTransactionCodes(count, argv[5]);
    else if (job == "contacts")
        done = saveContacts(count, argv[5]);
    else if (job == "points")
        done = bookPoints(count, std::atoi(argv[5]));
    else if (job == "guests")
        done = changeGuests(count, std::atoi(argv[5]));
    else if (job == "pendingprint")
        done = queueCard(count, std::atoi(argv[5]));
    else if (job == "passentries")
        done = useEntries(count, argv[5]);
    else if (job == "passcodes")
        done = takePassCodes(count, std::atoi(argv[5]));
    else if (job == "stock")
        done = bookStock(count, argv[5]);
    else if (job == "holdstock")
        done = holdStock(argv[5]);
    else if (job == "journals")
        done = saveJournals(count, std::atoi(argv[5]));
    else if (job == "invoices")
        done = saveInvoices(count, std::atoi(argv[5]));
    theDabrik.attachDB(nullptr, false);
    db.close();
    theDabrik.ExitInstance();
    return done ? 0 : 1;
}
