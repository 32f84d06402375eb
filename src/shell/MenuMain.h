#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace fiscalia {

struct AppState;
struct ToolEntry;

// The Menu window: the title, the user's name, a button for each tool of
// the tool list and the program's own buttons.
// A tool button asks the frame to open its tool.
class MenuMain : public QWidget {
    Q_OBJECT
public:
    MenuMain(AppState& state, QWidget* parent = nullptr);

    // Shows the user's name, or hides the label when there is none.
    void showUserName();
    // Shows today's date in the footer.
    void showToday();
    QPushButton* button(const QString& objectName) const;

signals:
    void toolRequested(const fiscalia::ToolEntry* tool);
    void settingsRequested();
    void helpRequested(const QString& fileName, int context);
    void exitRequested();

private:
    QPushButton* addButton(const char* name, const char* caption);

    AppState& state_;
    QLabel* myName_;
    QLabel* today_;
};

} // namespace fiscalia
