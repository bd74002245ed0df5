#pragma once

#include <QDialog>

namespace dun7 {

// Delay of a row's outputs.
class TFormZa : public QDialog {
    Q_OBJECT

public:
    explicit TFormZa(QWidget* parent = nullptr);
};

}  // namespace dun7
