#pragma once
#include "widgets/CalculatorWindow.h"
#include "tools/retirement/retirement_odds.h"

#include <future>
#include <memory>
#include <thread>

class QProgressBar;
class QTimer;

namespace fiscalia {

class ResultLabel;

// The Retirement Odds window: many trials of a retirement with returns that
// vary from year to year, reproducible from their seed; the chance that the
// money lasts and the bands of good, median and poor markets by year. A long
// run works on other threads while the window shows its progress.
class RetireOdds : public CalculatorWindow {
    Q_OBJECT
public:
    explicit RetireOdds(const ToolContext& context);
    ~RetireOdds() override;

    // Starts a run; a short one is shown at once, a long one when done.
    void calculate() override;
    void print() override;
    bool running() const { return worker_.joinable(); }
    // Waits for a run under way and shows it.
    void finishRun();

protected:
    std::string quickHelpText() const override;
    GraphContent graphContent() override;
    void clearResultFigures() override;
    void releaseResults() override;

private:
    OddsInput readInput() const;
    // The run under way stopped and its results dropped.
    void stopRun();
    // The progress shown; the run shown when it is done.
    void poll();
    void showRun(OddsInput input, OddsResult result);

    struct Run {
        OddsInput input;
        OddsResult result;
    };

    GreenComboBox* trials_ = nullptr;
    ResultLabel* chance_ = nullptr;
    ResultLabel* medianEnd_ = nullptr;
    ResultLabel* ranOut_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* poller_ = nullptr;

    std::unique_ptr<OddsControl> control_;
    // The run's memory, kept for the next Calculate while the window is open.
    std::unique_ptr<OddsWorkspace> workspace_ = std::make_unique<OddsWorkspace>();
    std::thread worker_;
    std::future<OddsResult> pending_;
    OddsInput pendingInput_;
    std::unique_ptr<Run> run_;
};

} // namespace fiscalia
