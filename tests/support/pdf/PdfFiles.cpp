// The PDF read-backs on poppler's tools, run with an argument vector through the core
// library's process helper.
#include "PdfFiles.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

#include "zeviq/ZKProcess.h"

namespace zktest {

namespace {

// Returns what the program printed, or an empty string when it fails or takes longer than 60
// seconds. Callers cannot tell a failure from empty output.
std::string run(const char *program, const std::vector<zeviq::ZKString> &arguments)
{
    zeviq::ZKProcess process(zeviq::ZKString(program), arguments,
                             zeviq::ZKProcess::CaptureOutput | zeviq::ZKProcess::NoInput);
    if (!process.wait(60000) || process.exitCode() != 0) {
        return {};
    }
    return process.output();
}

} // namespace

std::string printOutputFolder(const TempFolder &fallback)
{
    const char *kept = std::getenv("ZK_TEST_OUTPUT");
    // A variable that is set but empty counts as not set.
    return kept && *kept ? std::string(kept) : fallback.path();
}

int pdfPageCount(const std::string &path)
{
    std::smatch m;
    std::string info = run("pdfinfo", {path});
    static const std::regex pages("Pages:\\s+(\\d+)");
    // A failed run gives an empty text, which does not match and so ends as -1.
    return std::regex_search(info, m, pages) ? std::stoi(m[1]) : -1;
}

// The "-" makes pdftotext print the text instead of writing a file.
std::string pdfText(const std::string &path) { return run("pdftotext", {path, "-"}); }

std::vector<PdfWord> pdfWords(const std::string &path)
{
    std::string html = run("pdftotext", {"-bbox", path, "-"});
    // Matches either the start of a page or a whole word. Only the word alternative has groups, so
    // an unmatched group 1 marks a new page.
    static const std::regex item(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item);
         it != std::sregex_iterator(); ++it) {
        const std::smatch &m = *it;
        if (!m[1].matched) {
            // The first page tag takes the count from 0 to 1, and the words after it get page 1.
            ++page;
        } else {
            words.push_back({page, m[3], std::stod(m[1]), std::stod(m[2])});
        }
    }
    return words;
}

std::string pdfFonts(const std::string &path) { return run("pdffonts", {path}); }

namespace {

QImage renderedPage(const std::string &path, int page, int dpi, bool grey)
{
    std::string number = std::to_string(page);
    // With -singlefile, pdftoppm writes exactly this prefix plus ".png", with no page number of
    // its own.
    std::string prefix = path + ".page" + number;
    std::vector<zeviq::ZKString> arguments;
    if (grey)
        arguments.emplace_back("-gray");
    for (const std::string &a :
         {std::string("-png"), std::string("-r"), std::to_string(dpi), std::string("-f"), number,
          std::string("-l"), number, std::string("-singlefile"), path, prefix})
        arguments.emplace_back(a);
    run("pdftoppm", arguments);
    // The image is loaded into memory here, so the file can go right after. If no file was
    // written, the image is null.
    QImage image(QString::fromStdString(prefix + ".png"));
    std::remove((prefix + ".png").c_str());
    return image;
}

} // namespace

QImage pdfPageImage(const std::string &path, int page, int dpi)
{
    return renderedPage(path, page, dpi, true);
}

QImage pdfPageColourImage(const std::string &path, int page, int dpi)
{
    return renderedPage(path, page, dpi, false);
}

QImage pdfPageArea(const std::string &path, int page, int dpi, const QRect &area)
{
    std::string number = std::to_string(page);
    std::string prefix = path + ".area" + number;
    // An area at (100, 200) of 300 by 50 pixels becomes -x 100 -y 200 -W 300 -H 50, so only that
    // part is rendered.
    run("pdftoppm", {"-gray", "-png", "-r", std::to_string(dpi), "-f", number, "-l", number, "-x",
                     std::to_string(area.x()), "-y", std::to_string(area.y()), "-W",
                     std::to_string(area.width()), "-H", std::to_string(area.height()),
                     "-singlefile", path, prefix});
    QImage image(QString::fromStdString(prefix + ".png"));
    std::remove((prefix + ".png").c_str());
    return image;
}

} // namespace zktest
