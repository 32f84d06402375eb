#pragma once
#include "widgets/CalculatorWindow.h"
#include "tools/mortgage/loan_compare.h"

#include <array>
#include <memory>

class QRadioButton;

namespace fiscalia {

class ResultLabel;

// The Compare Two Mortgages window: two plans side by side, what each costs
// with its closing costs and lump sum, and when the one with the higher
// closing costs has paid them back.
class LoanCompare : public CalculatorWindow {
    Q_OBJECT
public:
    explicit LoanCompare(const ToolContext& context);
    ~LoanCompare() override;

    void calculate() override;
    void print() override;

protected:
    std::string quickHelpText() const override;
    GraphContent graphContent() override;
    void clearResultFigures() override;
    void releaseResults() override;

private:
    // One plan's boxes, options and result figures.
    struct PlanControls {
        GreenLineEdit* principal = nullptr;
        GreenComboBox* rate = nullptr;
        GreenComboBox* years = nullptr;
        GreenLineEdit* closingCosts = nullptr;
        GreenLineEdit* extraPayment = nullptr;
        GreenLineEdit* inYear = nullptr;
        QRadioButton* keepPayment = nullptr;
        QRadioButton* keepTerm = nullptr;
        std::array<ResultLabel*, 5> results{};
    };
    void buildPlan(int plan);
    void layOutWindow();
    void loadDefaults();
    // What the boxes, lists and options hold now.
    LoanComparisonInput readInput() const;

    struct Run {
        LoanComparisonInput input;
        LoanComparison result;
    };

    std::array<PlanControls, 2> plans_;
    GreenComboBox* frequency_ = nullptr;
    GreenComboBox* compounding_ = nullptr;
    ResultLabel* aCostsMore_ = nullptr;
    ResultLabel* breakEven_ = nullptr;
    std::unique_ptr<Run> run_;
};

} // namespace fiscalia
