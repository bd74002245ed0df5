#pragma once

#include <QDialog>

namespace dun7 {

// Relay outputs and blocking of a row.
class TFormVyh : public QDialog {
    Q_OBJECT

public:
    explicit TFormVyh(QWidget* parent = nullptr);
};

}  // namespace dun7
