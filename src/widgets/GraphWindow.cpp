/*
 * Shows a tool's results as a chart and lets the user switch, copy, export and print it.
 * GraphWidget keeps one GraphSeries, paints it through paintChart() and keeps the returned shapes
 * to find the point under the mouse; the same series feeds its table, its tooltips and its
 * accessible description. GraphWindow owns one GraphWidget and the view buttons: showView() sets
 * which buttons show, are enabled and take focus, then asks graphSeries() for the new view's
 * series. showGraphFor() opens the window only once results exist and hides the tool until
 * exitGraph() shows it again.
 */
#include "widgets/GraphWindow.h"

#include "core/app_state.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpContext.h"
#include "widgets/PrinterOutput.h"
#include "widgets/QtText.h"
#include "widgets/TableExport.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace fiscalia {

namespace {

// The data sets a series is drawn with: all of them as grouped bars, the
// first alone in a pie.
int drawnSets(const GraphSeries& series)
{
    // A pie draws only the first data set, so its table, tooltips and description list that set
    // alone.
    return series.type == ChartType::Pie3D ? 1 : seriesCount(series);
}

} // namespace

GraphWidget::GraphWidget(const NumberSymbols& symbols, QWidget* parent) : QWidget(parent), symbols_(symbols)
{
    setObjectName(QStringLiteral("Graph1"));
    setMouseTracking(true);
    setMinimumSize(300, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus); // its data can be copied from the keyboard
    setAccessibleName(tr("Graph"));
}

GraphWidget::~GraphWidget() = default;

TextTable GraphWidget::table() const
{
    const int sets = drawnSets(series_);
    TextTable rows{{"Point"}};
    for (int set = 0; set < sets; ++set)
        rows[0].push_back(sets > 1 ? seriesName(series_, set) : "Value");
    for (std::size_t i = 0; i < series_.values.size(); ++i) {
        std::vector<std::string> row{series_.labels[i]};
        for (int set = 0; set < sets; ++set) {
            const double v = seriesValue(series_, set, static_cast<int>(i));
            // A missing (NaN) value of a later set becomes an empty cell; values of the first set
            // are always formatted.
            row.push_back(std::isnan(v) && set > 0 ? std::string() : formatNumber(v, "#,,##0.00", symbols_));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void GraphWidget::enableExport(const ExportTarget& target)
{
    // Having a target is what adds the export entry to the menu and lets exportAll() succeed;
    // without one exportAll() returns false.
    export_ = std::make_unique<ExportTarget>(target);
}

bool GraphWidget::exportAll()
{
    return export_ && exportTable(*export_, table());
}

void GraphWidget::keyPressEvent(QKeyEvent* event)
{
    // The platform's copy keys copy the table; every other key goes to QWidget.
    if (event->matches(QKeySequence::Copy)) {
        copyTable(table());
        return;
    }
    QWidget::keyPressEvent(event);
}

void GraphWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(tr("&Copy"), this, [this] { copyTable(table()); });
    if (export_)
        menu.addAction(tr("&Export as CSV\u2026"), this, &GraphWidget::exportAll);
    menu.exec(event->globalPos());
}

void GraphWidget::setSeries(GraphSeries series)
{
    series_ = std::move(series);
    // With several data sets a point reads "label: name value, name value".
    const int sets = drawnSets(series_);
    QStringList points;
    for (std::size_t i = 0; i < series_.values.size(); ++i) {
        if (sets == 1) {
            points << pointText(static_cast<int>(i));
            continue;
        }
        QStringList values;
        for (int set = 0; set < sets; ++set) {
            const double v = seriesValue(series_, set, static_cast<int>(i));
            if (!std::isnan(v))
                values << qs(seriesName(series_, set)) + QLatin1Char(' ') + qs(formatNumber(v, "#,,##0.00", symbols_));
        }
        points << qs(series_.labels[i]) + QStringLiteral(": ") + values.join(QStringLiteral(", "));
    }
    // The description is the title followed by the points, separated by semicolons.
    setAccessibleDescription(qs(series_.title) + QStringLiteral(". ") + points.join(QStringLiteral("; ")));
    // The repaint also replaces items_, so hit testing follows the new series.
    update();
}

QString GraphWidget::pointText(int index, int set) const
{
    // An index or set outside the drawn data gives an empty text.
    if (index < 0 || index >= static_cast<int>(series_.values.size()) || set < 0 || set >= drawnSets(series_))
        return {};
    QString text = qs(series_.labels[static_cast<std::size_t>(index)]);
    if (drawnSets(series_) > 1)
        text += QStringLiteral("  ") + qs(seriesName(series_, set));
    return text + QStringLiteral(": ") + qs(formatNumber(seriesValue(series_, set, index), "#,,##0.00", symbols_));
}

int GraphWidget::pointAt(const QPointF& position, int* set) const
{
    // The last drawn is on top.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->shape.contains(position)) {
            if (set)
                *set = it->series;
            return it->index;
        }
    // Nothing under the position: `set` is reset to 0 and -1 returned.
    if (set)
        *set = 0;
    return -1;
}

void GraphWidget::paintEvent(QPaintEvent*)
{
    // items_ is rebuilt on every paint, so the shapes always match the widget's current size;
    // before the first paint it is empty and pointAt() finds nothing.
    QPainter painter(this);
    // On screen the chart takes the desktop's colours; printed, black on white.
    items_ = paintChart(painter, QRectF(rect()), series_, true, symbols_, chartInkFor(palette()));
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    int set = 0;
    // Mouse tracking is on, so tips follow the pointer without a button held.
    const int index = pointAt(event->position(), &set);
    if (index >= 0)
        QToolTip::showText(event->globalPosition().toPoint(), pointText(index, set), this);
    else
        QToolTip::hideText();
    QWidget::mouseMoveEvent(event);
}

bool GraphWidget::event(QEvent* event)
{
    // Tooltip events are answered here too and reported as handled, so QWidget does not show a tip
    // of its own over them.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int set = 0;
        const int index = pointAt(help->pos(), &set);
        if (index >= 0)
            QToolTip::showText(help->globalPos(), pointText(index, set), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

GraphWindow::GraphWindow(const ToolContext& context, QWidget* returnTo, GraphContent content)
    : ToolWindow(context, context.shell.frameWidget()->windowTitle(), HelpTopic::Graph), returnTo_(returnTo),
      content_(std::move(content))
{
    setObjectName(QStringLiteral("GraphsAll"));
    graph_ = new GraphWidget(state_.Symbols, this);
    // The export remembers its file in state_.LastExportFile and offers "Graph.csv" first.
    graph_->enableExport({dialogs_, state_.LastExportFile, QStringLiteral("Graph.csv")});

    sav2D_ = addButton("Sav2D", "Show Graph in &2D");
    threeDee_ = addButton("ThreeDee", "Show Graph in &3D");
    oned_ = addButton("Oned", "&Gain/Loss %");
    pie2d_ = addButton("Pie2d", "&Value of each fund");
    printer_ = addButton("GPrinter", "&To Printer");
    exit_ = addButton("ExitBut", "E&xit to Menu");
    // The 2D and 3D buttons ask the content's family for the matching view, so the same buttons
    // serve every family of graph.
    connect(sav2D_, &QPushButton::clicked, this, [this] { showView(view2D(content_.family)); });
    connect(threeDee_, &QPushButton::clicked, this, [this] { showView(view3D(content_.family)); });
    connect(oned_, &QPushButton::clicked, this, [this] { showView(GraphView::FundGainLoss); });
    connect(pie2d_, &QPushButton::clicked, this, [this] { showView(GraphView::FundPie); });
    connect(printer_, &QPushButton::clicked, this, &GraphWindow::print);
    connect(exit_, &QPushButton::clicked, this, &GraphWindow::exitGraph);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(threeDee_);
    buttons->addWidget(oned_);
    buttons->addWidget(sav2D_); // in the place of "&Value of each fund"
    buttons->addWidget(pie2d_);
    buttons->addStretch();
    buttons->addWidget(printer_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(graph_, 1);
    layout->addLayout(buttons);

    // On load: the fund buttons and "3D" shown, "2D" hidden; then the first
    // view of the content.
    sav2D_->hide();
    // The 2D button stays hidden until showView() shows it for a year or comparison view.
    showView(firstView(content_.family));
}

void GraphWindow::showView(GraphView view)
{
    const GraphView previous = view_;
    // fundView_ remembers the last 2D fund view, which the Fund3D case and graphSeries() both use.
    if (view == GraphView::FundGainLoss || view == GraphView::FundPie)
        fundView_ = view;
    view_ = view;
    switch (view) {
    case GraphView::YearBars:
    case GraphView::Comparison: {
        // Focus moves to 3D only when it was disabled, that is when leaving a 3D view whose
        // focused 2D button is now disabled.
        const bool wasDisabled = !threeDee_->isEnabled();
        threeDee_->setEnabled(true);
        if (wasDisabled)
            threeDee_->setFocus();
        sav2D_->show();
        sav2D_->setEnabled(false);
        oned_->hide();
        pie2d_->hide();
        break;
    }
    case GraphView::YearBars3D:
    case GraphView::Comparison3D:
        sav2D_->show();
        sav2D_->setEnabled(true);
        // Focus goes to 2D because the 3D button is disabled next.
        sav2D_->setFocus();
        threeDee_->setEnabled(false);
        oned_->hide();
        pie2d_->hide();
        break;
    case GraphView::FundGainLoss:
    case GraphView::FundPie:
        threeDee_->setEnabled(true);
        break;
    case GraphView::Fund3D:
        threeDee_->setEnabled(false);
        if (fundView_ == GraphView::FundPie)
            pie2d_->setFocus();
        break;
    }
    Q_UNUSED(previous);
    // The series is chosen by the view and by the last fund view together.
    graph_->setSeries(graphSeries(content_, view, fundView_));
}

QImage GraphWindow::render(const QSize& size, bool colour) const
{
    // Filled white because the chart is drawn with the default ink, black on white, whatever the
    // screen's theme.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), graph_->series(), colour, state_.Symbols);
    return image;
}

void GraphWindow::print()
{
    if (!dialogs_.question(1)) // " Continue with Printout."
        return;
    // colourFlag_ is 1 only while a colour printout is made; it is reset to 0 once the printout
    // returns.
    colourFlag_ = dialogs_.question(2) ? 1 : 0; // " Print in Color."
    PrinterOutput output(dialogs_);
    const auto result = [&] {
        const WaitCursor wait;
        // The picture of the window's graph, 9530 by 5900 twips, drawn at
        // 200 dots an inch for the paper.
        const QImage image = render(QSize(9530 * 200 / 1440, 5900 * 200 / 1440), colourFlag_ == 1);
        return output.printImage(image, qs(graph_->series().title), colourFlag_ == 1);
    }();
    colourFlag_ = 0;
    // A cancelled printout gives no notice; only a failure does.
    if (result == PrinterOutput::Result::Failed)
        dialogs_.notice(output.error() + QStringLiteral(" Check the printer or the file name and try again."));
}

void GraphWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape leaves; with modifiers the key goes to ToolWindow.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        exitGraph();
        return;
    }
    ToolWindow::keyPressEvent(event);
}

void GraphWindow::exitGraph()
{
    // The pointer is read before the window is unloaded; a window to return to that no longer
    // exists leaves it null, and the menu is shown instead.
    QWidget* back = returnTo_;
    shell_.unloadWindow(this);
    if (back)
        shell_.showWindow(back);
    else
        shell_.showMenu();
}

} // namespace fiscalia

namespace fiscalia {

void showGraphFor(QWidget* tool, const ToolContext& context, const std::function<GraphContent()>& content)
{
    // Without results no window is made and `content` is never called.
    if (context.state.ResultsReady == 0) {
        context.dialogs.message(Message::NothingToGraph); // "No data to graph. Calculate."
        return;
    }
    // The tool becomes the window to return to, so exiting the graph shows it again.
    auto* graph = new GraphWindow(context, tool, content());
    context.shell.hideWindow(tool);
    context.shell.showWindow(graph);
}

} // namespace fiscalia
