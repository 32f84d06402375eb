#pragma once
#include "core/table_text.h"
#include "widgets/ChartPainter.h"
#include "widgets/ToolWindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class QPushButton;

namespace fiscalia {

struct ExportTarget;

// The one painted widget of the program: a chart of one series, or of
// several drawn as grouped bars. Hovering a bar or slice shows its label,
// the name of its data set when there are several, and its exact value; the
// accessible description lists the data. Its data is copied with Ctrl+C as tab-separated text; the
// context menu offers "Copy" and "Export as CSV…".
class GraphWidget : public QWidget {
    Q_OBJECT
public:
    explicit GraphWidget(const NumberSymbols& symbols, QWidget* parent = nullptr);
    ~GraphWidget() override;
    void setSeries(GraphSeries series);
    const GraphSeries& series() const { return series_; }
    // The point under a position of the widget, or -1; `set`, when given,
    // receives the data set of the bar found (0 for `values`).
    int pointAt(const QPointF& position, int* set = nullptr) const;
    // The text shown for point `index` of data set `set`: "label: value",
    // and "label  name: value" when the graph has several data sets.
    QString pointText(int index, int set = 0) const;
    // The points as a table: a heading row ("Point" and a column a data
    // set: "Value", or the legend's names when there are several), then a
    // row a point.
    TextTable table() const;
    void enableExport(const ExportTarget& target);
    bool exportAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    const NumberSymbols& symbols_;
    std::unique_ptr<ExportTarget> export_;
    GraphSeries series_;
    std::vector<ChartItem> items_;
};

// The graph window: the results of the tool that asked for it, as 2D bars,
// 3D bars or a 3D pie, with its view buttons, printing and exit.
class GraphWindow : public ToolWindow {
    Q_OBJECT
public:
    // `returnTo` is the window shown again on exit; `content` is what the
    // tool that asked hands over to draw.
    GraphWindow(const ToolContext& context, QWidget* returnTo, GraphContent content);

    GraphView currentView() const { return view_; }
    void showView(GraphView view);
    GraphWidget* graph() const { return graph_; }
    int colourFlag() const { return colourFlag_; }

    // "&To Printer": questions 1 and 2, then the picture to the printer.
    void print();
    // "E&xit to Menu": back to the window that asked; its results stay.
    void exitGraph();

    // The current view drawn into an image of the given size.
    QImage render(const QSize& size, bool colour) const;

protected:
    // Escape leaves the graph as its exit button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QWidget> returnTo_;
    GraphContent content_;
    GraphWidget* graph_;
    QPushButton* sav2D_;
    QPushButton* threeDee_;
    QPushButton* oned_;
    QPushButton* pie2d_;
    QPushButton* printer_;
    QPushButton* exit_;
    GraphView view_ = GraphView::YearBars;
    GraphView fundView_ = GraphView::FundGainLoss; // the fund view on show before view 4
    int colourFlag_ = 0;
};

// "&Show Graph" of a tool window: message 2 without results; otherwise the
// graph window draws what `content` hands over and takes the tool's place
// until its exit.
void showGraphFor(QWidget* tool, const ToolContext& context, const std::function<GraphContent()>& content);

} // namespace fiscalia
