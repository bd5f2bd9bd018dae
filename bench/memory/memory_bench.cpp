// The cost of the arena against the C heap on the same pattern of sizes: a batch allocated
// and then freed in shuffled order, and a steady churn that frees one block and allocates
// another. Sizes are a fixed log-uniform mix from 8 to 4,096 bytes.
#include "memory/memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// The pattern holds kBatch + kChurnSteps sizes: the first kBatch serve the batch, and the rest
// serve the churn's replacements. The churn's starting blocks reuse sizes from the front.
constexpr int kBatch = 1000;
constexpr int kChurnLive = 500;
constexpr int kChurnSteps = 4096;

struct Pattern {
    std::vector<int32_t> sizes;    // one per allocation
    std::vector<int> freeOrder;    // a permutation of the batch
    std::vector<int> churnVictims; // which live block each churn step frees
};

// The low bits of this kind of generator repeat with short periods, so only the top 24 are
// returned. The callers share one seed by reference, so an extra draw changes all that follow.
uint32_t NextRandom(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

const Pattern& SharedPattern() {
    static const Pattern pattern = [] {
        Pattern p;
        uint32_t seed = 2024;
        for (int i = 0; i < kBatch + kChurnSteps; ++i) {
            // The shift picks a doubling and the second draw a size within it: shift 3 gives 64 to
            // 127. Shift 9 gives 4,096 to 8,191, which the cap turns into exactly 4,096, so about
            // a tenth of the blocks have that size.
            const int shift = static_cast<int>(NextRandom(seed) % 10); // 8 << 0 .. 8 << 9
            const int32_t low = 8 << shift;
            p.sizes.push_back(low + static_cast<int32_t>(NextRandom(seed) % low));
            if (p.sizes.back() > 4096) {
                p.sizes.back() = 4096;
            }
        }
        for (int i = 0; i < kBatch; ++i) {
            p.freeOrder.push_back(i);
        }
        // Swapping from the end with a partner at or below i keeps each index exactly once, so the
        // batch frees no block twice.
        for (int i = kBatch - 1; i > 0; --i) {
            std::swap(p.freeOrder[i], p.freeOrder[NextRandom(seed) % (i + 1)]);
        }
        for (int i = 0; i < kChurnSteps; ++i) {
            p.churnVictims.push_back(static_cast<int>(NextRandom(seed) % kChurnLive));
        }
        return p;
    }();
    return pattern;
}

struct ArenaHeap {
    // Each run of a benchmark function sets up the arena here, before its timed loop.
    ArenaHeap() { InitMemory(); }
    // Not cleared, to match malloc, which does not promise zeroed memory either.
    void* Alloc(int32_t size) { return AllocBlock(size, kBlockNotCleared); }
    void Free(void* block) { FreeBlock(block); }
};

struct CHeap {
    void* Alloc(int32_t size) { return std::malloc(static_cast<size_t>(size)); }
    void Free(void* block) { std::free(block); }
};

template <typename Heap> void BM_BatchThenShuffledFree(benchmark::State& state) {
    const Pattern& pattern = SharedPattern();
    Heap heap;
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            blocks[i] = heap.Alloc(pattern.sizes[i]);
        }
        benchmark::DoNotOptimize(blocks.data());
        for (int index : pattern.freeOrder) {
            heap.Free(blocks[index]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <typename Heap> void BM_SteadyChurn(benchmark::State& state) {
    const Pattern& pattern = SharedPattern();
    Heap heap;
    std::vector<void*> live(kChurnLive);
    for (int i = 0; i < kChurnLive; ++i) {
        live[i] = heap.Alloc(pattern.sizes[i]);
    }
    int step = 0;
    for (auto _ : state) {
        // Freeing before allocating keeps 500 blocks live between steps. The size index reaches
        // 1000 + 4095 = 5095, the last entry, before step wraps to 0 and the sequence repeats.
        const int victim = pattern.churnVictims[step];
        heap.Free(live[victim]);
        live[victim] = heap.Alloc(pattern.sizes[kBatch + step]);
        benchmark::DoNotOptimize(live[victim]);
        step = (step + 1) % kChurnSteps;
    }
    for (void* block : live) {
        heap.Free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_TEMPLATE(BM_BatchThenShuffledFree, ArenaHeap)->Name("BatchThenShuffledFree/arena");
BENCHMARK_TEMPLATE(BM_BatchThenShuffledFree, CHeap)->Name("BatchThenShuffledFree/malloc");
BENCHMARK_TEMPLATE(BM_SteadyChurn, ArenaHeap)->Name("SteadyChurn/arena");
BENCHMARK_TEMPLATE(BM_SteadyChurn, CHeap)->Name("SteadyChurn/malloc");

} // namespace
