// Containers and files at a size and at ten times that size, where the time should grow
// about tenfold: a JSON object with many members, an ini file with many sections, and
// many removals from an assoc array, a configuration key and an ini section; beside them,
// what reading alone and the standard library's hash table alone take at the same sizes.

#include "pomrel/JsonFile.h"
#include "zeviq/ZKAssocArray.h"
#include "zeviq/ZKConfigKey.h"
#include "zeviq/ZKIniFile.h"
#include "zeviq/ZKString.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

using zeviq::ZKString;

namespace {

std::vector<ZKString> names(int count)
{
    std::vector<ZKString> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(ZKString("name") + ZKString::valueOf(i));
    return out;
}

// One object of members "m<i>": "value <i>" until the text holds `bytes` bytes.
ZKString jsonObject(int64_t bytes)
{
    std::string text = "{\n";
    for (int i = 0; static_cast<int64_t>(text.size()) < bytes; ++i)
        text += "\t\"m" + std::to_string(i) + "\": \"value " + std::to_string(i) + "\",\n";
    text += "\t\"last\": \"\"\n}\n";
    return ZKString::fromUtf8(text);
}

void BM_JsonObjectLoad(benchmark::State &state)
{
    const ZKString text = jsonObject(state.range(0));
    for (auto _ : state) {
        json::JsonFile file;
        benchmark::DoNotOptimize(file.loadFromString(text));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonObjectLoad)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The same texts as the elements of an array, which has no map to fill: what reading and
// allocating alone cost at each size.
void BM_JsonArrayLoad(benchmark::State &state)
{
    std::string text = "[\n";
    for (int i = 0; static_cast<int64_t>(text.size()) < state.range(0); ++i)
        text += "\t\"m" + std::to_string(i) + "\", \"value " + std::to_string(i) + "\",\n";
    text += "\t\"last\"\n]\n";
    const ZKString json = ZKString::fromUtf8(text);
    for (auto _ : state) {
        json::JsonFile file;
        benchmark::DoNotOptimize(file.loadFromString(json));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonArrayLoad)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// Sections "[s<i>]" with two keys each, loaded and then every section read once.
void BM_IniSections(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    ZKString text;
    for (int i = 0; i < count; ++i)
        text += ZKString("[s") + ZKString::valueOf(i) + "]\na=1\nb=2\n";
    for (auto _ : state) {
        zeviq::ZKIniFile ini;
        ini.loadFromString(text);
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += ini.getInteger(ZKString("s") + ZKString::valueOf(i), "b");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IniSections)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Filled, then emptied from the front by name; only the removals are timed.
void BM_AssocArrayRemove(benchmark::State &state)
{
    const std::vector<ZKString> all = names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        zeviq::ZKAssocArray<int> array;
        for (const ZKString &name : all)
            array.set(name, 1);
        state.ResumeTiming();
        for (const ZKString &name : all)
            array.remove(name);
        benchmark::DoNotOptimize(array.size());
    }
}
BENCHMARK(BM_AssocArrayRemove)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same names removed from the standard library's own hash table, which holds nothing
// else: how a table's time grows at each size once it no longer fits the caches.
void BM_StdHashRemove(benchmark::State &state)
{
    std::vector<std::u16string> all;
    for (const ZKString &name : names(static_cast<int>(state.range(0))))
        all.push_back(name.u16());
    for (auto _ : state) {
        state.PauseTiming();
        std::unordered_map<std::u16string, size_t> table;
        for (size_t i = 0; i < all.size(); ++i)
            table.emplace(all[i], i);
        state.ResumeTiming();
        for (const std::u16string &name : all)
            table.erase(name);
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_StdHashRemove)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ConfigKeyRemoveValue(benchmark::State &state)
{
    const std::vector<ZKString> all = names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        zeviq::ZKConfigKey key;
        for (const ZKString &name : all)
            key.setValue(name, zeviq::ZKValue(1));
        state.ResumeTiming();
        for (const ZKString &name : all)
            key.removeValue(name);
        benchmark::DoNotOptimize(key.getValueCount());
    }
}
BENCHMARK(BM_ConfigKeyRemoveValue)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_IniRemoveKey(benchmark::State &state)
{
    const std::vector<ZKString> all = names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        zeviq::ZKIniFile ini;
        for (const ZKString &name : all)
            ini.setString("s", name, "1");
        state.ResumeTiming();
        for (const ZKString &name : all)
            ini.removeKey("s", name);
        benchmark::DoNotOptimize(ini.keys("s").size());
    }
}
BENCHMARK(BM_IniRemoveKey)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
