#include "tools/retirement/retirement_odds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <thread>

// The figures of a run must be the same on every machine and build: this
// file is compiled without contracted multiply-adds and without fast-math
// (see the tool's CMakeLists.txt), and every step below is written in the
// order of the model.

namespace fiscalia {

namespace {

constexpr double TwoToMinus53 = 0x1p-53;

// Code that ran before on the thread (the windowing library's drawing, the C
// library's copies) may leave the upper halves of the vector registers in
// use; every plain SSE instruction after it then pays for a change of state,
// and log and cos run twenty times slower. vzeroupper clears those halves;
// it changes no figure.
inline void clearUpperVectorState()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx"))
        asm volatile("vzeroupper" ::: "memory");
#endif
}

int threadCount(int wanted)
{
    if (wanted > 0)
        return wanted;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 16u));
}

// Runs `work(part)` for parts 0 .. parts - 1, each on its own thread, the
// last on the calling one.
template <typename Work>
void inParallel(int parts, const Work& work)
{
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(parts - 1));
    for (int part = 0; part + 1 < parts; ++part)
        threads.emplace_back([&work, part] { work(part); });
    work(parts - 1);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace

OddsRefusal checkOdds(const OddsInput& in)
{
    if (!(in.capital > 0))
        return {Message::WrongEntry, "Capital at retirement.: enter an amount above 0."};
    if (!(in.firstWithdrawal > 0))
        return {Message::WrongEntry, "Withdrawal in the first year.: enter an amount above 0."};
    if (!(in.risePercent >= 0 && in.risePercent <= 20))
        return {Message::WrongEntry, "Withdrawals rise each year by (%).: from 0 to 20."};
    if (!(in.meanPercent >= -50 && in.meanPercent <= 50))
        return {Message::WrongEntry, "Expected annual return (%).: from -50 to 50."};
    if (!(in.volatilityPercent >= 0 && in.volatilityPercent <= 100))
        return {Message::WrongEntry, "Volatility of the annual return (%).: from 0 to 100."};
    if (in.years < 1 || in.years > 60)
        return {Message::WrongEntry, "Number of years.: from 1 to 60."};
    if (in.seed > 4294967295u)
        return {Message::WrongEntry, "Seed.: a whole number from 0 to 4294967295."};
    if (in.trials < 1)
        return {Message::WrongEntry, "Number of trials.: choose from the list."};
    return {};
}

std::uint64_t splitMixDraw(std::uint64_t seed, std::uint64_t index)
{
    std::uint64_t s = seed + (index + 1) * 0x9E3779B97F4A7C15ull;
    s = (s ^ (s >> 30)) * 0xBF58476D1CE4E5B9ull;
    s = (s ^ (s >> 27)) * 0x94D049BB133111EBull;
    return s ^ (s >> 31);
}

namespace {

// The return of one trial-year, with the rates already divided by 100.
inline double drawnReturn(std::uint64_t seed, std::uint64_t index, double mean, double volatility)
{
    const std::uint64_t x1 = splitMixDraw(seed, index);
    const std::uint64_t x2 = splitMixDraw(seed, index + 1);
    const double u1 = static_cast<double>((x1 >> 11) + 1) * TwoToMinus53;
    const double u2 = static_cast<double>(x2 >> 11) * TwoToMinus53;
    // The cosine is taken first so that the square root's wait overlaps the
    // next trial's work; the values, and so z, are the same.
    const double c = std::cos(2.0 * std::numbers::pi * u2);
    const double z = std::sqrt(-2.0 * std::log(u1)) * c;
    const double product = volatility * z;
    const double r = mean + product;
    return std::max(-1.0, r);
}

// Picks the values of ranks k[0] <= k[1] <= k[2] among n values of at
// least 0, as a full sort would give them. The bit patterns of such doubles
// order as the values do: one pass counts the values by their top 16 bits,
// and only the bucket holding a rank is ordered.
struct RankPicker {
    std::vector<std::uint32_t> counts = std::vector<std::uint32_t>(1u << 16);
    std::vector<double> bucket[3];

    static std::uint32_t top(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return static_cast<std::uint32_t>(bits >> 48);
    }

    void pick(const double* row, std::size_t n, const std::size_t (&ranks)[3], double (&picked)[3])
    {
        std::fill(counts.begin(), counts.end(), 0u);
        for (std::size_t i = 0; i < n; ++i)
            ++counts[top(row[i])];
        // The bucket of each rank and the values below that bucket.
        std::uint32_t buckets[3];
        std::size_t below[3];
        std::size_t under = 0;
        std::uint32_t b = 0;
        for (int r = 0; r < 3; ++r) {
            while (under + counts[b] <= ranks[r]) {
                under += counts[b];
                ++b;
            }
            buckets[r] = b;
            below[r] = under;
        }
        // One pass gathers the values of the (at most three) buckets.
        for (std::vector<double>& gathered : bucket)
            gathered.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t t = top(row[i]);
            if (t == buckets[0])
                bucket[0].push_back(row[i]);
            else if (t == buckets[1])
                bucket[1].push_back(row[i]);
            else if (t == buckets[2])
                bucket[2].push_back(row[i]);
        }
        for (int r = 0; r < 3; ++r) {
            // Ranks sharing a bucket share its gathered values.
            int owner = r;
            while (owner > 0 && buckets[owner - 1] == buckets[r])
                --owner;
            std::vector<double>& gathered = bucket[static_cast<std::size_t>(owner)];
            const auto nth = gathered.begin() + static_cast<std::ptrdiff_t>(ranks[r] - below[r]);
            std::nth_element(gathered.begin(), nth, gathered.end());
            picked[r] = *nth;
        }
    }
};

} // namespace

double trialReturn(const OddsInput& in, int trial, int year)
{
    const std::uint64_t index =
        2 * (static_cast<std::uint64_t>(trial) * static_cast<std::uint64_t>(in.years) + static_cast<std::uint64_t>(year - 1));
    return drawnReturn(in.seed, index, in.meanPercent / 100.0, in.volatilityPercent / 100.0);
}

std::size_t percentileIndex(int percent, std::size_t count)
{
    const std::size_t rank = (static_cast<std::size_t>(percent) * count + 99) / 100;
    return rank == 0 ? 0 : rank - 1;
}

OddsResult runOdds(const OddsInput& in, int threads, OddsControl* control, OddsWorkspace* workspace)
{
    OddsResult result;
    result.refusal = checkOdds(in);
    if (result.refusal.message != Message::None)
        return result;
    const auto trials = static_cast<std::size_t>(in.trials);
    const auto years = static_cast<std::size_t>(in.years);

    std::vector<double> withdrawal(years);
    withdrawal[0] = in.firstWithdrawal;
    const double rise = 1.0 + in.risePercent / 100.0;
    for (std::size_t y = 1; y < years; ++y)
        withdrawal[y] = withdrawal[y - 1] * rise;
    const double mean = in.meanPercent / 100.0;
    const double volatility = in.volatilityPercent / 100.0;

    // The values at each year's end, year by year (row y - 1 holds year y),
    // and the year each trial ran out in (0: it lasted).
    OddsWorkspace ownWorkspace;
    OddsWorkspace& space = workspace ? *workspace : ownWorkspace;
    if (space.size < trials * years) {
        space.values.reset();
        space.values.reset(new double[trials * years]);
        space.size = trials * years;
    }
    double* const values = space.values.get();
    std::vector<unsigned char> ranOutIn(trials, 0);
    const int parts = std::max(1, std::min(threadCount(threads), in.trials));

    // Each thread takes its share of the trials in blocks; a block goes
    // through the years together, so each year's values are written side by
    // side.
    inParallel(parts, [&](int part) {
        constexpr std::size_t Block = 512;
        double v[Block];
        const std::size_t first = trials * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
        const std::size_t last = trials * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts);
        for (std::size_t start = first; start < last; start += Block) {
            if (control && control->stop.load(std::memory_order_relaxed))
                return;
            clearUpperVectorState();
            const std::size_t count = std::min(Block, last - start);
            std::fill(v, v + count, in.capital);
            for (std::size_t y = 0; y < years; ++y) {
                double* row = values + y * trials + start;
                for (std::size_t k = 0; k < count; ++k) {
                    const std::size_t t = start + k;
                    if (ranOutIn[t] == 0) {
                        if (v[k] < withdrawal[y]) {
                            ranOutIn[t] = static_cast<unsigned char>(y + 1);
                            v[k] = 0.0;
                        } else {
                            const double r = drawnReturn(in.seed, 2 * (t * years + y), mean, volatility);
                            v[k] = (v[k] - withdrawal[y]) * (1.0 + r);
                        }
                    }
                    row[k] = v[k];
                }
            }
            if (control)
                control->trialsDone.fetch_add(static_cast<long long>(count), std::memory_order_relaxed);
        }
    });
    if (control && control->stop.load()) {
        result.cancelled = true;
        return result;
    }

    // Still lasting at the end of each year.
    std::vector<std::size_t> endedIn(years + 1, 0);
    for (const unsigned char y : ranOutIn)
        ++endedIn[y];
    result.ranOut = static_cast<int>(trials - endedIn[0]);
    result.chance = static_cast<double>(endedIn[0]) / static_cast<double>(trials) * 100.0;

    // The percentiles of each year, the years shared out among the threads.
    result.years.resize(years);
    const std::size_t k10 = percentileIndex(10, trials);
    const std::size_t k50 = percentileIndex(50, trials);
    const std::size_t k90 = percentileIndex(90, trials);
    const int yearParts = std::max(1, std::min(parts, in.years));
    inParallel(yearParts, [&](int part) {
        clearUpperVectorState();
        RankPicker picker;
        for (std::size_t y = static_cast<std::size_t>(part); y < years; y += static_cast<std::size_t>(yearParts)) {
            double picked[3];
            picker.pick(values + y * trials, trials, {k10, k50, k90}, picked);
            result.years[y] = {withdrawal[y], picked[0], picked[1], picked[2], 0.0};
        }
    });
    std::size_t ended = 0;
    for (std::size_t y = 0; y < years; ++y) {
        ended += endedIn[y + 1];
        result.years[y].stillLasting = static_cast<double>(trials - ended) / static_cast<double>(trials) * 100.0;
    }
    result.medianEnd = result.years.back().median;
    if (control)
        control->trialsDone.store(static_cast<long long>(trials));
    return result;
}

} // namespace fiscalia
