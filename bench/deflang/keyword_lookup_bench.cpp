// Keyword look-up as the table fills: the cost of one word should not grow with the number
// of entries that definition files have made. Measured for a word that names nothing (every
// entry is passed over) and for the word registered last (found at the end of the table).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "deflang/keyword_table.h"
#include "memory/memory.h"

namespace {

std::string EntryName(int i) {
    return "Name" + std::to_string(i);
}

// A fresh vocabulary holding the fixed keywords and entries made up to the given count.
void FillTable(int entries) {
    InitMemory();
    InitKeywordTable();
    for (int i = KeywordCount(); i < entries; ++i) {
        RegisterValueName(EntryName(i).c_str(), i);
    }
}

void BM_LookupUnknownWord(benchmark::State& state) {
    FillTable(static_cast<int>(state.range(0)));
    const char* text = "Nowhere ";
    for (auto _ : state) {
        TextCursor cursor = text;
        benchmark::DoNotOptimize(LookupKeyword(cursor));
    }
    state.counters["entries"] = KeywordCount();
}
BENCHMARK(BM_LookupUnknownWord)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000);

void BM_LookupLastEntry(benchmark::State& state) {
    FillTable(static_cast<int>(state.range(0)));
    const std::string text = EntryName(KeywordCount() - 1) + " ";
    for (auto _ : state) {
        TextCursor cursor = text.c_str();
        benchmark::DoNotOptimize(LookupKeyword(cursor));
    }
    state.counters["entries"] = KeywordCount();
}
BENCHMARK(BM_LookupLastEntry)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000);

} // namespace
