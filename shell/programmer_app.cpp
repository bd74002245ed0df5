#include "shell/programmer_app.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "editor/obrNastr.h"
#include "editor/obrfb_mb.h"
#include "editor/obrport.h"
#include "editor/obrsign_mb.h"
#include "editor/obrvkl_mb.h"
#include "editor/obrvyh_mb.h"
#include "editor/obrza_mb.h"
#include "platform/gui/russian_translations.h"
#include "shell/obrpar_mb.h"

namespace dun7 {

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

int runProgrammer(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dun7prog"));
    installRussianTranslations(app);
    try {
        ProgrammerApp programmer;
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
