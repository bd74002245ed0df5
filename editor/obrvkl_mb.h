#pragma once

#include <QDialog>

namespace dun7 {

// Text label of an input and its inclusion in processing.
class TFormVkl : public QDialog {
    Q_OBJECT

public:
    explicit TFormVkl(QWidget* parent = nullptr);
};

}  // namespace dun7
