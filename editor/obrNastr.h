#pragma once

#include <QDialog>

namespace dun7 {

// Exchange settings: the pause before each transmission.
class TFormNastr : public QDialog {
    Q_OBJECT

public:
    explicit TFormNastr(QWidget* parent = nullptr);
};

}  // namespace dun7
