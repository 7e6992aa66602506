// Fixtures of the card windows' and pass dialogs' tests: the back office started on a fresh
// database of an engine, pass types and passes made through the data library, the card print
// queue read back, and the print dialog answered.
#ifndef QUORRAL_TESTS_CARDTESTSUPPORT_H
#define QUORRAL_TESTS_CARDTESTSUPPORT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DbTestEngines.h"
#include "OfficeTestSupport.h"

class CDocument;
class QWidget;

namespace quorraltest {

class CardOffice : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A pass type; its id.
    int passType(const std::string &description, const std::string &prefix, int entries = 10,
                 int expiryCount = 1, int expiryUnit = 3);
    void pass(const std::string &code, int type, bool cancelled = false,
              const std::string &expires = "");
    // The queued codes of card type 1 (passes) or 2 (member cards), in queue order.
    std::vector<std::string> queued(int type) const;
    void option(const char *key, int value);
    // A PDF file name in the output folder, removed, and made the default printer.
    std::string printTo(const std::string &name);
    // Sends the command to the main frame as a menu item or key does.
    void command(unsigned id);

    Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    std::unique_ptr<RunningOffice> office;
};

// Answers the next modal dialog with the function, then closes what it left open.
void answerDialog(std::function<void(QWidget *)> answer, int seconds = 60);
// Accepts (or rejects) the next print dialog.
void answerPrintDialog(bool accept, bool *asked = nullptr);

} // namespace quorraltest

#endif
