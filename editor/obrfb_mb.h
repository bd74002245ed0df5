#pragma once

#include <QDialog>

namespace dun7 {

// Type and inputs of a function block.
class TFormFB : public QDialog {
    Q_OBJECT

public:
    explicit TFormFB(QWidget* parent = nullptr);
};

}  // namespace dun7
