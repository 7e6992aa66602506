// Tests of the receipt printer driver on a pseudo-terminal and on files.
#include "brisco/ZKReceiptPrinter.h"

#include "trevik/zk_status.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// The kernel's termios2, to read back speeds that have no B constant.
struct termios2 {
    // The fields and their order must match the kernel's struct, because the TCGETS2 call writes
    // straight into this memory. The TCGETS2 macro also takes the size of struct termios2, so the
    // type has to be complete and carry exactly this name.
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    // The kernel keeps 19 control characters here, fewer than the C library's own termios. With
    // another count the two speed fields would be read from the wrong place.
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};

namespace fs = std::filesystem;
using util::ZKReceiptPrinter;
using util::ZKReceiptPrinterCmd;
using zeviq::ZKString;

namespace {

void writeFile(const fs::path &path, const std::string &text)
{
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before a driver opens it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path &path)
{
    // A missing file reads as an empty string. Binary mode and stream buffer iterators keep zero
    // bytes, ESC and white space as they are.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A pseudo-terminal standing in for the printer's serial line: the driver opens the
// slave by name, the test reads what arrives on the master.
class Pty {
public:
    Pty()
    {
        char name[128];
        // When openpty fails, name_ stays empty, and that is what ok() reports.
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
            name_ = name;
    }
    ~Pty()
    {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    bool ok() const { return !name_.empty(); }
    const std::string &name() const { return name_; }
    int slave() const { return slave_; }

    // Reads until `count` bytes arrived; gives up when nothing comes for a long while.
    std::string read(size_t count)
    {
        std::string out;
        // The ten second limit applies to each wait, not to the whole read. On a timeout the
        // caller gets what came so far, so a comparison fails instead of hanging. One read may
        // take in more than count bytes, so surplus output that has already arrived shows up too.
        while (out.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }
    // Whatever is waiting now, without blocking.
    std::string drain()
    {
        std::string out;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            // A zero timeout makes poll return at once, so an empty result means that nothing is
            // waiting at this moment.
            if (::poll(&p, 1, 0) <= 0)
                return out;
            char buf[4096];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                return out;
            out.append(buf, static_cast<size_t>(n));
        }
    }

private:
    int master_ = -1;
    // Held open for the life of the object, so the terminal and its settings outlast each printer
    // that opens and closes it by name. The tests also use it to look at or stop the line the
    // driver writes to.
    int slave_ = -1;
    std::string name_;
};

// Commands of a small printer without a print-mode command.
const char *const plainModel = R"([info]
manufacturer=Test
model=Plain

[features]
standard_width=42
condensed_width=56

[commands]
clear=1B,40
boldon=1B,45,01
boldoff=1B,45,00
underlineon=1B,2D,01
underlineoff=1B,2D,00
wideon=1B,57,01
wideoff=1B,57,00
fullcut=1D,56,00
opencashdrawer=1B,70,00,19,FA
)";

// The same printer with a print-mode command that gives bold and wide.
const char *const printModeModel = R"([info]
manufacturer=Test
model=Print mode

[features]
standard_width=48
pmode_bold=08
pmode_wide=20
pmode_italic=0

[commands]
printmode=1B,21
boldon=1B,45,01
boldoff=1B,45,00
wideon=1B,57,01
wideoff=1B,57,00
)";

struct PrinterOnPty : ::testing::Test {
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without a terminal.
    void SetUp() override { ASSERT_TRUE(pty.ok()); }

    void openWith(const char *model, int flags = ZKReceiptPrinter::ModeSerial, int baud = 9600)
    {
        writeFile(dir / "model.ini", model);
        ASSERT_EQ(printer.open(pty.name(), (dir / "model.ini").string(), flags, baud), 0u);
    }
    // Flushes first, since written bytes stay in the driver's buffer until then. The argument only
    // tells how many bytes to wait for; the caller still has to compare the result.
    std::string sent(const std::string &expectedSoFar)
    {
        EXPECT_EQ(printer.flush(), 0u);
        return pty.read(expectedSoFar.size());
    }

    // Members are destroyed in reverse order: the printer goes first, while its terminal still
    // exists, and the folder with the model file goes last.
    zktest::TempFolder dir;
    Pty pty;
    ZKReceiptPrinter printer;
};

} // namespace

TEST(ReceiptPrinterCmd, ParsesHexValuesUpToEightBytes)
{
    struct Case {
        const char *text;
        // A std::string rather than a pointer, because a command may contain zero bytes. 1D,56,00
        // needs the explicit length 3, or the expected text would end after two bytes.
        std::string bytes;
    } cases[] = {
        {"1B,40", "\x1B\x40"},
        {"1,2,3,4,5,6,7,8,9,A", "\x01\x02\x03\x04\x05\x06\x07\x08"},
        {"", ""},
        {" 1b , 40 ", "\x1B\x40"},
        {"1D,56,00", std::string("\x1D\x56\x00", 3)},
    };
    // Of ten values only the first eight are kept, yet the text still counts as valid. Empty text
    // is valid as well and gives a command of length 0.
    for (const Case &c : cases) {
        const ZKReceiptPrinterCmd cmd(c.text);
        EXPECT_EQ(std::string(cmd.data(), static_cast<size_t>(cmd.length())), c.bytes) << c.text;
        EXPECT_TRUE(ZKReceiptPrinterCmd::isValidText(c.text)) << c.text;
    }
    ZKReceiptPrinterCmd assigned;
    assigned = ZKString("1B,40");
    // Commands compare by their bytes, so the case of the hex digits does not matter. A trailing
    // 00 does, as it makes the command three bytes long instead of two.
    EXPECT_TRUE(assigned == ZKReceiptPrinterCmd("1b,40"));
    EXPECT_FALSE(assigned == ZKReceiptPrinterCmd("1B,40,00"));

    // Each value must be one byte written in hex digits with commas between them. 100 is refused
    // because hexadecimal 100 is 256, one more than a byte can hold.
    for (const char *garbled : {"1B,ZZ", "1B,100", "ESC @", "1B;40", "-1"})
        EXPECT_FALSE(ZKReceiptPrinterCmd::isValidText(garbled)) << garbled;
}

TEST_F(PrinterOnPty, TextWithAttributesCutAndCashDrawer)
{
    openWith(plainModel);
    EXPECT_FALSE(printer.hasPrintMode());
    EXPECT_TRUE(printer.isBuffered());

    EXPECT_TRUE(printer.bold(true));
    EXPECT_TRUE(printer.bold(true)); // already on: nothing sent
    EXPECT_TRUE(printer.write("Total"));
    EXPECT_TRUE(printer.bold(false));
    EXPECT_TRUE(printer.underline(true));
    // The low byte of U+211B is 1B, which is ESC. Cutting the character down to one byte would
    // start a printer command in the middle of the text, so it has to become '?'. U+00E9 fits
    // Latin-1 and goes out as the single byte E9.
    EXPECT_TRUE(printer.write(u"Caf\u00e9 \u211B\n")); // beyond Latin-1 becomes '?', never ESC
    EXPECT_FALSE(printer.italic(true));                // no such command: nothing sent
    EXPECT_TRUE(printer.cutPaper(true));               // only a full cut: sent instead
    EXPECT_TRUE(printer.openCashDrawer());

    // Nothing reaches the printer before flush.
    EXPECT_EQ(pty.drain(), "");
    // The first part is 3 + 5 + 3 = 11 bytes, given as a length because it ends in a zero byte.
    // The literal is split before "Caf" since C, a and f are hex digits and would be taken into
    // the \x01 escape. Underline is not switched off by the cut, so no such command is expected.
    const std::string expected = std::string("\x1B\x45\x01"
                                             "Total"
                                             "\x1B\x45\x00",
                                             11) +
                                 "\x1B\x2D\x01"
                                 "Caf\xE9 ?\n" +
                                 std::string("\x1D\x56\x00", 3) +
                                 std::string("\x1B\x70\x00\x19\xFA", 5);
    EXPECT_EQ(sent(expected), expected);
    EXPECT_EQ(printer.width(), 42);
    EXPECT_EQ(printer.width(true), 56);
}

TEST_F(PrinterOnPty, ClearTurnsEveryAttributeOffEvenWithoutTheCommand)
{
    // This model has no clear, no cut command and no condensed width, which is what the checks
    // below depend on.
    writeFile(dir / "model.ini",
              "[info]\n[features]\n[commands]\nboldon=1B,45,01\nboldoff=1B,45,00\n");
    ASSERT_EQ(
        printer.open(pty.name(), (dir / "model.ini").string(), ZKReceiptPrinter::ModeSerial, 9600),
        0u);
    EXPECT_TRUE(printer.bold(true));
    // The result is false because there is no command to send, but the driver still forgets that
    // bold was on. Without that the next bold(true) would be taken as already done and send
    // nothing.
    EXPECT_FALSE(printer.clear());
    EXPECT_TRUE(printer.bold(true)); // off after clear, so it is sent again
    EXPECT_FALSE(printer.cutPaper(false));
    // A width the model file does not give reads as 0.
    EXPECT_EQ(printer.width(true), 0);
    const std::string expected("\x1B\x45\x01\x1B\x45\x01", 6);
    EXPECT_EQ(sent(expected), expected);
}

TEST_F(PrinterOnPty, SetFontUsesThePrintModeCommand)
{
    openWith(printModeModel);
    EXPECT_TRUE(printer.hasPrintMode());

    // Attribute names are matched without regard to case, so this request and the next one mean
    // the same.
    EXPECT_TRUE(printer.setFont("Bold,WIDE"));
    EXPECT_TRUE(printer.setFont("bold,wide")); // already so: nothing sent
    EXPECT_TRUE(printer.setFont("standard"));  // no pmode_standard: mode byte 0
    // The mode byte joins the bits of the model file: 08 for bold and 20 for wide give 28, sent
    // after 1B 21. The bold and wide commands of the model are not used. Two sequences for three
    // calls show that the repeated request sent nothing.
    const std::string expected("\x1B\x21\x28\x1B\x21\x00", 6);
    EXPECT_EQ(sent(expected), expected);
}

TEST_F(PrinterOnPty, SetFontWithoutPrintModeSwitchesOnlyWhatChanges)
{
    openWith(plainModel);
    EXPECT_TRUE(printer.underline(true));
    // Underline is already on from the line above, so only wide and bold are sent.
    EXPECT_TRUE(printer.setFont("bold,wide,underline"));
    // The call fails for want of an italic command, yet it still switches off the three attributes
    // that are not in the new font. False therefore does not mean that the printer was left
    // unchanged.
    EXPECT_FALSE(printer.setFont("italic")); // no italic command in this model
    // Changes go out in a fixed order, wide before bold before underline, whatever order the font
    // text names them in.
    const std::string expected =
        std::string("\x1B\x2D\x01", 3) +
        std::string("\x1B\x57\x01\x1B\x45\x01", 6) +            // wide on, bold on
        std::string("\x1B\x57\x00\x1B\x45\x00\x1B\x2D\x00", 9); // wide, bold, underline off
    EXPECT_EQ(sent(expected), expected);
}

TEST_F(PrinterOnPty, LineSettingsReadBackAsConfigured)
{
    using P = ZKReceiptPrinter;
    struct Case {
        int flags;
        int baud;
        speed_t speed;
        // Bits in a Set field must be on and bits in a Clear field must be off. A bit named in
        // neither is not checked, which is why the last row can leave them at 0 and test the speed
        // alone.
        tcflag_t size, cflagSet, cflagClear, iflagSet, iflagClear;
    } cases[] = {
        {0, 9600, B9600, CS8, CLOCAL | CREAD, PARENB | CSTOPB | CRTSCTS, 0, INPCK | IXON | IXOFF},
        {P::ParityEven | P::StopBits2 | P::ParityCheck, 19200, B19200, CS8, PARENB | CSTOPB,
         PARODD | CMSPAR, INPCK, 0},
        {P::ParityOdd | P::DataBits7 | P::CtsFlowControl, 115200, B115200, CS7,
         PARENB | PARODD | CRTSCTS, CMSPAR | CSTOPB, 0, IXON | IXOFF},
        {P::ParityMark | P::StopBits15 | P::XonXoffOutput, 2400, B2400, CS8,
         PARENB | PARODD | CMSPAR | CSTOPB, 0, IXON, IXOFF},
        {P::ParitySpace | P::XonXoffInput | P::DtrOn, 110, B110, CS8, PARENB | CMSPAR, PARODD,
         IXOFF, IXON},
        {0, 1000, B9600, CS8, 0, 0, 0, 0}, // not an accepted speed: 9600
    };
    writeFile(dir / "model.ini", plainModel);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        // What the driver asks of the line...
        termios wanted{};
        // Starts from what the line holds now rather than from zeros, so applyTo has to switch
        // unwanted bits off as well as wanted ones on.
        ASSERT_EQ(tcgetattr(pty.slave(), &wanted), 0);
        util::ZKSerialLine::applyTo(wanted, P::serialSettings(c.flags, c.baud));
        EXPECT_EQ(wanted.c_cflag & CSIZE, c.size);
        EXPECT_EQ(wanted.c_cflag & c.cflagSet, c.cflagSet);
        EXPECT_EQ(wanted.c_cflag & c.cflagClear, 0u);
        EXPECT_EQ(wanted.c_iflag & c.iflagSet, c.iflagSet);
        EXPECT_EQ(wanted.c_iflag & c.iflagClear, 0u);
        EXPECT_EQ(wanted.c_oflag & OPOST, 0u); // raw: commands must go out unchanged
        // ICANON would hold input back until a line is complete, and ECHO would send received
        // bytes back to the printer.
        EXPECT_EQ(wanted.c_lflag & (ICANON | ECHO), 0u);

        // ...is what the port holds after open. A pseudo-terminal always keeps eight
        // data bits without parity, so those two are compared on the request only.
        P p;
        ASSERT_EQ(p.open(pty.name(), (dir / "model.ini").string(), P::ModeSerial | c.flags, c.baud),
                  0u);
        termios t{};
        // Settings belong to the terminal and not to one descriptor, so the test's own slave
        // descriptor shows what the driver set through another.
        ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        // The speed bits are left out as well, since the two speed checks above already cover
        // them.
        const tcflag_t ptyFixed = CSIZE | PARENB | CBAUD | CIBAUD;
        EXPECT_EQ(t.c_cflag & ~ptyFixed, wanted.c_cflag & ~ptyFixed);
        EXPECT_EQ(t.c_iflag, wanted.c_iflag);
        EXPECT_EQ(t.c_oflag, wanted.c_oflag);
        EXPECT_EQ(t.c_lflag, wanted.c_lflag);
    }

    // Speeds without a B constant are set exactly.
    for (int baud : {14400, 56000, 128000, 256000}) {
        P p;
        ASSERT_EQ(p.open(pty.name(), (dir / "model.ini").string(), P::ModeSerial, baud), 0u);
        termios2 t2{};
        // This call gives the speeds as plain numbers, so 14400 can be compared directly. The
        // ordinary termios call has no constant to name such a speed.
        ASSERT_EQ(ioctl(pty.slave(), TCGETS2, &t2), 0);
        EXPECT_EQ(t2.c_ospeed, static_cast<speed_t>(baud));
        EXPECT_EQ(t2.c_ispeed, static_cast<speed_t>(baud));
    }
}

TEST_F(PrinterOnPty, PrinterThatTakesNothingDoesNotHangTheCaller)
{
    openWith(plainModel);
    printer.setWriteTimeout(200);
    // Output is suspended for the terminal as a whole, so it also stops what the driver writes
    // through its own descriptor.
    ASSERT_EQ(tcflow(pty.slave(), TCOOFF), 0); // the line is held, as by a printer that is off line
    printer.write("receipt line\n");
    // The write above only fills the buffer, so the stalled line first shows here.
    EXPECT_EQ(printer.flush(), ZK_STATUS_TIMEOUT);

    // Nothing was lost: once the line moves again the same bytes go out.
    ASSERT_EQ(tcflow(pty.slave(), TCOON), 0);
    // The flush inside sent() is the second attempt. It works only because the timed-out flush
    // kept its unsent bytes.
    EXPECT_EQ(sent("receipt line\n"), "receipt line\n");
}

TEST(ReceiptPrinter, ModelFilesWithMissingOrGarbledSectionsAreRefused)
{
    zktest::TempFolder dir;
    const std::string out = (dir / "out.txt").string();
    struct Case {
        const char *what;
        const char *text;
        unsigned status;
    } cases[] = {
        {"no commands section", "[info]\nmodel=x\n[features]\nstandard_width=42\n",
         ZK_STATUS_MALFORMED},
        {"no info section", "[features]\n[commands]\nclear=1B,40\n", ZK_STATUS_MALFORMED},
        {"unreadable command", "[info]\n[features]\n[commands]\nclear=ESC @\n",
         ZK_STATUS_MALFORMED},
        {"line that is no value", "[info]\n[features]\nstandard_width 42\n[commands]\n",
         ZK_STATUS_MALFORMED},
        {"command without its name", "[info]\n[features]\n[commands]\n1B,40\n",
         ZK_STATUS_MALFORMED},
        {"value before any section", "clear=1B,40\n[info]\n[features]\n[commands]\n",
         ZK_STATUS_MALFORMED},
        {"width not a number", "[info]\n[features]\nstandard_width=wide\n[commands]\n",
         ZK_STATUS_MALFORMED},
        {"print-mode bit not hex",
         "[info]\n[features]\npmode_bold=bold\n[commands]\nprintmode=1B,21\n", ZK_STATUS_MALFORMED},
        {"sound", "; comment\n[info]\nmodel=x\n\n[features]\n[commands]\nclear = 1B, 40\n",
         ZK_STATUS_SUCCESS},
    };
    // A new printer for each row, as the last row opens successfully and an open printer refuses a
    // second open.
    for (const Case &c : cases) {
        writeFile(dir / "model.ini", c.text);
        ZKReceiptPrinter p;
        EXPECT_EQ(p.open(out, (dir / "model.ini").string(), ZKReceiptPrinter::ModeNewFile, 0),
                  c.status)
            << c.what;
        // A refused model file must also leave the printer closed, not half open on its output.
        EXPECT_EQ(p.isOpen(), c.status == ZK_STATUS_SUCCESS) << c.what;
    }

    ZKReceiptPrinter p;
    // A model file that does not exist gives a different status from one that can be read but is
    // garbled.
    EXPECT_EQ(p.open(out, (dir / "missing.ini").string(), ZKReceiptPrinter::ModeNewFile, 0),
              ZK_STATUS_NOT_OPEN);
    EXPECT_FALSE(p.isOpen());
}

TEST(ReceiptPrinter, WidthsMayBeWrittenInHexadecimalOrOctal)
{
    zktest::TempFolder dir;
    // The prefix picks the base: 0x38 is 3 * 16 + 8 = 56 and 070 is 7 * 8 = 56. A leading zero
    // therefore changes the value, and 070 is not 70. Spaces around the number are ignored.
    const std::pair<const char *, int> cases[] = {{"0x38", 56}, {"0X38", 56}, {"070", 56},
                                                  {"56", 56},   {"0", 0},     {" 0x2a ", 42}};
    for (const auto &[text, width] : cases) {
        SCOPED_TRACE(text);
        writeFile(dir / "model.ini", std::string("[info]\n[features]\nstandard_width=") + text +
                                         "\ncondensed_width=" + text + "\n[commands]\n");
        ZKReceiptPrinter p;
        ASSERT_EQ(p.open((dir / "out.txt").string(), (dir / "model.ini").string(),
                         ZKReceiptPrinter::ModeNewFile, 0),
                  0u);
        EXPECT_EQ(p.width(false), width);
        EXPECT_EQ(p.width(true), width);
    }
}

TEST(ReceiptPrinter, OpenAndOutputFiles)
{
    zktest::TempFolder dir;
    const fs::path out = dir / "receipt.txt";
    writeFile(dir / "model.ini", plainModel);
    const std::string model = (dir / "model.ini").string();

    // A port that cannot be opened leaves the printer closed and says so.
    ZKReceiptPrinter p;
    // The model file is sound here, so the status can only come from the port, whose folder does
    // not exist.
    EXPECT_EQ(p.open((dir / "no" / "such").string(), model, 0, 0), ZK_STATUS_NOT_OPEN);
    EXPECT_FALSE(p.isOpen());

    // A new output file replaces an existing one and receives only what is written.
    writeFile(out, "old contents");
    ASSERT_EQ(p.open(out.string(), model, ZKReceiptPrinter::ModeNewFile, 0), 0u);
    // Refused because the printer is still open; the first opening stays usable, as the writes
    // below show.
    EXPECT_EQ(p.open(out.string(), model, ZKReceiptPrinter::ModeNewFile, 0),
              ZK_STATUS_ALREADY_OPEN);
    // The old contents are gone as soon as the file is opened, before anything is written.
    EXPECT_EQ(readFile(out), "");
    p.write("line\n");
    EXPECT_TRUE(p.clear());
    // There is no flush before this, so close itself has to send what is still in the buffer.
    EXPECT_EQ(p.close(), 0u);
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(readFile(out), "line\n\x1B\x40");

    // Other modes open the file as it exists and write from its start.
    ASSERT_EQ(p.open(out.string(), model, 0, 0), 0u);
    p.write("LI");
    EXPECT_EQ(p.close(), 0u);
    // The file is not cut short on opening: LI replaces the first two bytes of "line" and the rest
    // stays.
    EXPECT_EQ(readFile(out), "LIne\n\x1B\x40");
    // Without ModeNewFile a missing file is an error and is not created.
    EXPECT_EQ(p.open((dir / "absent.txt").string(), model, 0, 0), ZK_STATUS_NOT_OPEN);

    // A write error reaches the caller.
    if (fs::exists("/dev/full")) {
        // This device opens normally but fails each write for lack of space. The error can thus
        // appear only when the buffer is sent, in flush and again in close, which still has the
        // bytes to report.
        ASSERT_EQ(p.open("/dev/full", model, 0, 0), 0u);
        p.write("lost?");
        EXPECT_NE(p.flush(), 0u);
        EXPECT_NE(p.close(), 0u);
    }
}

TEST(ReceiptPrinter, ShippedModelFilesLoad)
{
    zktest::TempFolder dir;
    const fs::path models = fs::path(ZK_TEST_SOURCE_DIR) / "resources" / "printers";
    int count = 0;
    for (const auto &entry : fs::directory_iterator(models)) {
        if (entry.path().extension() != ".ini")
            continue;
        ++count;
        ZKReceiptPrinter p;
        EXPECT_EQ(p.open((dir / "out.bin").string(), entry.path().string(),
                         ZKReceiptPrinter::ModeNewFile, 0),
                  0u)
            << entry.path();
        // A model file has to give a standard width, because a missing one would read as 0.
        EXPECT_GT(p.width(false), 0) << entry.path();
        // Models without a print-mode command are only loaded and checked for their width, as they
        // may lack the commands these calls need.
        if (p.hasPrintMode()) {
            EXPECT_TRUE(p.clear()) << entry.path();
            EXPECT_TRUE(p.setFont("bold")) << entry.path();
            EXPECT_TRUE(p.setFont("standard")) << entry.path();
        }
    }
    // Without this check an empty folder would let the test pass with nothing loaded.
    EXPECT_GT(count, 0);
}
