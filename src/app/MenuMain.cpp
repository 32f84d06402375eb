/*
 * Builds the Menu window: a title, a line naming the user, and two columns of seven buttons, each
 * found again by its object name to wire its click. A tool button first sets the shared AppState's
 * mode, where its tool has one, and then emits toolRequested. The other buttons emit settings,
 * help or exit requests. The owner calls showToday and showUserName to refresh the footer date and
 * the name from AppState.
 */
#include "app/MenuMain.h"

#include "app/app_state.h"
#include "app/HelpViewer.h"
#include "app/QtText.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscalia {

namespace {

// The user's name on the Menu: shown whole when it fits, else cut short with
// an ellipsis in the room the Menu's buttons leave, so that a long name never
// widens the Menu. The full name stays its tooltip and what a screen reader
// says.
class NameLabel : public QLabel {
public:
    explicit NameLabel(QWidget* parent) : QLabel(parent)
    {
        // The name takes the width it is given and asks for none.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Plain text keeps a name that contains markup characters from being read as rich text.
        setTextFormat(Qt::PlainText);
        // The name stays on one line, so a long name is elided rather than wrapped.
        setWordWrap(false);
    }

    void setName(const QString& name)
    {
        // The full name is kept apart from the shown text, so each resize elides again from the
        // whole name and not from an already shortened one.
        name_ = name;
        setToolTip(name);
        setAccessibleName(name);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // From the first resize on, the label has a real width to elide against.
        laidOut_ = true;
        fit();
    }

private:
    void fit()
    {
        // Before its first layout the label has no width of its own yet.
        const QString shown =
            laidOut_ ? fontMetrics().elidedText(name_, Qt::ElideRight, contentsRect().width()) : name_;
        if (shown != text())
            setText(shown);
    }

    QString name_;
    bool laidOut_ = false;
};

} // namespace

MenuMain::MenuMain(AppState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("MenuMain"));
    setWindowTitle(QStringLiteral("Fiscalia Menu"));
    setHelpContext(this, HelpTopic::Menu);
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Fiscalia"), this);
    title->setObjectName(QStringLiteral("Label2"));
    // If this face is missing, the Serif style hint lets Qt pick another serif font.
    QFont titleFont(QStringLiteral("MS Serif"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSize(30);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0x1f, 0x4e, 0x79));
    title->setPalette(titlePalette);

    auto* subtitle = new QLabel(tr("Personal finance calculators and Investment Manager"), this);
    subtitle->setAlignment(Qt::AlignCenter);

    myName_ = new NameLabel(this);
    myName_->setObjectName(QStringLiteral("MyName"));
    QFont nameFont = myName_->font();
    // The name is a quarter larger than the default font; for example, 10 pt becomes 12.5 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    nameFont.setBold(true);
    myName_->setFont(nameFont);
    myName_->setAlignment(Qt::AlignCenter);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // name is the button's object name, which button() uses to find it for wiring. caption is its
    // text, where & marks the keyboard shortcut letter.
    struct Entry {
        const char* name;
        const char* caption;
    };
    static constexpr Entry Left[] = {
        {"Canadian", "&Mortgages"},
        {"LoanPmt", "&Payment on a Loan"},
        {"Savings", "Planning your &Savings"},
        {"SavingComp", "Sa&vings Comparisons"},
        {"Plan401K", "Planning your &401(k)"},
        {"Retirement", "Planning your &Retirement"},
        {"HowMuch", "Amount of &Capital Required"},
    };
    static constexpr Entry Right[] = {
        {"Compound", "&Find Annual Compound Growth"},
        {"NetWorth", "&Net Worth"},
        {"Manager", "&Investment Manager"},
        {"InitCurrFont", "Persona&lize Settings"},
        {"HowTo", "&How to Use the Program"},
        {"Getrich", "How to &Get Rich and Stay Rich"},
        {"ExitButten", "E&xit Fiscalia"},
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(6);
    // Equal stretch gives the two columns equal width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Both tables hold seven entries: row i puts Left[i] in column 0 and Right[i] in column 1.
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(addButton(Left[i].name, Left[i].caption), i, 0);
        grid->addWidget(addButton(Right[i].name, Right[i].caption), i, 1);
    }

    // A click first runs setMode on the shared state and then emits toolRequested, so the tool
    // opens with its mode already set. setMode is an auto parameter, so each call can pass a
    // lambda of its own type.
    auto open = [this](const char* name, Tool tool, auto setMode) {
        connect(button(QString::fromLatin1(name)), &QPushButton::clicked, this, [this, tool, setMode] {
            setMode(state_);
            emit toolRequested(tool);
        });
    };
    auto noMode = [](AppState&) {};
    // The mortgage and loan buttons share LoanMode, set to 1 or 2, and the two savings buttons
    // likewise share ToolMode.
    open("Canadian", Tool::Mortgage, [](AppState& s) { s.LoanMode = 1; });
    open("LoanPmt", Tool::Loan, [](AppState& s) { s.LoanMode = 2; });
    open("Savings", Tool::Savings, [](AppState& s) { s.ToolMode = 1; });
    open("SavingComp", Tool::SavingsComparisons, [](AppState& s) { s.ToolMode = 2; });
    open("Plan401K", Tool::Plan401K, noMode);
    open("Retirement", Tool::Retirement, noMode);
    open("HowMuch", Tool::CapitalRequired, noMode);
    open("Compound", Tool::CompoundGrowth, noMode);
    open("NetWorth", Tool::NetWorth, noMode);
    open("Manager", Tool::InvestmentManager, noMode);
    connect(button(QStringLiteral("InitCurrFont")), &QPushButton::clicked, this, &MenuMain::settingsRequested);
    // The help buttons emit a file name and a topic: 2 is HelpTopic::Menu in the application's
    // help, and the second file opens at its topic 1.
    connect(button(QStringLiteral("HowTo")), &QPushButton::clicked, this,
            [this] { emit helpRequested(QString::fromLatin1(ApplicationHelpFile), 2); });
    connect(button(QStringLiteral("Getrich")), &QPushButton::clicked, this,
            [this] { emit helpRequested(QString::fromLatin1(GetRichHelpFile), 1); });
    connect(button(QStringLiteral("ExitButten")), &QPushButton::clicked, this, &MenuMain::exitRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 18, 36, 22);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addSpacing(4);
    layout->addWidget(myName_);
    layout->addSpacing(4);
    layout->addWidget(rule);
    layout->addSpacing(10);
    layout->addLayout(grid);
    layout->addStretch();
    // The date label stays empty until showToday is called; the constructor does not fill it.
    today_ = new QLabel(this);
    today_->setObjectName(QStringLiteral("Today"));
    auto* hint = new QLabel(tr("Press F1 in any window for help."), this);
    auto* footer = new QHBoxLayout;
    footer->addWidget(hint);
    footer->addStretch();
    footer->addWidget(today_);
    layout->addLayout(footer);

    // The name is set before the first layout, so NameLabel shows it whole at first; the first
    // resize then elides it to fit.
    showUserName();
    button(QStringLiteral("Canadian"))->setFocus();
}

QPushButton* MenuMain::addButton(const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(30);
    b->setMinimumWidth(250);
    // Buttons widen with the window but keep a fixed height, and at 250 wide at least they set
    // each column's minimum width.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoDefault(true);
    return b;
}

QPushButton* MenuMain::button(const QString& objectName) const
{
    // Returns null when no child has that name, so the constructor's connects depend on every name
    // in Left and Right being present.
    return findChild<QPushButton*>(objectName);
}

void MenuMain::showToday()
{
    today_->setText(tr("Today: %1").arg(qs(state_.TodayText)));
}

void MenuMain::showUserName()
{
    // myName_ is held as a QLabel pointer, but the constructor creates it as a NameLabel, and this
    // cast relies on that.
    static_cast<NameLabel*>(myName_)->setName(qs(state_.UserName));
    // An empty name hides the label, so the layout leaves no blank line under the subtitle.
    myName_->setVisible(!state_.UserName.empty());
}

} // namespace fiscalia
