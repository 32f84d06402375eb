#include "tools/retirement/retirement_odds.h"

#include <algorithm>
#include <cmath>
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
    const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    const double product = volatility * z;
    const double r = mean + product;
    return std::max(-1.0, r);
}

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

OddsResult runOdds(const OddsInput& in, int threads, OddsControl* control)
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
    const std::unique_ptr<double[]> values(new double[trials * years]);
    std::vector<unsigned char> ranOutIn(trials, 0);
    const int parts = std::max(1, std::min(threadCount(threads), in.trials));

    inParallel(parts, [&](int part) {
        const std::size_t first = trials * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
        const std::size_t last = trials * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts);
        for (std::size_t t = first; t < last; ++t) {
            if (control && (t & 255) == 0) {
                if (control->stop.load(std::memory_order_relaxed))
                    return;
            }
            double v = in.capital;
            std::size_t y = 0;
            for (; y < years; ++y) {
                if (v < withdrawal[y]) {
                    ranOutIn[t] = static_cast<unsigned char>(y + 1);
                    break;
                }
                const double r = drawnReturn(in.seed, 2 * (t * years + y), mean, volatility);
                v = (v - withdrawal[y]) * (1.0 + r);
                values[y * trials + t] = v;
            }
            for (; y < years; ++y)
                values[y * trials + t] = 0.0;
            if (control && (t & 255) == 255)
                control->trialsDone.fetch_add(256, std::memory_order_relaxed);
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
        for (std::size_t y = static_cast<std::size_t>(part); y < years; y += static_cast<std::size_t>(yearParts)) {
            double* row = values.get() + y * trials;
            double* end = row + trials;
            std::nth_element(row, row + k90, end);
            std::nth_element(row, row + k50, row + k90);
            std::nth_element(row, row + k10, row + k50);
            result.years[y] = {withdrawal[y], row[k10], row[k50], row[k90], 0.0};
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
