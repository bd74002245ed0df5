#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

#include "common/ui.h"

class QLabel;
class QLineEdit;

namespace dun7 {

struct Session;

// The password dialog. In check mode it lets through the current password or an empty entry;
// in change mode (the session's password-change mode) it stores the entry as the new
// password. Enter and the close box both close it through the same closing step.
class TFPSW : public QDialog {
    Q_OBJECT

public:
    TFPSW(Session& session, Ui& ui, std::filesystem::path passwordFile, QWidget* parent = nullptr);

    std::string entry() const;
    const std::filesystem::path& passwordFile() const { return passwordFile_; }

    // Runs the closing step for the current mode, whatever way the dialog is closed; the
    // result is Accepted ("Yes") or Rejected ("Cancel").
    void done(int requested) override;

    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;  // "Внимание! Замена пароля!", shown from the first change on

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Key filter of the entry field: true when the key is consumed.
    bool Edit1KeyDown(int key);
    int FormClose();

    Session& session_;
    Ui& ui_;
    std::filesystem::path passwordFile_;
};

}  // namespace dun7
