#include "shell/programmer_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "common/version.h"
#include "editor/deferred_icon.h"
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

// The application's style as it is, except that its standard icons are made when first used:
// finding one means searching the desktop's icon theme on disk and decoding the style's own
// images in every size, and the tool bar draws its icons only when the main window is painted.
class DeferredIconStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option || widget) return QProxyStyle::standardIcon(which, option, widget);
        const QStyle* base = baseStyle();
        return deferredIcon([base, which] { return base->standardIcon(which); });
    }
};

}  // namespace

ProgrammerApp::ProgrammerApp(Ui* ui, std::unique_ptr<SerialPort> port,
                             std::filesystem::path passwordFile)
    : form_(std::make_unique<TForm1>(ui, std::move(port))) {
    TForm1& form = *form_;
    passwordDialog_ = new TFPSW(session_, form.ui(), std::move(passwordFile), &form);
    TForm1::Dialogs dialogs;
    dialogs.vkl = new TFormVkl(&form);
    dialogs.port = new TFormPort(&form);
    dialogs.sig = new TFormSig(&form);
    dialogs.za = new TFormZa(&form);
    dialogs.vyh = new TFormVyh(&form);
    dialogs.fb = new TFormFB(&form);
    dialogs.nastr = new TFormNastr(&form);
    form.setDialogs(dialogs);
    lifecycle_ = std::make_unique<AppLifecycle>(form, *passwordDialog_, session_);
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
