#pragma once

#include <QPointer>

#include "model/entry_field.h"

class QLineEdit;

namespace dun7 {

// A window's entry field as the model's validation and key filter see it.
class QtEntryField final : public EntryField {
public:
    explicit QtEntryField(QLineEdit* edit) : edit_(edit) {}

    std::string text() const override;
    void setText(const std::string& text) override;
    void setBackground(Rgb colour) override;

    QLineEdit* edit() const { return edit_; }

private:
    QPointer<QLineEdit> edit_;
};

}  // namespace dun7
