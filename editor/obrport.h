#pragma once

#include <QDialog>

namespace dun7 {

// Serial port and line settings.
class TFormPort : public QDialog {
    Q_OBJECT

public:
    explicit TFormPort(QWidget* parent = nullptr);
};

}  // namespace dun7
