/*
 * Previews a transaction import before anything is stored. It shows the file name and kind, the
 * counts, one grid row per line of the file with a status column, any current prices the statement
 * carries, and a note that nothing is stored yet. The texts come ready-made from importCounts and
 * importGridCells, with dates written in the short date form. A RefusedLines delegate colours the
 * rows whose status begins with "not added". The dialog only ends as Accepted or Rejected;
 * applying the preview is left to the caller.
 */
#include "tools/investments/FundImport.h"

#include "widgets/Contrast.h"
#include "widgets/Grid.h"
#include "widgets/HelpContext.h"
#include "widgets/QtText.h"
#include "widgets/WindowLayout.h"
#include "tools/investments/fund_import.h"
#include "tools/investments/investments_help.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace fiscalia {

namespace {

// The status comes first, so why a line is left out shows without scrolling.
constexpr int StatusColumn = 1;

// The design widths of the preview's columns, in twips.
constexpr int ColumnTwips[ImportGridColumns] = {600, 2000, 1300, 2400, 2400, 1500, 1300, 1300, 1300, 1300, 1300};
// The columns of words (status, date, fund, security, type), left-aligned.
constexpr int LastWordsColumn = 5;

// Lines that will not be added are written in dark red, their status saying why.
class RefusedLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Each cell reads the status from column 1 of its own row, so the whole line turns red, not
    // only the status cell. Both colours go through readableOn against the Base and Highlight
    // colours, so selected and unselected rows stay legible.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString status = index.sibling(index.row(), StatusColumn).data(Qt::DisplayRole).toString();
        // The match is on the start of the text and is case-sensitive.
        if (status.startsWith(QLatin1String("not added"))) {
            // Red that reads on the list's own background, light or dark.
            option->palette.setColor(QPalette::Text,
                                     readableOn(option->palette.color(QPalette::Base), QColor(160, 0, 0)));
            option->palette.setColor(QPalette::HighlightedText,
                                     readableOn(option->palette.color(QPalette::Highlight), QColor(255, 200, 200)));
        }
    }
};

} // namespace

FundImport::FundImport(const ImportPreview& preview, const QString& fileName, const NumberSymbols& symbols,
                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FundImport"));
    setWindowTitle(QStringLiteral("Import Transactions"));
    setHelpContext(this, HelpTopic::InvestmentManager);

    // The heading names the file and its kind (a CSV file, an OFX or QFX
    // statement).
    auto* file = new QLabel(QStringLiteral(" File: %1 (%2)").arg(fileName, qs(preview.kind)), this);
    file->setObjectName(QStringLiteral("ImportFile"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    counts_ = new QLabel(QLatin1Char(' ') + qs(importCounts(preview)), this);
    counts_->setObjectName(QStringLiteral("ImportCounts"));
    QFont bold = counts_->font();
    bold.setBold(true);
    counts_->setFont(bold);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("ImportGrid"));
    grid_->setFont(figureFont());
    grid_->horizontalHeader()->setFont(QApplication::font());
    grid_->setCols(ImportGridColumns);
    grid_->setRows(1);
    for (int c = 0; c < ImportGridColumns; ++c) {
        grid_->setColWidthTwips(c, ColumnTwips[c]);
        grid_->setText(0, c, QString::fromLatin1(ImportGridHeadings[c]));
        // Column 0 is centred, columns 1 to 5 hold words and are left-aligned, and the remaining
        // columns hold figures and are right-aligned.
        const bool words = c >= StatusColumn && c <= LastWordsColumn;
        grid_->setColAlignment(c, c == 0 ? Qt::AlignCenter
                                  : words ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
    }
    // The delegate is parented to the grid, which deletes it.
    grid_->setItemDelegate(new RefusedLines(grid_));
    const std::vector<std::string> texts = importGridCells(preview, symbols, [](const Date& date) {
        return ss(toShortDate(date));
    });
    // There is one data row per preview line, below heading row 0.
    grid_->cells().setDataRows(static_cast<int>(preview.lines.size()) + 1, texts);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setAccessibleName(QStringLiteral("Lines of the file"));
    // Every column in view (the columns have widened for their texts) as
    // far as the screen allows.
    int columnsWidth = grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth();
    for (int c = 0; c < ImportGridColumns; ++c)
        columnsWidth += grid_->columnWidth(c);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 80 : 860;
    grid_->setMinimumSize(std::max(std::min(columnsWidth, room), 480), 280);

    // The current prices a statement gives, which Import puts into the
    // Current Prices window.
    QLabel* prices = nullptr;
    // The prices line appears only when the statement has prices. Each entry gives the fund, the
    // price and its as-of date, and entries are joined by semicolons.
    if (!preview.prices.empty()) {
        QStringList listed;
        for (const ImportPrice& price : preview.prices)
            listed << QStringLiteral("%1 %2 (%3)")
                          .arg(qs(price.fund), qs(formatNumber(price.price, "#,,##0.00##", symbols)),
                               toShortDate(price.asOf));
        prices = captionLabel("ImportPrices",
                              QStringLiteral(" Current prices from the statement: %1.").arg(listed.join(QStringLiteral("; "))),
                              this);
        prices->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* note = captionLabel("ImportNote",
                              QStringLiteral(" Nothing is stored until you press Import. Lines marked \"not added\" "
                                             "are left out; you can type them in Add and Edit Records."),
                              this);

    accept_ = new QPushButton(QStringLiteral("&Import"), this);
    accept_->setObjectName(QStringLiteral("ImportAccept"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("ImportCancel"));
    // When no line can be added, Import is disabled and Cancel becomes the default button and
    // takes focus, so Enter closes the dialog without importing.
    const bool anything = preview.accepted > 0;
    accept_->setEnabled(anything);
    accept_->setDefault(anything);
    cancel->setDefault(!anything);
    // Import only accepts the dialog; nothing is stored here.
    connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file);
    layout->addWidget(counts_);
    layout->addWidget(grid_, 1);
    // The prices label exists only when the statement carried prices, so it is laid out only then.
    if (prices)
        layout->addWidget(prices);
    layout->addWidget(note);
    layout->addLayout(buttons);
    if (anything)
        accept_->setFocus();
    else
        cancel->setFocus();
}

} // namespace fiscalia
