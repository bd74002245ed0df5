/*
 * Edits a function block's type and the wiring of its inputs in a modal dialog. The constructor
 * builds a radio list of block types, a mode list and a source list per input, and two-character
 * number fields. FormCreate then gathers these into per-input arrays and routes their key presses
 * through eventFilter to a shared key filter. execute loads a BlockForm into the controls and runs
 * the dialog with ui_ set for that filter. Afterwards it writes back the type, the modes_ and
 * sources_ that FormClose captured, and each number field's text and enabled state.
 */
#include "editor/obrfb_mb.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialog_frame.h"
#include "model/block_type.h"
#include "platform/gui/qt_entry_field.h"

namespace dun7 {

namespace {

const char* const kItemCaptions[] = {
    "нет функц. блока",   "\"И\" на 4 входа",      "\"И-НЕ\" на 4 входа",
    "\"ИЛИ\" на 4 входа", "\"ИЛИ-НЕ\" на 4 входа", "\"ГСТ\"гистерезис на 2 вх.",
};
// Initial text of every number field, and what FormClose puts back into a field left empty.
const QString kEmptyNumberText = QStringLiteral("00");
// Text of the number fields a hysteresis block does not use.
const QString kUnusedNumberText = QStringLiteral("0");
constexpr std::size_t kFirstHysteresisUnused = 2;  // inputs 3 and 4

// A mode or source list as the key filter sees it. The filter's reset of the text would leave
// no item chosen; the list keeps its item instead, since the block stores a single bit.
class ListEntryField final : public EntryField {
public:
    // The list must outlive the adapter; each adapter is built on the stack for one key press in
    // EditVx1KeyDown.
    explicit ListEntryField(QComboBox* list) : list_(list) {}

    std::string text() const override { return list_->currentText().toStdString(); }
    void setText(const std::string&) override {}
    void setBackground(Rgb colour) override {
        QPalette palette = list_->palette();
        palette.setColor(QPalette::Button, QColor::fromRgb(colour));
        palette.setColor(QPalette::Base, QColor::fromRgb(colour));
        list_->setPalette(palette);
        // The error colour has to be on screen while the message box that follows is up.
        list_->repaint();
    }

private:
    QComboBox* list_;
};

// Collapses a list's index to the stored bit: index 1 gives 1, while index 0 or -1 (no item
// chosen) gives 0.
int bitIndex(const QComboBox* list) {
    return list->currentIndex() > 0 ? 1 : 0;
}

}  // namespace

TFormFB::TFormFB(QWidget* parent) : NoCancelDialog(parent) {
    setObjectName(QStringLiteral("FormFB"));
    setUpDialogFrame(this, QStringLiteral("Программирование функц.блоков"));

    LabFB = new QLabel(QStringLiteral("Функциональный блок №"), this);
    LabNFB = new QLabel(this);
    LabNFB->setObjectName(QStringLiteral("LabNFB"));
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    QFont bold = LabNFB->font();
    bold.setBold(true);
    LabNFB->setFont(bold);

    RadioGroup1 = new QGroupBox(QStringLiteral("Тип функц. блока"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    items_ = new QButtonGroup(this);
    auto* itemColumn = new QVBoxLayout(RadioGroup1);
    // Button id t is both the caption index and the block type code, which itemIndex and execute
    // rely on; radioItems and kItemCaptions both hold six entries.
    for (int t = 0; t < static_cast<int>(radioItems.size()); ++t) {
        auto* item = new QRadioButton(QString::fromUtf8(kItemCaptions[t]), RadioGroup1);
        items_->addButton(item, t);
        itemColumn->addWidget(item);
        radioItems[static_cast<std::size_t>(t)] = item;
    }
    // Checked before the connect below, so this initial choice does not run RadioGroup1Click.
    radioItems[0]->setChecked(true);
    // idToggled fires for the button turned off as well as the one turned on; only the second runs
    // RadioGroup1Click, so it runs once per change.
    connect(items_, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (checked) RadioGroup1Click(item);
    });

    Label1 = new QLabel(QStringLiteral("Входы функционального блока"), this);
    Label2 = new QLabel(QStringLiteral("тип входа"), this);
    Label4 = new QLabel(QStringLiteral(" источник вход. сигн."), this);
    Label3 = new QLabel(QStringLiteral("№ входа УСО    или № ФБ"), this);
    // Two lines over the narrow number column.
    Label3->setWordWrap(true);
    Label3->setFixedWidth(96);

    const QStringList modes{QStringLiteral("инверсный"), QStringLiteral("прямой")};
    const QStringList sources{QStringLiteral("вход УСО "), QStringLiteral("выход ФБ")};
    ComboBox1 = choiceList(this, "ComboBox1", modes);
    ComboBox2 = choiceList(this, "ComboBox2", sources);
    ComboBox3 = choiceList(this, "ComboBox3", modes);
    ComboBox4 = choiceList(this, "ComboBox4", sources);
    ComboBox5 = choiceList(this, "ComboBox5", modes);
    ComboBox6 = choiceList(this, "ComboBox6", sources);
    ComboBox7 = choiceList(this, "ComboBox7", modes);
    ComboBox8 = choiceList(this, "ComboBox8", sources);

    const auto numberField = [this](const char* name) {
        auto* field = new QLineEdit(kEmptyNumberText, this);
        field->setObjectName(QString::fromLatin1(name));
        // At most two characters; the command checks the numbers after the dialog closes.
        field->setMaxLength(2);
        field->setFixedWidth(48);
        return field;
    };
    EditVx1 = numberField("EditVx1");
    EditVx2 = numberField("EditVx2");
    EditVx3 = numberField("EditVx3");
    EditVx4 = numberField("EditVx4");

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setMinimumWidth(88);
    connect(OK, &QPushButton::clicked, this, &TFormFB::OKClick);

    // Must run before the grid below, which places widgets through modeBoxes_, sourceBoxes_ and
    // numberFields_.
    FormCreate();

    auto* heading = new QHBoxLayout;
    heading->addWidget(LabFB);
    heading->addWidget(LabNFB);
    heading->addSpacing(16);
    heading->addWidget(Label9);
    heading->addStretch(1);

    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(10);
    inputs->setVerticalSpacing(6);
    inputs->addWidget(Label1, 0, 0, 1, 4);
    inputs->addWidget(Label2, 1, 1, Qt::AlignBottom);
    inputs->addWidget(Label4, 1, 2, Qt::AlignBottom);
    inputs->addWidget(Label3, 1, 3, Qt::AlignBottom);
    // Row 0 holds the heading and row 1 the column captions, so input k sits on row k + 2; its row
    // label is named Label5 to Label8.
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        auto* row = new QLabel(QString::number(k + 1), this);
        row->setObjectName(QStringLiteral("Label%1").arg(k + 5));
        rowLabels[k] = row;
        const int at = static_cast<int>(k) + 2;
        inputs->addWidget(row, at, 0);
        inputs->addWidget(modeBoxes_[k], at, 1);
        inputs->addWidget(sourceBoxes_[k], at, 2);
        inputs->addWidget(numberFields_[k], at, 3, Qt::AlignLeft);
    }

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(RadioGroup1, 0, Qt::AlignTop);
    body->addLayout(inputs);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(heading);
    layout->addLayout(body);
    layout->addWidget(OK, 0, Qt::AlignHCenter);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: the radio group, then per input its mode, source and number, then OK.
    QWidget* previous = radioItems.back();
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        for (QWidget* next :
             {static_cast<QWidget*>(modeBoxes_[k]), static_cast<QWidget*>(sourceBoxes_[k]),
              static_cast<QWidget*>(numberFields_[k])}) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    setTabOrder(previous, OK);
}

void TFormFB::FormCreate() {
    // Input k pairs the odd-numbered list at position k for its mode with the next even-numbered
    // list for its source.
    modeBoxes_ = {ComboBox1, ComboBox3, ComboBox5, ComboBox7};
    sourceBoxes_ = {ComboBox2, ComboBox4, ComboBox6, ComboBox8};
    numberFields_ = {EditVx1, EditVx2, EditVx3, EditVx4};
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        modeBoxes_[k]->installEventFilter(this);
        sourceBoxes_[k]->installEventFilter(this);
        numberFields_[k]->installEventFilter(this);
    }
}

void TFormFB::execute(Ui& ui, TProgDunClass::BlockForm& form) {
    LabNFB->setText(QString::fromStdString(form.number));
    Label9->setText(QString::fromStdString(form.modeWord));
    // The items stand in the order of the type codes.
    const std::size_t item = blockTypeCode(form.blockType);
    // A type code outside the six items falls back to the first item. Checking an item here can
    // run RadioGroup1Click, so the loop below comes after it and the form's own numbers and
    // enabled states win.
    radioItems[item < radioItems.size() ? item : 0]->setChecked(true);
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        const TProgDunClass::BlockFormInput& input = form.inputs[k];
        // Any positive mode selects "прямой" and any positive source selects "выход ФБ"; zero or a
        // negative value selects the first item.
        modeBoxes_[k]->setCurrentIndex(input.mode > 0 ? 1 : 0);
        sourceBoxes_[k]->setCurrentIndex(input.source > 0 ? 1 : 0);
        numberFields_[k]->setText(QString::fromStdString(input.number));
        numberFields_[k]->setEnabled(input.enabled);
    }

    // ui_ is set only while exec runs; the key filter receives null at any other time.
    ui_ = &ui;
    exec();
    ui_ = nullptr;

    // Reads modes_ and sources_, which are filled only in FormClose. An item code with no block
    // type stores BlockType::None.
    form.blockType = blockTypeFromCode(itemIndex()).value_or(BlockType::None);
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        TProgDunClass::BlockFormInput& input = form.inputs[k];
        input.mode = modes_[k];
        input.source = sources_[k];
        input.number = numberFields_[k]->text().toStdString();
        input.enabled = numberFields_[k]->isEnabled();
    }
}

int TFormFB::itemIndex() const {
    const int checked = items_->checkedId();
    // No checked button gives -1, which is read as item 0.
    return checked < 0 ? 0 : checked;
}

void TFormFB::FormShow() {
    centreOnScreen(this);
    radioItems[static_cast<std::size_t>(itemIndex())]->setFocus(Qt::OtherFocusReason);
}

void TFormFB::OKClick() {
    // Closes without accept or reject; the dialog has no cancel, so any close keeps what the
    // controls show.
    close();
}

void TFormFB::FormClose() {
    radioItems[static_cast<std::size_t>(itemIndex())]->setFocus(Qt::OtherFocusReason);
    for (std::size_t k = 0; k < kBlockInputCount; ++k) {
        // An emptied field reads "00" again rather than reaching the command empty.
        if (numberFields_[k]->text().isEmpty()) numberFields_[k]->setText(kEmptyNumberText);
        modes_[k] = bitIndex(modeBoxes_[k]);
        sources_[k] = bitIndex(sourceBoxes_[k]);
    }
}

void TFormFB::RadioGroup1Click(int item) {
    const bool twoInputs = blockTypeFromCode(item) == BlockType::Hysteresis;
    // Covers the fields from index 2 on. Leaving hysteresis re-enables them but keeps their "0".
    for (std::size_t k = kFirstHysteresisUnused; k < kBlockInputCount; ++k) {
        numberFields_[k]->setEnabled(!twoInputs);
        if (twoInputs) numberFields_[k]->setText(kUnusedNumberText);
    }
}

bool TFormFB::EditVx1KeyDown(QWidget* control, int qtKey, Qt::KeyboardModifiers modifiers) {
    // Number fields and lists are wrapped in different EntryField adapters so that the same filter
    // judges the keys of both.
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        QtEntryField entry(field);
        return filterFieldKey(ui_, entry, qtKey, modifiers);
    }
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        ListEntryField entry(list);
        return filterFieldKey(ui_, entry, qtKey, modifiers);
    }
    // A watched widget that is neither a field nor a list never has its keys swallowed.
    return false;
}

void TFormFB::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TFormFB::eventFilter(QObject* watched, QEvent* event) {
    // The isWidgetType check makes the static_cast below valid. A true result consumes the key
    // before the control sees it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        return EditVx1KeyDown(static_cast<QWidget*>(watched), key->key(), key->modifiers());
    }
    return NoCancelDialog::eventFilter(watched, event);
}

}  // namespace dun7
