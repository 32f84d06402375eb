#pragma once
#include "widgets/HelpContext.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace fiscalia {


// A help window: the help file's pages with their links, opened at a topic.
// Escape closes it.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Shows `path` at topic `context`; false when the file cannot be read.
    bool openAt(const QString& path, int context);
    QString currentFile() const { return file_; }
    int currentContext() const { return context_; }
    QTextBrowser* browser() const { return browser_; }

    // One topic of the open file: its number, its heading and where its
    // text begins in the document.
    struct Topic {
        int context = 0;
        QString title;
        int start = 0;
    };
    const std::vector<Topic>& topics() const { return topics_; }

    // A topic that holds the words searched for, with how often they occur
    // and where they first do.
    struct Hit {
        int context = 0;
        QString title;
        int count = 0;
        int firstMatch = 0;
    };
    // Every topic holding `words` (case and accents of the letters as
    // typed do not matter), in the order of the file; the hits are listed
    // and the first is shown.
    std::vector<Hit> search(const QString& words);
    QListWidget* results() const { return results_; }
    QLineEdit* searchBox() const { return search_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A change of the desktop's colours re-fits the links to the page.
    void changeEvent(QEvent* event) override;

private:
    void fitLinksToPage();
    void indexTopics();
    void showHit(int row);

    QTextBrowser* browser_ = nullptr;
    QLineEdit* search_;
    QListWidget* results_;
    QString file_;
    int context_ = 0;
    std::vector<Topic> topics_;
    std::vector<Hit> hits_;
    QString searched_;
};

} // namespace fiscalia
