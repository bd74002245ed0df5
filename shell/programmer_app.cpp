#include "shell/programmer_app.h"

#include <QApplication>
#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/version.h"
#include "editor/obrNastr.h"
#include "editor/obrfb_mb.h"
#include "editor/obrport.h"
#include "editor/obrsign_mb.h"
#include "editor/obrvkl_mb.h"
#include "editor/obrvyh_mb.h"
#include "editor/obrza_mb.h"
#include "platform/gui/russian_translations.h"
#include "shell/command_line.h"
#include "shell/obrpar_mb.h"

namespace dun7 {

namespace {

// An icon of the style that is looked up only when it is first drawn or measured. Finding a
// standard icon means searching the desktop's icon theme on disk and decoding the style's own
// images in every size; the tool bar draws its icons only when the main window is painted,
// which is after the password dialog is up.
class DeferredStyleIconEngine final : public QIconEngine {
public:
    DeferredStyleIconEngine(const QStyle* base, QStyle::StandardPixmap which)
        : base_(base), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Asked when an action or a button gets the icon, long before it is drawn; the standard
    // icons asked for at start-up all exist in the style's own images.
    bool isNull() override { return icon_ && icon_->isNull(); }
    QString key() const override { return QStringLiteral("DeferredStyleIconEngine"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredStyleIconEngine(base_, which_);
        copy->icon_ = icon_;
        return copy;
    }

private:
    const QIcon& icon() {
        if (!icon_) icon_ = base_->standardIcon(which_);
        return *icon_;
    }

    const QStyle* base_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

// The application's style as it is, except that its standard icons are made when first used.
class DeferredIconStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option || widget) return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new DeferredStyleIconEngine(baseStyle(), which));
    }
};

}  // namespace

ProgrammerApp::ProgrammerApp(Ui* ui, std::unique_ptr<SerialPort> port,
                             std::filesystem::path passwordFile)
    : form_(std::make_unique<TForm1>(ui, std::move(port))) {
    TForm1& form = *form_;
    passwordDialog_ = new TFPSW(form.progDun, form.ui(), std::move(passwordFile), &form);
    TForm1::Dialogs dialogs;
    dialogs.vkl = new TFormVkl(&form);
    dialogs.port = new TFormPort(&form);
    dialogs.sig = new TFormSig(&form);
    dialogs.za = new TFormZa(&form);
    dialogs.vyh = new TFormVyh(&form);
    dialogs.fb = new TFormFB(&form);
    dialogs.nastr = new TFormNastr(&form);
    form.setDialogs(dialogs);
    lifecycle_ = std::make_unique<AppLifecycle>(form, *passwordDialog_);
}

ProgrammerApp::~ProgrammerApp() {
    form_->setLifecycle({});
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/icons/dun7prog-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

int runProgrammer(int argc, char** argv) {
    // Nothing of the toolkit is started for these: they work without a display.
    const ProgrammerCommandLine asked = parseProgrammerCommandLine({argv + 1, argv + argc});
    if (asked.action == ProgrammerCommandLine::Action::Help) {
        std::cout << kProgrammerHelp;
        return 0;
    }
    if (asked.action == ProgrammerCommandLine::Action::Version) {
        std::cout << "dun7prog " << kVersion << '\n';
        return 0;
    }

    QApplication app(argc, argv);
    // QApplication has taken its own options (-style, -platform, ...) out of argv.
    const ProgrammerCommandLine line = parseProgrammerCommandLine({argv + 1, argv + argc});
    if (line.action == ProgrammerCommandLine::Action::Error) {
        std::cerr << "dun7prog: " << line.complaint << '\n' << kProgrammerUsage;
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("dun7prog"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    // Matches the desktop entry, which the window manager links the windows to.
    QGuiApplication::setDesktopFileName(QStringLiteral("dun7prog"));
    QApplication::setWindowIcon(programIcon());
    installRussianTranslations(app);
    // The proxy takes over the style QApplication chose (platform, -style, QT_STYLE_OVERRIDE).
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
    try {
        ProgrammerApp programmer;
        if (line.schemeFile) programmer.lifecycle().openAfterPassword(*line.schemeFile);
        programmer.form().show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QString::fromUtf8(kPlainBoxTitle),
                              QString::fromLocal8Bit(error.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QString::fromUtf8(kPlainBoxTitle),
                              QStringLiteral("Неизвестная ошибка"));
    }
    return 1;
}

}  // namespace dun7
