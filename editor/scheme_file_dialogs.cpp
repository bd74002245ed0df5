#include "editor/scheme_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace dun7 {

namespace {

const char* const kFilter = "Файлы типа .dun (*.dun);;Все файлы (*.*)";

QString startFolder(const std::string& currentFile) {
    if (currentFile.empty()) return QDir::currentPath();
    return QFileInfo(QString::fromStdString(currentFile)).absolutePath();
}

std::optional<std::string> ask(QFileDialog& dialog) {
    dialog.setNameFilters(QString::fromUtf8(kFilter).split(QStringLiteral(";;")));
    // The operator sees the filter names as given, without the patterns Qt would add to them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen.first()).toStdString();
}

}  // namespace

std::optional<std::string> askOpenSchemePath(QWidget* window, const std::string& currentFile) {
    QFileDialog dialog(window, QStringLiteral("Открыть схему"), startFolder(currentFile));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ask(dialog);
}

std::optional<std::string> askSaveSchemePath(QWidget* window, const std::string& currentFile) {
    QFileDialog dialog(window, QStringLiteral("Сохранить как"), startFolder(currentFile));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without extension gets ".dun"; the overwrite question is asked for that name.
    dialog.setDefaultSuffix(QStringLiteral("dun"));
    if (!currentFile.empty()) dialog.selectFile(QString::fromStdString(currentFile));
    return ask(dialog);
}

}  // namespace dun7
