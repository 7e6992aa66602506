// Card files: the binary form written and read back, the ini form read as the fallback, the
// rules of reading, embedded images, the shipped default designs, and files that are not card
// files.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/resource.h>

#include "TempFolder.h"
#include "lintrel/XImage.h"
#include "pellum/CardTemplate.h"
#include "pellum/PellumConfig.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKBinaryConfigFile.h"

using zeviq::ZKString;

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CardFile : public ::testing::Test {
protected:
    void SetUp() override { thePellumConfig.setDataDir(ZKString(tmp.file("data"))); }
    std::string png(const std::string &name, int w, int h, QColor colour = Qt::red)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = tmp.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        image.save(QString::fromStdString(path), "PNG");
        return path;
    }
    // Every temporary file the library made.
    size_t tempFiles() const
    {
        const std::string folder = thePellumConfig.getTempDir().toUtf8();
        if (!std::filesystem::is_directory(folder))
            return 0;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                 std::filesystem::directory_iterator()));
    }
    zktest::TempFolder tmp;
};

void expectSameSection(const CardSection &a, const CardSection &b)
{
    SCOPED_TRACE(a.name().toUtf8());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.flags() & ~(CardSection::Selected | CardSection::MouseOver), b.flags());
    EXPECT_EQ(a.text(), b.text());
    EXPECT_EQ(a.font(), b.font());
    EXPECT_EQ(a.fgColor(), b.fgColor());
    EXPECT_EQ(a.bgColor(), b.bgColor());
    EXPECT_EQ(a.bdColor(), b.bdColor());
    EXPECT_EQ(a.style(), b.style());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_DOUBLE_EQ(a.width(), b.width());
    EXPECT_DOUBLE_EQ(a.height(), b.height());
    EXPECT_DOUBLE_EQ(a.xpos(), b.xpos());
    EXPECT_DOUBLE_EQ(a.ypos(), b.ypos());
    EXPECT_EQ(a.angle(), b.angle());
}

TEST_F(CardFile, WrittenAndReadBackWithEveryPropertyAndTheOrder)
{
    const std::string picture = png("pictures/logo.png", 40, 20);
    CardTemplate design(1, "Gold");
    design.set("cardprefix", ZKString("GX"));
    design.set("cardstart", 100);
    struct Case {
        const char *name;
        int type, halign, valign, angle, style, size;
        uint32_t flags;
        const char *text;
        COLORREF fg, bg, bd;
        double x, y, w, h;
    } cases[] = {
        {"title", CardSection::Text, 0, 2, 90, 1, 14, CardSection::Opaque | CardSection::Shadow,
         "${fullname}", 0x0000FF, 0x00FF00, 0xFF0000, 1.5, 2.25, 40, 8},
        {"number", CardSection::Barcode, 2, 0, 0, 0, 8, CardSection::Overlay, "${id:6}", 0,
         0xFFFFFF, 0, 5, 35, 60, 14},
        {"photo", CardSection::Photo, 1, 1, 0, 2, 8,
         CardSection::Proportional | CardSection::Border, "", 0, 0xFFFFFF, 0x123456, 60, 5, 20, 25},
        {"logo", CardSection::Image, 1, 0, 0, 3, 8, CardSection::Fill | CardSection::Selected, "",
         0, 0xABCDEF, 0, 0, 0, 10, 10},
        {"notes", CardSection::Text, 1, 1, 270, 0, 6,
         CardSection::WrapText | CardSection::Outline | CardSection::MouseOver, "a\\nb", 0x010203,
         0xFFFFFF, 0, 3, 40, 30, 10},
    };
    for (const Case &c : cases) {
        CardSection *s = design.layout(c.name == std::string("notes") ? 1 : 0).addSection(c.name);
        s->flags(c.flags);
        s->type(c.type);
        s->hAlign(c.halign);
        s->vAlign(c.valign);
        s->angle(c.angle);
        s->style(c.style);
        s->size(c.size);
        s->text(c.text);
        s->fgColor(c.fg);
        s->bgColor(c.bg);
        s->bdColor(c.bd);
        s->xpos(c.x);
        s->ypos(c.y);
        s->width(c.w);
        s->height(c.h);
        if (c.type == CardSection::Image) {
            s->setImageFile(ZKString(picture));
            s->loadImage();
        }
        if (c.type == CardSection::Photo)
            s->imageName("${PHOTO}");
    }
    design.layout(0).getMainSection().bgColor(0x336699);
    design.layout(0).getMainSection().fill(true);

    const std::string path = tmp.file("Gold.card");
    ASSERT_EQ(0u, design.writeToFile(ZKString(path)));
    EXPECT_EQ("ZKCF", readAll(path).substr(0, 4));

    CardTemplate back;
    ASSERT_EQ(0u, back.readFromFile(ZKString(path)));
    for (int side = 0; side < 2; ++side) {
        const auto &a = design.layout(side).sections();
        const auto &b = back.layout(side).sections();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            expectSameSection(*a[i], *b[i]);
        expectSameSection(design.layout(side).getMainSection(), back.layout(side).getMainSection());
    }
    EXPECT_EQ(ZKString("GX"), back.getString("cardprefix"));
    EXPECT_EQ(100, back.getInt32("cardstart"));

    // The image came back from the file's own bytes, into a temporary file of its own, with
    // only the name's file part kept.
    const CardSection *logo = back.layout(0).findSection("logo");
    ASSERT_NE(nullptr, logo);
    EXPECT_EQ(ZKString("logo.png"), logo->imageName());
    EXPECT_TRUE(logo->ownsImageFile());
    EXPECT_NE(ZKString(picture), logo->imageFile());
    ASSERT_NE(nullptr, logo->image());
    EXPECT_EQ(40, logo->image()->getImageSize().cx);
    EXPECT_EQ(readAll(picture), readAll(logo->imageFile().toUtf8()));
    const std::string owned = logo->imageFile().toUtf8();
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(owned).permissions());
    {
        // A copy has a file of its own; either may go without taking the other's.
        CardTemplate copy(back);
        const CardSection *copied = copy.layout(0).findSection("logo");
        ASSERT_NE(nullptr, copied);
        EXPECT_NE(logo->imageFile(), copied->imageFile());
        EXPECT_TRUE(std::filesystem::exists(copied->imageFile().toUtf8()));
    }
    EXPECT_TRUE(std::filesystem::exists(owned));
    back.clear();
    EXPECT_FALSE(std::filesystem::exists(owned));

    // An image section whose file is gone saves neither image nor data, and reads back as text.
    std::filesystem::remove(picture);
    design.layout(0).findSection("logo")->loadImage();
    ASSERT_EQ(0u, design.writeToFile(ZKString(path)));
    CardTemplate again;
    ASSERT_EQ(0u, again.readFromFile(ZKString(path)));
    EXPECT_EQ(CardSection::Text, again.layout(0).findSection("logo")->type());
}

TEST_F(CardFile, IniFormIsReadAsTheFallbackWithItsRules)
{
    const std::string picture = png("designs/bg.png", 8, 8);
    tmp.write("designs/old.card",
              "; an older design\n"
              "[card]\nwidth=90\nheight=50\nimage=bg.png\nsections=a,b,c,d,e,f\n"
              "[a]\ntext=Hello\nangle=45\nfgcolor=#ff0000\ncolor=#0000ff\n"
              "bold=1\n"
              "[b]\nbarcode=1\nimage=${PHOTO}\n"
              "[c]\nimage=${PHOTO}\nbarcode=0\nitalic=true\n"
              "[d]\nangle=360\nhalign=7\nvalign=-1\nsize=5000\n"
              "[e]\nwidth=nan\nheight=-3\nxpos=1e9\nypos=inf\nsize=0\n"
              "[f]\nangle=180\ncolor=nonsense\n");
    CardTemplate design;
    design.layout(0).addSection("a")->style(2);
    ASSERT_EQ(0u, design.readFromFile(ZKString(tmp.file("designs/old.card"))));
    const CardLayout &front = design.layout(0);
    EXPECT_DOUBLE_EQ(90, front.width());
    EXPECT_EQ(CardSection::Side, front.getMainSection().type());
    ASSERT_NE(nullptr, front.getMainSection().image()) << "relative to the file's folder";
    EXPECT_EQ(ZKString(picture), front.getMainSection().imageFile());
    ASSERT_EQ(6u, front.sections().size());

    const CardSection &a = *front.sections()[0];
    EXPECT_EQ(0, a.angle());
    EXPECT_EQ(0xFF0000u, a.fgColor()) << "color after fgcolor wins";
    EXPECT_EQ(1, a.style()) << "bold alone given: italic cleared";
    EXPECT_EQ(CardSection::Text, a.type());

    const CardSection &b = *front.sections()[1];
    EXPECT_EQ(CardSection::Barcode, b.type());
    EXPECT_EQ(ZKString("${id:5}"), b.text());
    const CardSection &c = *front.sections()[2];
    EXPECT_EQ(CardSection::Photo, c.type());
    EXPECT_EQ(2, c.style());

    const CardSection &d = *front.sections()[3];
    EXPECT_EQ(0, d.angle());
    EXPECT_EQ(1, d.hAlign());
    EXPECT_EQ(1, d.vAlign());
    EXPECT_EQ(CardSection::Text, d.type()) << "alignment never reaches the type bits";
    EXPECT_EQ(1000, d.size());

    const CardSection &e = *front.sections()[4];
    EXPECT_DOUBLE_EQ(0, e.width());
    EXPECT_DOUBLE_EQ(0, e.height());
    EXPECT_DOUBLE_EQ(1000, e.xpos());
    EXPECT_DOUBLE_EQ(1000, e.ypos());
    EXPECT_EQ(1, e.size());
    const CardSection &f = *front.sections()[5];
    EXPECT_EQ(180, f.angle());
    EXPECT_EQ(0u, f.fgColor());

    // Neither style value: the style stays.
    tmp.write("designs/plain.card", "[card]\nsections=a\n[a]\ntext=x\n");
    CardTemplate plain;
    plain.layout(0).addSection("a")->style(3);
    ASSERT_EQ(0u, plain.readFromFile(ZKString(tmp.file("designs/plain.card"))));
    EXPECT_EQ(3, plain.layout(0).sections()[0]->style());
}

TEST_F(CardFile, SectionListsAreReadOnceByNameAndOnlyForKeysThatAreSections)
{
    // Without a list: background and footer.
    tmp.write("a.card", "[card]\n[footer]\ntext=f\n[background]\ntext=b\n[info]\nx=1\n");
    CardTemplate design;
    ASSERT_EQ(0u, design.readFromFile(ZKString(tmp.file("a.card"))));
    ASSERT_EQ(2u, design.layout(0).sections().size());
    EXPECT_EQ(ZKString("background"), design.layout(0).sections()[0]->name());
    EXPECT_EQ(ZKString("footer"), design.layout(0).sections()[1]->name());
    EXPECT_EQ(1, design.getInt32("x"));

    // Missing keys skipped, a name twice read once, side and info keys never sections, and a
    // list of 100,000 names read in linear time.
    std::string list = "one,missing,one,card,back,info,two";
    for (int i = 0; i < 100000; ++i)
        list += ",n" + std::to_string(i % 50);
    std::string ini = "[card]\nsections=" + list +
                      "\n[back]\n[info]\ny=2\n[one]\ntext=1\n"
                      "[two]\ntext=2\n";
    for (int i = 0; i < 50; ++i)
        ini += "[n" + std::to_string(i) + "]\ntext=n\n";
    tmp.write("b.card", ini);
    CardTemplate many;
    ASSERT_EQ(0u, many.readFromFile(ZKString(tmp.file("b.card"))));
    const auto &sections = many.layout(0).sections();
    ASSERT_EQ(52u, sections.size());
    EXPECT_EQ(ZKString("one"), sections[0]->name());
    EXPECT_EQ(ZKString("two"), sections[1]->name());

    // Read again: the listed sections are read in place, the others stay.
    many.layout(0).addSection("extra");
    ASSERT_EQ(0u, many.readFromFile(ZKString(tmp.file("b.card"))));
    EXPECT_EQ(53u, many.layout(0).sections().size());
}

TEST_F(CardFile, ShippedDefaultDesignsReadThroughTheFallbackAndWriteBackAsBinary)
{
    for (const char *name : {"default-member.card", "default-pass.card", "default-custom.card"}) {
        SCOPED_TRACE(name);
        const ZKString shipped = ZKString(ZK_RESOURCE_DIR) + "/" + name;
        CardTemplate design;
        ASSERT_EQ(0u, design.readFromFile(shipped));
        EXPECT_DOUBLE_EQ(86, design.layout(0).width());
        EXPECT_DOUBLE_EQ(54, design.layout(1).height());
        EXPECT_TRUE(design.layout(0).getMainSection().border());
        ASSERT_EQ(2u, design.layout(0).sections().size());
        EXPECT_EQ(CardSection::Text, design.layout(0).sections()[0]->type());
        EXPECT_EQ(1, design.layout(0).sections()[0]->style());
        EXPECT_EQ(CardSection::Barcode, design.layout(0).sections()[1]->type());
        EXPECT_EQ(ZKString("${id:5}"), design.layout(0).sections()[1]->text());
        EXPECT_TRUE(design.layout(1).sections().empty());

        const ZKString binary = ZKString(tmp.file(name));
        ASSERT_EQ(0u, design.writeToFile(binary));
        CardTemplate back;
        ASSERT_EQ(0u, back.readFromFile(binary));
        ASSERT_EQ(2u, back.layout(0).sections().size());
        for (size_t i = 0; i < 2; ++i)
            expectSameSection(*design.layout(0).sections()[i], *back.layout(0).sections()[i]);
    }
}

TEST_F(CardFile, FilesThatAreNoCardFilesChangeNothing)
{
    const std::string good = tmp.file("good.card");
    {
        CardTemplate design;
        design.layout(0).addSection("name")->text("x");
        ASSERT_EQ(0u, design.writeToFile(ZKString(good)));
    }
    const std::string bytes = readAll(good);
    std::mt19937 random(57);
    std::string noise(4096, '\0');
    for (char &c : noise)
        c = static_cast<char>(random());
    std::string changed = bytes;
    changed[changed.size() / 2] ^= 0x20;
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 7)},
        {"one byte changed", changed},
        {"empty", ""},
        {"random bytes", noise},
        {"ini with NUL", std::string("[card]\nsections=a\0\n[a]\ntext=x\n", 29)},
        {"ini with invalid UTF-8", "[card]\nsections=a\n[a]\ntext=\xC3\x28\n"},
        {"ini without a side", "[a]\ntext=x\n"},
        {"plain text", "hello"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tmp.write("bad.card", c.bytes);
        CardTemplate design(1, "Keep");
        design.layout(0).addSection("kept")->text("k");
        EXPECT_EQ(ZK_STATUS_MALFORMED, design.readFromFile(ZKString(tmp.file("bad.card"))));
        ASSERT_EQ(1u, design.layout(0).sections().size());
        EXPECT_EQ(ZKString("kept"), design.layout(0).sections()[0]->name());
        EXPECT_EQ(ZKString("Keep"), design.name());
    }
    CardTemplate design;
    EXPECT_NE(0u, design.readFromFile(ZKString(tmp.file("missing.card"))));
    EXPECT_NE(0u, design.readFromFile(ZKString(tmp.path())));

    // A file that cannot be written is reported and the old design stays.
    EXPECT_NE(0u, design.writeToFile(ZKString(tmp.file("no/such/folder/x.card"))));
    std::filesystem::create_directory(tmp.file("locked"));
    tmp.write("locked/x.card", bytes);
    std::filesystem::permissions(tmp.file("locked"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_NE(0u, design.writeToFile(ZKString(tmp.file("locked/x.card"))));
        EXPECT_EQ(bytes, readAll(tmp.file("locked/x.card")));
    }
    std::filesystem::permissions(tmp.file("locked"), std::filesystem::perms::owner_all);

    // A write cut off by the file size limit (one that binds root too) keeps the old file.
    CardTemplate large;
    large.layout(0).addSection("long")->text(ZKString(std::string(100000, 'x')));
    tmp.write("limited.card", bytes);
    ASSERT_LT(bytes.size(), 8192u);
    rlimit before{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &before));
    rlimit limited = before;
    limited.rlim_cur = 8192;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limited));
    const unsigned status = large.writeToFile(ZKString(tmp.file("limited.card")));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(0u, status);
    EXPECT_EQ(bytes, readAll(tmp.file("limited.card")));
}

TEST_F(CardFile, OnlyPicturesAreEmbeddedAndTheirExtensionIsChecked)
{
    // A design may name any file as its image: one that is no picture is never embedded.
    tmp.write("secret.txt", "not a picture");
    tmp.write("x.card", "[card]\nsections=a,b\n[a]\nimage=" + tmp.file("secret.txt") +
                            "\n[b]\nimage=" + png("p.png", 4, 4) + "\n");
    CardTemplate design;
    ASSERT_EQ(0u, design.readFromFile(ZKString(tmp.file("x.card"))));
    zeviq::ZKConfigKey root;
    design.saveToKey(root, "");
    EXPECT_FALSE(root.findKey("a")->valueExists("imagedata"));
    EXPECT_FALSE(root.findKey("a")->valueExists("image"));
    EXPECT_TRUE(root.findKey("b")->valueExists("imagedata"));

    // The temporary file of embedded bytes takes the name's extension only when it is plain.
    const std::string picture = readAll(tmp.file("p.png"));
    for (const auto &[name, ext] :
         std::vector<std::pair<std::string, std::string>>{{"logo.png", ".png"},
                                                          {"logo.JPEG2000", ".JPEG2000"},
                                                          {"logo.a/../b", ".img"},
                                                          {"logo", ".img"},
                                                          {"logo.toolongext", ".img"},
                                                          {"logo.p g", ".img"}}) {
        SCOPED_TRACE(name);
        zeviq::ZKConfigKey tree;
        tree.findOrCreateKey("card")->setValue("sections", ZKString("i"));
        zeviq::ZKConfigKey *key = tree.findOrCreateKey("i");
        key->setValue("image", ZKString(name));
        key->setValue("imagedata", zeviq::ZKBuffer(picture.data(), picture.size()));
        CardTemplate t;
        t.loadFromKey(tree, ZKString(tmp.path()));
        const CardSection *section = t.layout(0).sections()[0];
        EXPECT_TRUE(section->imageFile().endsWith(ZKString(ext)));
        EXPECT_TRUE(section->imageFile().startsWith(thePellumConfig.getTempDir()));
    }
    EXPECT_EQ(0u, tempFiles());
}

TEST(CardSectionStream, WritesAndReadsEveryPropertyAndRefusesAStreamCutShort)
{
    CardSection s;
    s.name("n");
    s.type(CardSection::Barcode);
    s.text("${id}");
    s.width(12.5);
    s.angle(270);
    s.fgColor(0x123456);
    std::ostringstream out;
    ASSERT_EQ(0u, s.writeToStream(out));
    CardSection back;
    std::istringstream in(out.str());
    ASSERT_EQ(0u, back.readFromStream(in));
    EXPECT_EQ(s.flags(), back.flags());
    EXPECT_EQ(s.text(), back.text());
    EXPECT_DOUBLE_EQ(12.5, back.width());
    EXPECT_EQ(270, back.angle());
    EXPECT_EQ(0x123456u, back.fgColor());
    std::istringstream cut(out.str().substr(0, out.str().size() - 3));
    CardSection other;
    EXPECT_NE(0u, other.readFromStream(cut));
    EXPECT_TRUE(other.name().isEmpty());
}

} // namespace
