#pragma once

#include <QPointer>
#include <QString>

class QPoint;
class QTextBrowser;
class QWidget;

namespace dun7 {

// Help topics of the program (their numbers are the ones the main window asks for).
inline constexpr int kHelpContentsTopic = 3;

// The program's help: Russian HTML pages built into the program, one per topic number. The
// help command opens a window at a topic; context help shows a topic as a pop-up.
class HelpViewer {
public:
    explicit HelpViewer(QWidget* parentWindow = nullptr);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Opens (or raises) the help window at the topic.
    void showTopic(int topic);
    // Shows the topic in a pop-up at a screen position; a click anywhere closes it.
    void showContextTopic(int topic, const QPoint& globalPos);

    // The page of a topic, empty when there is none.
    static QString topicHtml(int topic);
    static QString topicUrl(int topic);

    QWidget* window() const;

private:
    QWidget* parentWindow_;
    QPointer<QWidget> window_;
    QPointer<QTextBrowser> browser_;
};

}  // namespace dun7
