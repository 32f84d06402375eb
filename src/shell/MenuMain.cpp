#include "shell/MenuMain.h"

#include "core/app_state.h"
#include "widgets/Contrast.h"
#include "widgets/QtText.h"
#include "shell/HelpViewer.h"
#include "shell/ToolList.h"

#include <QFrame>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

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
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
    }

    void setName(const QString& name)
    {
        name_ = name;
        setToolTip(name);
        setAccessibleName(name);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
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
    QFont titleFont(QStringLiteral("MS Serif"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSize(30);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    QPalette titlePalette = title->palette();
    // The title's dark blue, lightened where the desktop is dark.
    titlePalette.setColor(QPalette::WindowText,
                          readableOn(titlePalette.color(QPalette::Window), QColor(0x1f, 0x4e, 0x79)));
    title->setPalette(titlePalette);

    auto* subtitle = new QLabel(tr("Personal finance calculators and Investment Manager"), this);
    subtitle->setAlignment(Qt::AlignCenter);

    myName_ = new NameLabel(this);
    myName_->setObjectName(QStringLiteral("MyName"));
    QFont nameFont = myName_->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    nameFont.setBold(true);
    myName_->setFont(nameFont);
    myName_->setAlignment(Qt::AlignCenter);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // The tools' buttons in the order of the tool list, down the left
    // column and on down the right, then the program's own buttons at the
    // foot of the right column. Tab goes along the rows.
    struct Entry {
        const char* name;
        const char* caption;
        const ToolEntry* tool;
        int row = 0;
        int column = 0;
    };
    std::vector<Entry> entries;
    for (const ToolEntry& tool : toolList())
        entries.push_back({tool.objectName, tool.caption, &tool});
    for (const auto& [name, caption] : {std::pair{"InitCurrFont", "Persona&lize Settings"},
                                        std::pair{"HowTo", "&How to Use the Program"},
                                        std::pair{"Getrich", "How to &Get Rich and Stay Rich"},
                                        std::pair{"ExitButten", "E&xit Fiscalia"}})
        entries.push_back({name, caption, nullptr});
    const int rows = static_cast<int>(entries.size() + 1) / 2;
    const int programFirst = static_cast<int>(entries.size()) - 4;
    for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
        // Left over in an odd count: the gap falls above the program's buttons.
        const int place = k < programFirst ? k : k + (2 * rows - static_cast<int>(entries.size()));
        entries[static_cast<std::size_t>(k)].row = place % rows;
        entries[static_cast<std::size_t>(k)].column = place / rows;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (const Entry& entry : entries) {
        QPushButton* b = addButton(entry.name, entry.caption);
        grid->addWidget(b, entry.row, entry.column);
        if (entry.tool)
            connect(b, &QPushButton::clicked, this, [this, tool = entry.tool] { emit toolRequested(tool); });
    }
    connect(button(QStringLiteral("InitCurrFont")), &QPushButton::clicked, this, &MenuMain::settingsRequested);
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
    today_ = new QLabel(this);
    today_->setObjectName(QStringLiteral("Today"));
    auto* hint = new QLabel(tr("Press F1 in any window for help."), this);
    auto* footer = new QHBoxLayout;
    footer->addWidget(hint);
    footer->addStretch();
    footer->addWidget(today_);
    layout->addLayout(footer);

    showUserName();
    button(QStringLiteral("Canadian"))->setFocus();
}

QPushButton* MenuMain::addButton(const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(30);
    b->setMinimumWidth(250);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoDefault(true);
    return b;
}

QPushButton* MenuMain::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}

void MenuMain::showToday()
{
    today_->setText(tr("Today: %1").arg(qs(state_.TodayText)));
}

void MenuMain::showUserName()
{
    static_cast<NameLabel*>(myName_)->setName(qs(state_.UserName));
    myName_->setVisible(!state_.UserName.empty());
}

} // namespace fiscalia
