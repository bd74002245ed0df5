#pragma once

#include <QDialog>

namespace dun7 {

// Signalling type and light-board cell of a row.
class TFormSig : public QDialog {
    Q_OBJECT

public:
    explicit TFormSig(QWidget* parent = nullptr);
};

}  // namespace dun7
