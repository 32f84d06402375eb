/*
 * Builds the frame every calculator window shares and keeps Quick Help and the results in step.
 * The constructor makes the five letter-named buttons, the results grid from a GridDesign and the
 * help panel, and gives the green-box host a callback to clearResults. Subclasses use the
 * protected helpers: layOut and setTabChain to arrange inputs, and startCalculation and showRows
 * to fill the grid. They supply the help text and graph content through overrides. quickHelpOpen_
 * is shared by toggleQuickHelp, clearResults and startCalculation; while it is true, clearResults
 * only sets the edit flag and empties result figures.
 */
#include "widgets/CalculatorWindow.h"

#include "core/app_state.h"
#include "widgets/Dialogs.h"
#include "widgets/GraphWindow.h"
#include "widgets/Grid.h"
#include "widgets/QtText.h"
#include "widgets/TableExport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscalia {

namespace {

// Object names join the tool's letter and the role, so letter 'S' with "Calc" gives "SCalc".
QByteArray named(char letter, const char* role)
{
    return QByteArray(1, letter) + role;
}

} // namespace

CalculatorWindow::CalculatorWindow(const ToolContext& context, QString caption, int helpContext, char letter,
                                   const GridDesign& design)
    : ToolWindow(context, std::move(caption), helpContext)
{
    // The host is handed clearResults as a callback bound to this window, so the host never needs
    // to know the window's type.
    host_ = std::make_unique<BoxHost>(BoxHost{state_, dialogs_, [this] { clearResults(); }});
    calc_ = addButton(named(letter, "Calc").constData(), "&Calculate");
    help_ = addButton(named(letter, "Help").constData(), "Quick &Help");
    graphs_ = addButton(named(letter, "Graphs").constData(), "&Show Graph");
    printer_ = addButton(named(letter, "Printer").constData(), "To &Printer");
    exit_ = addButton(named(letter, "Exit").constData(), "E&xit to Menu");
    connect(calc_, &QPushButton::clicked, this, &CalculatorWindow::calculate);
    connect(help_, &QPushButton::clicked, this, &CalculatorWindow::toggleQuickHelp);
    connect(graphs_, &QPushButton::clicked, this, &CalculatorWindow::showGraph);
    connect(printer_, &QPushButton::clicked, this, &CalculatorWindow::print);
    connect(exit_, &QPushButton::clicked, this, &ToolWindow::exitToMenu);

    grid_ = new Grid(this);
    grid_->setObjectName(QString::fromLatin1(design.name));
    grid_->setFont(figureFont());
    grid_->horizontalHeader()->setFont(QApplication::font());
    grid_->setCols(design.cols);
    grid_->setRows(design.rows);
    grid_->setHeadingHeightTwips(design.headingTwips);
    for (int c = 0; c < design.cols; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // A column's width is the design's common width plus its own addition when widthAdded has
        // an entry for it: 800 plus 200 gives 1000 twips, and columns past the end of widthAdded
        // get 800.
        grid_->setColWidthTwips(c, design.columnTwips + (i < design.widthAdded.size() ? design.widthAdded[i] : 0));
        // Headings go in row 0; a column beyond the headings list keeps an empty heading.
        if (i < design.headings.size())
            grid_->setText(0, c, QString::fromUtf8(design.headings[i]));
        // The first centredCols columns are centred and the rest right-aligned; with the default
        // of 1, only column 0 is centred.
        grid_->setColAlignment(c, c < design.centredCols ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    grid_->setFillWidth(true);
    grid_->setAccessibleName(design.accessibleName);
    grid_->enableExport({dialogs_, state_.LastExportFile, design.exportName});

    helpText_ = new QuickHelpPanel(dialogs_, this);
    helpText_->setObjectName(QStringLiteral("%1TextBox").arg(QLatin1Char(letter)));
    quickHelp_ = std::make_unique<QuickHelpSwitch>(help_, helpText_, grid_, QList<QWidget*>{printer_, graphs_});
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::layOut(QLayout* inputs)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(5);
    layout->addLayout(inputs);
    layout->addWidget(grid_, 1);
    layout->addWidget(helpText_, 1);
    layout->addLayout(buttonRows({{calc_, help_, graphs_, printer_, exit_}}));
}

void CalculatorWindow::setTabChain(const QList<QWidget*>& inputs)
{
    // The window holds a place in the chain while it is reordered: the chain
    // then starts at the first input rather than merely passing through it,
    // and that input is the control the window opens on.
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = nullptr;
    for (QWidget* next : inputs + QList<QWidget*>{calc_, help_, graphs_, printer_, exit_, grid_, helpText_}) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    setFocusPolicy(policy);
}

void CalculatorWindow::setHelpEnterTarget(QWidget* target)
{
    helpText_->enterTarget = target;
}

void CalculatorWindow::clearQuickHelpText()
{
    helpText_->clear();
}

void CalculatorWindow::clearResults()
{
    AppState& st = state_;
    st.EditFlag = 1;
    clearResultFigures();
    // Returning here leaves EditFlag at 1 and leaves the grid and ResultsReady untouched.
    if (quickHelpOpen_)
        return; // the help text stays on screen
    if (!gridKeepsRows())
        grid_->clearData();
    if (quickHelp_->shown()) {
        quickHelp_->hide();
        // Putting Quick Help away undoes the edit flag set above.
        st.EditFlag = 0;
    }
    quickHelpOpen_ = false;
    if (!resultsOutliveEdits())
        st.ResultsReady = 0;
}

void CalculatorWindow::toggleQuickHelp()
{
    if (!quickHelpOpen_) {
        quickHelpOpen_ = true;
        // CR LF pairs become single line feeds for the panel.
        quickHelp_->show(qs(quickHelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        helpText_->setFocus();
        return;
    }
    // The flag must drop before clearResults, which would otherwise return early and leave the
    // panel on screen.
    quickHelpOpen_ = false;
    clearResults();
}

void CalculatorWindow::refreshQuickHelp()
{
    if (quickHelpOpen_)
        helpText_->setHelpText(qs(quickHelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CalculatorWindow::startCalculation()
{
    // The box being typed in is committed before anything is cleared.
    commitFocusedBox();
    // The flag is dropped first so that clearResults does not return early.
    quickHelpOpen_ = false;
    clearResults();
    // clearResults leaves EditFlag at 1, so it is reset after the clear.
    state_.EditFlag = 0;
}

void CalculatorWindow::showRows(int rows, const std::vector<std::string>& cells)
{
    grid_->cells().setDataRows(rows, cells);
    grid_->scrollToTop();
    // Row 0 holds the headings, so the selection starts on the first data row.
    grid_->setCurrentCell(1, 0);
}

GraphContent CalculatorWindow::yearBars(int valueColumn) const
{
    const AppState& st = state_;
    return {GraphFamily::YearBars,
            yearTableBars(st.GraphTitle, valueAxisTitle(st.CurrencySymbol), st.YearTable, st.ResultsReady, valueColumn),
            {}};
}

void CalculatorWindow::showGraph()
{
    // The content is passed as a callback, so graphContent runs only when showGraphFor calls it.
    showGraphFor(this, ToolContext{state_, dialogs_, shell_}, [this] { return graphContent(); });
}

} // namespace fiscalia
