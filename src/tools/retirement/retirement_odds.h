#pragma once
#include "core/messages.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fiscalia {

// What a run of retirement trials starts from.
struct OddsInput {
    double capital = 0;
    double firstWithdrawal = 0;
    double risePercent = 0;       // the withdrawal rises each year by this
    double meanPercent = 0;       // expected annual return
    double volatilityPercent = 0; // its standard deviation
    int years = 0;
    std::uint64_t seed = 1;
    int trials = 10000;
};

// Why a run was refused: a catalogue message and the box it names.
struct OddsRefusal {
    Message message = Message::None;
    std::string cause;
};

// The first box that holds what a run cannot take, or none.
OddsRefusal checkOdds(const OddsInput& input);

// Draw number `index` of the run of `seed`: SplitMix64 at that position, so
// any draw can be computed on its own.
std::uint64_t splitMixDraw(std::uint64_t seed, std::uint64_t index);

// The return of trial `trial` in year `year` (1-based): the expected return
// plus the volatility times a normal draw (Box-Muller on draws 2 (t Y + y -
// 1) and the one after), never below -100 %.
double trialReturn(const OddsInput& input, int trial, int year);

// The nearest rank of percentile p among n sorted values: ceil(p n / 100) - 1.
std::size_t percentileIndex(int percent, std::size_t count);

// One year of the run: the withdrawal, the 10th, 50th and 90th percentile
// of the values at its end (a trial that ran out counts 0), and the share of
// the trials still lasting at its end.
struct OddsYear {
    double withdrawal = 0;
    double p10 = 0;
    double median = 0;
    double p90 = 0;
    double stillLasting = 0; // per cent
};

struct OddsResult {
    OddsRefusal refusal;
    bool cancelled = false;
    std::vector<OddsYear> years;
    int ranOut = 0;        // trials that ran out
    double chance = 0;     // per cent of the trials that did not
    double medianEnd = 0;  // the median value at the end
};

// What a window watching a run shares with it: a stop request, and the
// trials done so far.
struct OddsControl {
    std::atomic<bool> stop{false};
    std::atomic<long long> trialsDone{0};
};

// The memory a run works in (every trial's value at the end of every
// year), kept between runs by the caller that gives it, so that the next
// run of the same size finds it ready.
struct OddsWorkspace {
    std::unique_ptr<double[]> values;
    std::size_t size = 0;
};

// The whole run on `threads` threads (0: one per core). The result is the
// same to the bit whatever the number of threads. A stop request ends it
// early with `cancelled` set.
OddsResult runOdds(const OddsInput& input, int threads = 0, OddsControl* control = nullptr,
                   OddsWorkspace* workspace = nullptr);

} // namespace fiscalia
