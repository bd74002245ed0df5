#include "platform/gui/help_viewer.h"

#include <QFile>
#include <QPoint>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWidget>

// The pages live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void initHelpPages() {
    Q_INIT_RESOURCE(help);
}

namespace dun7 {

HelpViewer::HelpViewer(QWidget* parentWindow) : parentWindow_(parentWindow) {
    initHelpPages();
}

HelpViewer::~HelpViewer() {
    delete window_;
}

QString HelpViewer::topicUrl(int topic) {
    return QStringLiteral("qrc:/help/topic%1.html").arg(topic);
}

QString HelpViewer::topicHtml(int topic) {
    initHelpPages();
    QFile page(QStringLiteral(":/help/topic%1.html").arg(topic));
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
}

QWidget* HelpViewer::window() const {
    return window_;
}

void HelpViewer::showTopic(int topic) {
    if (!window_) {
        // A window of its own (not a child of the main window) so it can stay open beside it.
        window_ = new QWidget(nullptr, Qt::Window);
        window_->setWindowTitle(QStringLiteral("Справка ДУН-7"));
        window_->resize(620, 520);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new QTextBrowser(window_);
        browser_->setOpenLinks(true);
        layout->addWidget(browser_);
        if (parentWindow_) window_->move(parentWindow_->geometry().center() - QPoint(310, 260));
    }
    browser_->setSource(QUrl(topicUrl(topic)));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HelpViewer::showContextTopic(int topic, const QPoint& globalPos) {
    const QString html = topicHtml(topic);
    if (html.isEmpty()) return;
    QWhatsThis::showText(globalPos, html, parentWindow_);
}

}  // namespace dun7
