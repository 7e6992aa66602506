// The record-lock question of a started back office: a group, pass or vehicle held by another
// workstation asks whether to edit anyway, with its id or its code shown as written; No leaves
// the lock to its holder, Yes takes it over.
#include <gtest/gtest.h>

#include <string>

#include "OfficeTestSupport.h"
#include "QMX.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKString;

namespace {

// Who holds the lock of that kind and key; empty when nobody does.
std::string holder(int kind, const std::string &key)
{
    zeviq::ZKValue value;
    theAppDB.execute(ZKString::fromUtf8("select holder from dblock where locktype = " +
                                        std::to_string(kind) + " and lockkey = '" + key + "'"),
                     value);
    return value.toString().toUtf8();
}

TEST(RecordLock, AnotherHoldersLockAsksAndYesTakesItOver)
{
    quorraltest::Installation install;
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    const struct {
        const char *name;
        QMX::LockKind kind;
        int id;           // 0: by code
        const char *code; // a pass's code, with markup to show as written
        const char *answer;
        const char *question;
    } cases[] = {
        {"a group, No", QMX::LockContactGroup, 7, nullptr, "No",
         "The group with ID 7 is currently being edited by someone else."},
        {"a group, Yes", QMX::LockContactGroup, 8, nullptr, "Yes",
         "The group with ID 8 is currently being edited by someone else."},
        {"a vehicle, Yes", QMX::LockVehicle, 9, nullptr, "Yes",
         "The vehicle with ID 9 is currently being edited by someone else."},
        {"a pass, No", QMX::LockPass, 0, "P<b>1", "No",
         "The pass with code P&lt;b&gt;1 is currently being edited by someone else."},
        {"a pass, Yes", QMX::LockPass, 0, "P<b>2", "Yes",
         "The pass with code P&lt;b&gt;2 is currently being edited by someone else."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = c.code ? c.code : std::to_string(c.id);
        ASSERT_EQ(theAppDB.execute(ZKString::fromUtf8(
                      "insert into dblock (locktype, lockkey, holder, workstation, program, pid, "
                      "pidstart, taken) values (" +
                      std::to_string(c.kind) + ", '" + key +
                      "', 'someone-else', 'another-machine', 'Back Office', 1, '', "
                      "'2026-01-01 10:00:00')")),
                  0u);
        std::string text;
        quorraltest::answerBox(c.answer, &text);
        const bool edit = c.code ? QMX::lockForEdit(ZKString::fromUtf8(c.code), c.kind)
                                 : QMX::lockForEdit(c.id, c.kind);
        EXPECT_NE(text.find(c.question), std::string::npos) << text;
        const bool yes = std::string(c.answer) == "Yes";
        EXPECT_EQ(edit, yes);
        EXPECT_EQ(holder(c.kind, key) == "someone-else", !yes);
        if (yes) {
            if (c.code)
                QMX::unlockAfterEdit(ZKString::fromUtf8(c.code), c.kind);
            else
                QMX::unlockAfterEdit(c.id, c.kind);
            EXPECT_EQ(holder(c.kind, key), "");
        }
    }
    // A record nobody holds is locked without a question.
    EXPECT_TRUE(QMX::lockForEdit(10, QMX::LockContactGroup));
    EXPECT_NE(holder(QMX::LockContactGroup, "10"), "");
    QMX::unlockAfterEdit(10, QMX::LockContactGroup);
}

} // namespace
