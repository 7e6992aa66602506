// The numbered strings the kiosk and the application base both define: the kiosk's screens
// show the kiosk's text and the base's boxes the base's, whatever the other catalogue holds.
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "FixedMetricsDC.h"
#include "ScreensTestSupport.h"
#include "fennick/Fennick.h"
#include "screens/ScreenText.h"

using turneltest::KioskScreens;

namespace {

// Every numbered text of a string file, as its module reads it.
std::map<unsigned, std::string> catalogue(const std::string &path)
{
    const zeviq::ZKResourceModule module{zeviq::ZKString(path)};
    std::map<unsigned, std::string> texts;
    std::ifstream in(path);
    const std::regex numbered(R"(^\s*(\d+)\s*=)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        zeviq::ZKString text;
        if (std::regex_search(line, m, numbered) &&
            module.findString(static_cast<unsigned>(std::stoul(m[1])), text))
            texts[static_cast<unsigned>(std::stoul(m[1]))] = text.toUtf8();
    }
    return texts;
}

class KioskStrings : public KioskScreens {
public:
    void SetUp() override { start(); }

    std::string painted()
    {
        zktest::FixedMetricsDC dc(96, false, CSize(1024, 768));
        view.paint(dc);
        std::string out;
        for (const auto &drawn : dc.texts())
            out += drawn.text.toStdString() + "\n";
        return out;
    }
};

TEST_F(KioskStrings, EachSharedIdShowsTheKiosksTextInTheKioskAndTheBasesInTheBase)
{
    const auto kiosk = catalogue(ZK_RESOURCE_DIR "/turnel/Turnel.strings");
    const auto base = catalogue(ZK_RESOURCE_DIR "/Fennick.strings");
    ASSERT_FALSE(base.empty());
    bool shared = false;
    for (const auto &[id, baseText] : base) {
        const auto own = kiosk.find(id);
        if (own == kiosk.end())
            continue;
        shared = true;
        SCOPED_TRACE(id);
        ASSERT_NE(own->second, baseText);
        EXPECT_EQ(own->second, ScreenText::string(id, "").toUtf8());
        EXPECT_EQ(baseText, theFennick.getString(id).toUtf8());
    }
    EXPECT_TRUE(shared);

    // The scan screen's prompt is the kiosk's own, not the base's server message.
    const std::string screen = painted();
    EXPECT_NE(std::string::npos, screen.find("Please scan your member card\n")) << screen;
    EXPECT_EQ(std::string::npos, screen.find("not enabled on server")) << screen;
}

} // namespace
