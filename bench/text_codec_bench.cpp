// Text between UTF-16 and UTF-8 through the core library's codec, 1 KB at a time, beside
// plain loops that only widen or narrow the same units (what ASCII text costs at the least).
// The argument picks the text: 0 ASCII, 1 mostly ASCII with accents (a name list), 2 Cyrillic.

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using zeviq::ZKMsg;
using zeviq::ZKString;

namespace {

std::string sampleText(int kind)
{
    const char *piece = kind == 0   ? "Anna Smith, 12 Long Road; "
                        : kind == 1 ? "J\xC3\xBCrgen M\xC3\xBCller, Stra\xC3\x9F"
                                      "e 5; "
                                    : "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 \xD0\x9C\xD0\xB8\xD1\x80; ";
    std::string text;
    while (text.size() < 1024)
        text += piece;
    text.resize(1024);
    while (!ZKString::isValidUtf8(text)) // not in the middle of a character
        text.pop_back();
    return text;
}

void BM_ToUtf8(benchmark::State &state)
{
    const ZKString text(sampleText(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toUtf8());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.toUtf8().size()));
}

void BM_FromUtf8(benchmark::State &state)
{
    const std::string bytes = sampleText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ZKString::fromUtf8(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// A message with the text as its one field: into a frame and back.
void BM_TextFieldEncodeDecode(benchmark::State &state)
{
    const std::string bytes = sampleText(static_cast<int>(state.range(0)));
    ZKMsg msg(1);
    msg.addString(1, ZKString(bytes));
    std::vector<uint8_t> frame;
    ZKMsg back;
    for (auto _ : state) {
        msg.encode(frame);
        ZKMsg::decode(frame.data(), frame.size(), back);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_PlainNarrowingLoop(benchmark::State &state)
{
    const std::u16string units = ZKString(sampleText(0)).u16();
    for (auto _ : state) {
        std::string out(units.size(), '\0');
        for (size_t i = 0; i < units.size(); ++i)
            out[i] = static_cast<char>(units[i]);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(units.size()));
}

void BM_PlainWideningLoop(benchmark::State &state)
{
    const std::string bytes = sampleText(0);
    for (auto _ : state) {
        std::u16string out(bytes.size(), u'\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            out[i] = static_cast<unsigned char>(bytes[i]);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

} // namespace

BENCHMARK(BM_ToUtf8)->DenseRange(0, 2);
BENCHMARK(BM_FromUtf8)->DenseRange(0, 2);
BENCHMARK(BM_TextFieldEncodeDecode)->DenseRange(0, 2);
BENCHMARK(BM_PlainNarrowingLoop);
BENCHMARK(BM_PlainWideningLoop);

BENCHMARK_MAIN();
