// Tests of the log: levels, line format and rotation.
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKLog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace zeviq;

TEST(ZKLog, LevelsFormattingAndNullLog)
{
    zktest::TempFolder tmp;
    // The test does not create the folder "logs"; the log has to do so itself.
    ZKLog log("file:" + tmp.file("logs/app.log"), ZKLog::Debug);
    // Trace lies below the Debug level, so this line must be missing from the three counted below.
    log.trace("hidden %d", 1);
    // The message brings its own line end, which must not lead to an empty line in the log.
    log.debug("count %d of %s\n", 3, "five");
    log.error("failed %08X", 0xC1001007u);
    ZKLog::log(&log, ZKLog::Warn, "via pointer");
    ZKLog::log(nullptr, ZKLog::Error, "nowhere %d", 1); // must do nothing
    log.setLevel(ZKLog::Off);
    log.error("silenced");

    std::string text = tmp.read("logs/app.log");
    std::vector<std::string> lines;
    for (size_t p = 0, e; (e = text.find('\n', p)) != std::string::npos; p = e + 1)
        lines.push_back(text.substr(p, e - p));
    ASSERT_EQ(lines.size(), 3u) << text;
    // "YYYY-MM-DD HH:MM:SS.mmm LEVEL text"
    EXPECT_EQ(lines[0].size(), 24 + 6 + std::string("count 3 of five").size());
    // The first 23 characters are the date and time, which change from run to run, so the
    // comparison starts behind them. Level names are padded to five characters, as "WARN " shows.
    EXPECT_EQ(lines[0].substr(23), " DEBUG count 3 of five");
    EXPECT_EQ(lines[1].substr(23), " ERROR failed C1001007");
    EXPECT_EQ(lines[2].substr(23), " WARN  via pointer");

    // Descriptions that cannot be used are reported by a status: no path, a size that is not a
    // number, and an unknown kind.
    EXPECT_NE(log.addHandler("file:"), 0u);
    EXPECT_NE(log.addHandler("file:x;notanumber;2"), 0u);
    EXPECT_NE(log.addHandler("syslog:"), 0u);
}

TEST(ZKLog, RotatesAtItsSizeAcrossItsFileCount)
{
    zktest::TempFolder tmp;
    const std::string path = tmp.file("r.log");
    ZKLog log("file:" + path + ";200;3", ZKLog::Info);
    // Each line is 24 + 6 + 20 + 1 = 51 bytes: three fit in 200 bytes, the fourth starts a new file.
    for (int i = 0; i < 20; ++i)
        log.info("line %03d of the run.", i);

    // Twenty lines, three to a file, would fill seven files. The 3 in the description counts the
    // older files kept, so four remain with the current one.
    std::vector<ZKString> names = ZKFolder::list(tmp.path());
    EXPECT_EQ(names, (std::vector<ZKString>{"r.log", "r.log.1", "r.log.2", "r.log.3"}));
    for (const ZKString &n : names)
        EXPECT_LE(ZKFileInfo::size(tmp.file(n.toUtf8())), 200);
    // 20 lines in files of three: the current file holds lines 18-19, r.log.1 15-17,
    // r.log.2 12-14, r.log.3 9-11; older lines are gone.
    EXPECT_NE(tmp.read("r.log").find("line 019"), std::string::npos);
    EXPECT_NE(tmp.read("r.log").find("line 018"), std::string::npos);
    EXPECT_NE(tmp.read("r.log.1").find("line 015"), std::string::npos);
    EXPECT_NE(tmp.read("r.log.3").find("line 009"), std::string::npos);
    EXPECT_EQ(tmp.read("r.log.3").find("line 008"), std::string::npos);

    // With a count of 0 no older file is kept. These lines are 50 bytes each, so two fill the 100
    // bytes, and the last line must still be there.
    ZKLog once("file:" + tmp.file("z.log") + ";100;0");
    for (int i = 0; i < 5; ++i)
        once.info("line %03d of the run", i);
    EXPECT_FALSE(ZKFileInfo::exists(tmp.file("z.log.1")));
    EXPECT_NE(tmp.read("z.log").find("line 004"), std::string::npos);
    EXPECT_LE(ZKFileInfo::size(tmp.file("z.log")), 100);
}
