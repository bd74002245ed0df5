// The main window's scheme file commands: "Открыть схему" (F3) and "Сохранить как ..." (F2).
// The steps belong to the scheme file; the window lends them its file dialogs, its code
// fields, its scheme, its focus and its title, and shows the grid afterwards.
#include <QComboBox>
#include <QLineEdit>

#include "editor/model_scheme.h"
#include "editor/obrprog.h"
#include "editor/scheme_file_dialogs.h"
#include "schemefile/scheme_file_commands.h"
#include "schemefile/scheme_load.h"

namespace dun7 {

class MainWindowFiles final : public SchemeFileWindow {
public:
    explicit MainWindowFiles(TForm1& form)
        : form_(form), model_(form.progDun), commands(form.ui(), *this) {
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

    // Until the window holds a scheme value itself, the file's scheme goes into its model as it
    // always did: laid out by the create command, unpacked, checked and drawn by the model.
    void showFileScheme(const std::string&, const SchemeFileContents& file,
                        const LoadedScheme&) override {
        form_.Edit1->setText(QString::number(file.codePart1));
        form_.Edit2->setText(QString::number(file.codePart2));
        loadSchemeContents(model_, file);
        // Applied after a repair too: the repair concerns records, not the labels, and the
        // button is what the next save or write puts into the device byte.
        applySchemeLabels(model_, file);
    }

    int accessLevel() const override { return form_.accessLevel(); }
    bool schemeCreated() const override { return model_.schemeCreated != 0; }
    bool confirmSchemeCreated() override { return form_.confirmSchemeCreated(); }
    bool readVariantCode() override {
        if (form_.readVariantCodeFields(form_.ui(), form_.Edit1, form_.Edit2)) return false;
        model_.deriveDimensions();
        return true;
    }
    SchemeToSave schemeToSave() override { return {schemeOfModel(model_), model_.modified != 0}; }
    void saved(const std::string&, const SchemeFileContents& written) override {
        model_.setDeviceByte(written.deviceByte);
        // The model's image is what was written: the fingerprint is taken from it.
        model_.packImage();
        // An input label lost on the way is saved, and shown from now on, as ten blanks.
        model_.replaceLostInputLabels();
        model_.modified = 0;
    }

private:
    TForm1& form_;
    TProgDunClass& model_;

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
    // A failed save has told the operator why; the window shows the scheme either way.
    if (files().commands.SaveFileClick()) rememberFileScheme();
    refreshView();
}

}  // namespace dun7
