// The main window's scheme file commands: "Открыть схему" (F3) and "Сохранить как ..." (F2).
// The steps belong to the scheme file; the window lends them its file dialogs, its code
// fields, its focus and its title, and shows the grid afterwards.
#include <QComboBox>
#include <QLineEdit>

#include "editor/obrprog.h"
#include "editor/scheme_file_dialogs.h"
#include "platform/gui/qt_entry_field.h"
#include "schemefile/scheme_file_commands.h"

namespace dun7 {

class MainWindowFiles final : public SchemeFileWindow {
public:
    explicit MainWindowFiles(TForm1& form) : form_(form), commands(form.progDun, form.ui(), *this) {
        dialogs.open = [this] { return askOpenSchemePath(&form_, commands.currentFileName()); };
        dialogs.save = [this] { return askSaveSchemePath(&form_, commands.currentFileName()); };
    }

    std::optional<std::string> chooseOpenPath() override {
        return dialogs.open ? dialogs.open() : std::nullopt;
    }
    std::optional<std::string> chooseSavePath() override {
        return dialogs.save ? dialogs.save() : std::nullopt;
    }
    // Leaving a code field or the in-place label editor runs its exit handler.
    void focusFirstControl() override { form_.CBoxUstr->setFocus(Qt::OtherFocusReason); }
    void runExitCommand() override { form_.NCloseClick(); }
    void setTitle(const std::string& title) override {
        form_.setWindowTitle(QString::fromStdString(title));
    }
    void showVariantCode(VariantCode code) override {
        form_.Edit1->setText(QString::number(code.part1));
        form_.Edit2->setText(QString::number(code.part2));
    }

private:
    TForm1& form_;

public:
    SchemeFileCommands commands;
    SchemeFileDialogs dialogs;
};

MainWindowFiles& TForm1::files() {
    if (!files_) files_ = std::make_shared<MainWindowFiles>(*this);
    return *files_;
}

void TForm1::setSchemeFileDialogs(const SchemeFileDialogs& dialogs) {
    files().dialogs = dialogs;
}

void TForm1::offerToSaveChanges() {
    if (progDun.modified == 0) return;
    const MsgAnswer answer =
        ui_.show({"Данные были изменены. Сохранить в файле?", "Подтвердите запись в файл",
                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes});
    if (answer == MsgAnswer::Yes) SaveFileClick();
}

void TForm1::OpenFileClick() {
    offerToSaveChanges();
    if (files().commands.OpenFileClick()) rememberFileScheme();
    refreshView();
}

void TForm1::openSchemeFile(const std::string& path) {
    offerToSaveChanges();
    if (files().commands.openFile(path)) rememberFileScheme();
    refreshView();
}

void TForm1::rememberFileScheme() {
    rememberFingerprint();
    rememberSource(SchemeSource::file(schemeFileName()));
}

const std::string& TForm1::schemeFileName() {
    return files().commands.currentFileName();
}

void TForm1::SaveFileClick() {
    QtEntryField part1(Edit1);
    QtEntryField part2(Edit2);
    // A failed save has told the operator why; the window shows the scheme either way.
    if (files().commands.SaveFileClick(part1, part2)) rememberFileScheme();
    refreshView();
}

}  // namespace dun7
