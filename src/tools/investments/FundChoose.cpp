/*
 * Shows a modal list of the database's fund names, from which the user picks one fund, every
 * record, or nothing. Rows are filled from FundList slots 1 to FundCount, so list row r stands for
 * fund slot r + 1. A double click or Enter goes through chooseFund, All Records through chooseAll,
 * and Cancel or Escape through reject. Each path writes ActiveFund in the shared FundState before
 * closing, and the caller reads it afterwards.
 */
#include "tools/investments/FundChoose.h"

#include "widgets/HelpContext.h"
#include "widgets/QtText.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/investments_help.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscalia {

namespace {

// Enter in the list chooses the selected fund, as a double click does.
class FundList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(int)> onChoose;

protected:
    // Enter is taken only when a row is current and onChoose is set; otherwise the key goes to the
    // list as usual.
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0 && onChoose) {
            onChoose(currentRow());
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

FundChoose::FundChoose(FundState& funds, QWidget* parent) : QDialog(parent), funds_(funds)
{
    setObjectName(QStringLiteral("FundChoose"));
    setWindowTitle(QStringLiteral("Select Fund to Display"));
    setHelpContext(this, HelpTopic::FundTable);
    auto* list = new FundList(this);
    list_ = list;
    list_->setObjectName(QStringLiteral("Fund"));
    for (int f = 1; f <= funds_.FundCount; ++f)
        list_->addItem(qs(funds_.FundList[static_cast<std::size_t>(f)].name));
    // Starting on row 0 lets Enter choose the first fund at once. With no funds nothing is
    // current, and Enter does nothing.
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    list_->setMinimumWidth(list_->fontMetrics().averageCharWidth() * 36);
    list->onChoose = [this](int row) { chooseFund(row); };
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { chooseFund(list_->row(item)); });

    auto* label = new QLabel(QStringLiteral(" Double click a Fund name to show its       records or All Records for complete list."),
                             this);
    label->setObjectName(QStringLiteral("Label2"));
    label->setWordWrap(true);
    label->setBuddy(list_);
    list_->setAccessibleName(QStringLiteral("Funds"));
    auto* all = new QPushButton(QStringLiteral("&All Records"), this);
    all->setObjectName(QStringLiteral("AllRec"));
    // Neither button is auto-default, so Enter is not turned into a button press while the list
    // has focus.
    all->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, &FundChoose::chooseAll);
    connect(cancel, &QPushButton::clicked, this, &FundChoose::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    list_->setFocus();
}

void FundChoose::chooseFund(int row)
{
    // A row outside 0..FundCount-1 leaves ActiveFund and the dialog untouched. For example, row 2
    // makes slot 3 active.
    if (row < 0 || row >= funds_.FundCount)
        return;
    funds_.ActiveFund = row + 1;
    accept();
}

void FundChoose::chooseAll()
{
    funds_.ActiveFund = AllRecordsSlot;
    accept();
}

void FundChoose::reject()
{
    // 0 marks that no fund was chosen. Escape closes the dialog through this override as well.
    funds_.ActiveFund = 0;
    QDialog::reject();
}

} // namespace fiscalia
