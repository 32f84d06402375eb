#include "tools/investments/FundMenu.h"

#include "core/app_state.h"
#include "core/calc_error.h"
#include "core/file_requests.h"
#include "core/safe_read.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDirectory.h"
#include "widgets/HelpContext.h"
#include "widgets/QtText.h"
#include "widgets/WaitCursor.h"
#include "tools/investments/FundChoose.h"
#include "tools/investments/FundCurrValue.h"
#include "tools/investments/FundImport.h"
#include "tools/investments/FundRecordEntry.h"
#include "tools/investments/FundTable.h"
#include "tools/investments/fund_database.h"
#include "tools/investments/fund_file.h"
#include "tools/investments/fund_import.h"
#include "tools/investments/fund_state.h"
#include "tools/investments/investments_help.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscalia {

FundMenu::FundMenu(const ToolContext& context)
    : ToolWindow(context, QStringLiteral(" Investment Management Menu"), HelpTopic::InvestmentManager)
{
    setObjectName(QStringLiteral("FundMenu"));
    auto* title = new QLabel(QStringLiteral("Fund Management "), this);
    title->setObjectName(QStringLiteral("Label4"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* caption = new QLabel(QStringLiteral(" Database in memory "), this);
    caption->setObjectName(QStringLiteral("Label1"));
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("InfoBox"));
    info_->setFrameShape(QFrame::Panel);
    info_->setFrameShadow(QFrame::Sunken);
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('M'))) / 2 + 120);
    info_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    info_->setAccessibleName(QStringLiteral("Database in memory"));
    info_->setAccessibleDescription(QStringLiteral("None"));
    caption->setBuddy(info_);

    auto* open = addButton("Loadfile", "&Open a File from Disk");
    auto* save = addButton("SaveFile", "&Save Current File to Disk");
    auto* import = addButton("ImportCsv", "&Import…");
    auto* edit = addButton("Editrec", "&Add and Edit Records");
    auto* compute = addButton("CompCurr", "&Compute Current Value");
    auto* display = addButton("Display", "&Display Data");
    // "R": "O" already opens a file, and two buttons on one letter would
    // only move the focus between them.
    auto* sort = addButton("SortRec", "So&rt Records");
    auto* help = addButton("Help7", "Quick &Help");
    auto* exit = addButton("FExit", "E&xit to Main Menu");
    connect(open, &QPushButton::clicked, this, &FundMenu::openFile);
    connect(save, &QPushButton::clicked, this, &FundMenu::saveFile);
    connect(import, &QPushButton::clicked, this, &FundMenu::importCsv);
    connect(edit, &QPushButton::clicked, this, &FundMenu::editRecords);
    connect(compute, &QPushButton::clicked, this, &FundMenu::computeCurrentValue);
    connect(display, &QPushButton::clicked, this, &FundMenu::displayData);
    connect(sort, &QPushButton::clicked, this, &FundMenu::sortRecords);
    connect(help, &QPushButton::clicked, this, [this] {
        dialogs_.message(Message::NoFileInMemory); // "To use all commands you must have a file in memory. ..."
    });
    connect(exit, &QPushButton::clicked, this, &FundMenu::leave);

    // The buttons in two columns of equal width under the title: the file
    // and the records on the left, the rest on the right.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(16);
    buttons->setVerticalSpacing(8);
    QPushButton* columns[2][5] = {{open, import, edit, compute, display}, {save, sort, help, exit, nullptr}};
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 5; ++row)
            if (QPushButton* button = columns[col][row]) {
                button->setMinimumHeight(button->sizeHint().height() + 8);
                buttons->addWidget(button, row, col);
            }
    buttons->setColumnStretch(0, 1);
    buttons->setColumnStretch(1, 1);
    auto* infoRow = new QHBoxLayout;
    infoRow->addStretch(1);
    infoRow->addWidget(caption);
    infoRow->addWidget(info_, 2);
    infoRow->addStretch(1);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addLayout(buttons, 3);
    centre->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addLayout(infoRow);
    layout->addSpacing(16);
    layout->addLayout(centre);
    layout->addStretch(2);

    // An empty database; the graph window draws the funds from here.
    state_.tool<FundState>() = emptyFundDatabase();
    state_.CurrentFileName.clear();
    state_.CurrentFilePath.clear();
    showDatabaseInfo();
    open->setFocus();
}

void FundMenu::showDatabaseInfo()
{
    const FundState& db = state_.tool<FundState>();
    const QString info = qs(databaseInfo(state_.CurrentFileName, db.FundCount, db.RecordCount));
    info_->setText(info);
    // A screen reader hears the file name and the counts, not the caption alone.
    info_->setAccessibleDescription(info.trimmed());
}

bool FundMenu::unsavedChanges() const
{
    const FundState& db = state_.tool<FundState>();
    return db.DatabaseChanged == 1 && (db.RecordCount > 0 || db.FundCount > 0);
}

bool FundMenu::databaseEmpty() const
{
    return state_.tool<FundState>().RecordTable[1].type.empty();
}

namespace {

Result<FundState> readDatabase(const std::string& path)
{
    const WaitCursor wait;
    const Result<std::string> text = readFileSafely(path);
    return text ? parseFundFile(*text) : Result<FundState>(Failure{text.reason()});
}

} // namespace

void FundMenu::openFile()
{
    // Changes not saved are not replaced without a word.
    if (unsavedChanges() && dialogs_.question(3))
        return;
    if (const std::string path = chooseFilePath(state_, dialogs_, DataFile::Funds, FileUse::Open); !path.empty())
        openDataFile(path);
    shell_.showWindow(this);
    showDatabaseInfo();
}

void FundMenu::openDataFile(const std::string& path)
{
    Result<FundState> file = readDatabase(path);
    if (file) {
        state_.tool<FundState>() = std::move(*file);
        state_.CurrentFileName = fileNamePart(path);
        state_.CurrentFilePath = path;
    } else {
        // "File not found or wrong format. ...", with what was wrong; the
        // database in memory stays as it was.
        dialogs_.messageWithCause(Message::FileNotFound, qs(file.reason()));
    }
    showDatabaseInfo();
}

namespace {

std::optional<Date> readShortDate(const std::string& written)
{
    const auto date = parseUserDate(qs(written));
    return date ? std::optional<Date>(fromQDate(*date)) : std::nullopt;
}

} // namespace

void FundMenu::importCsv()
{
    const QString path = dialogs_.chooseFile(importRequest(), qs(state_.LastImportFile));
    if (!path.isEmpty()) {
        state_.LastImportFile = ss(path);
        try {
            importFile(path);
        } catch (const std::exception& error) {
            // The import stores all or nothing, so the database is as it was.
            dialogs_.messageWithCause(Message::FileNotFound, qs(error.what()));
        }
    }
    shell_.showWindow(this);
    showDatabaseInfo();
}

void FundMenu::importFile(const QString& path)
{
    FundState& db = state_.tool<FundState>();
    ImportOptions options;
    options.decimal = state_.Symbols.decimal;
    options.currencySymbol = state_.CurrencySymbol;
    options.readDate = readShortDate;
    Result<ImportPreview> preview = [&] {
        const WaitCursor wait;
        // A broker's export may be larger than the program's own files.
        const Result<std::string> text = readFileSafely(ss(path), ImportFileLimit);
        return text ? previewImportFile(db, *text, options) : Result<ImportPreview>(Failure{text.reason()});
    }();
    if (!preview) {
        // "File not found or wrong format. ...", with what was wrong.
        dialogs_.messageWithCause(Message::FileNotFound, qs(preview.reason()));
        return;
    }
    FundImport dialog(*preview, qs(fileNamePart(ss(path))), state_.Symbols, shell_.frameWidget());
    if (dialogs_.runModal(dialog, DialogPlace::ImportPreview) != QDialog::Accepted)
        return;
    if (!applyImport(db, *preview)) {
        dialogs_.notice(tr("The database changed while the file was read; nothing was imported."));
        return;
    }
    // The statement's prices go into the Current Prices window's boxes, as
    // if typed there.
    for (const ImportPrice& price : preview->prices)
        if (price.fundSlot >= 1 && price.fundSlot < static_cast<int>(db.FundValueTable.size()))
            db.FundValueTable[static_cast<std::size_t>(price.fundSlot)][2] = price.price;
}

void FundMenu::saveFile()
{
    FundState& db = state_.tool<FundState>();
    // Funds without records yet are saved too: leaving offers to save them.
    if (db.RecordCount == 0 && db.FundCount == 0) {
        dialogs_.message(Message::NoRecords); // "No Records."
    } else {
        // On a failure the changes are still unsaved, so leaving still asks.
        const std::string path = chooseFilePath(state_, dialogs_, DataFile::Funds, FileUse::Save);
        if (!path.empty() && saveDataFile(dialogs_, path, serializeFundFile(db))) {
            state_.CurrentFileName = fileNamePart(path);
            state_.CurrentFilePath = path;
            db.DatabaseChanged = 0;
        }
    }
    shell_.showWindow(this);
    showDatabaseInfo();
}

std::function<void()> FundMenu::backToMenu()
{
    // The menu may be gone by the time a window it opened is left (the
    // program's Menu reached some other way): the Menu is shown instead.
    return [menu = QPointer<FundMenu>(this), &shell = shell_] {
        if (!menu) {
            shell.showMenu();
            return;
        }
        shell.showWindow(menu);
        menu->showDatabaseInfo();
    };
}

void FundMenu::editRecords()
{
    auto* entry = new FundRecordEntry(ToolContext{state_, dialogs_, shell_}, backToMenu());
    shell_.hideWindow(this);
    shell_.showWindow(entry);
}

void FundMenu::computeCurrentValue()
{
    if (databaseEmpty()) {
        dialogs_.message(Message::NoRecords); // "No Records."
        return;
    }
    if (firstEmptyFund(state_.tool<FundState>()) != 0) {
        dialogs_.message(Message::EmptyFund); // "You have Added a Fund Name but have not entered a record in it. ..."
        return;
    }
    auto* prices = new FundCurrValue(ToolContext{state_, dialogs_, shell_}, backToMenu());
    shell_.hideWindow(this);
    shell_.showWindow(prices);
}

void FundMenu::displayData()
{
    if (databaseEmpty()) {
        dialogs_.message(Message::NoRecords); // "No Records."
        return;
    }
    FundChoose chooser(state_.tool<FundState>(), shell_.frameWidget());
    dialogs_.runModal(chooser, DialogPlace::FundChooser);
    if (state_.tool<FundState>().ActiveFund == 0)
        return;
    auto* table = new FundTable(ToolContext{state_, dialogs_, shell_}, backToMenu(), FundTable::Mode::Records);
    shell_.hideWindow(this);
    shell_.showWindow(table);
}

void FundMenu::sortRecords()
{
    FundState& db = state_.tool<FundState>();
    if (databaseEmpty()) {
        dialogs_.message(Message::NoRecords); // "No Records."
        return;
    }
    const WaitCursor wait;
    // Sorted on a copy, so that a failure leaves the database as it was.
    FundState sorted = db;
    try {
        sortFundsByName(sorted);
        sortRecordsByDate(sorted);
    } catch (const CalcError&) {
        dialogs_.message(Message::CannotSort); // "Cannot sort file."
        return;
    }
    for (auto& row : sorted.FundValueTable)
        row = {};
    sorted.DatabaseChanged = 1;
    db = std::move(sorted);
    info_->setText(QStringLiteral(" Sorting Funds and Records. "));
    info_->setAccessibleDescription(info_->text().trimmed());
}

bool FundMenu::mayClose()
{
    FundState& db = state_.tool<FundState>();
    // Question 3: "... file in memory will be erased. Do you wish to go back
    // and save it to Disk?." Yes goes back.
    if (unsavedChanges() && dialogs_.question(3))
        return false;
    db.DatabaseChanged = 0;
    return true;
}

void FundMenu::leave()
{
    if (mayClose())
        exitToMenu();
}

void FundMenu::releaseResults()
{
    state_.tool<FundState>() = emptyFundDatabase();
    state_.CurrentFileName.clear();
    state_.CurrentFilePath.clear();
}

} // namespace fiscalia
