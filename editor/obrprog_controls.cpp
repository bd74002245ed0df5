#include "editor/obrprog.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/glyphs.h"

namespace dun7 {

namespace {

constexpr int kDeviceNumbers = 31;
constexpr int kStripHeight = 32;

QComboBox* deviceNumberBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (int number = 1; number <= kDeviceNumbers; ++number) box->addItem(QString::number(number));
    box->setMaxVisibleItems(16);
    return box;
}

QLineEdit* codeField(QWidget* parent, const char* hint) {
    auto* field = new QLineEdit(QStringLiteral("00"), parent);
    field->setMaxLength(2);
    field->setToolTip(QString::fromUtf8(hint));
    field->setStatusTip(QString::fromUtf8(hint));
    field->setAlignment(Qt::AlignCenter);
    return field;
}

}  // namespace

void TForm1::createControls() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(2, 0, 2, 2);
    column->setSpacing(2);

    // The controls above the grid sit where the design puts them, so that the model's
    // placements and the screen agree.
    auto* strip = new QWidget(central);
    strip->setObjectName(QStringLiteral("ControlStrip"));
    strip->setFixedHeight(kStripHeight);

    Label2 = new QLabel(QStringLiteral("Устр. №"), strip);
    CBoxUstr = deviceNumberBox(strip);
    CBoxUstr->setObjectName(QStringLiteral("CBoxUstr"));
    Label5 = new QLabel(QStringLiteral(" Исполнение"), strip);
    Edit1 = codeField(strip, "1-я часть кода исполнения");
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = codeField(strip, "2-я часть кода исполнения");
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Button2 = new QPushButton(QStringLiteral("Создать конфигурацию"), strip);
    Button2->setObjectName(QStringLiteral("Button2"));
    Label15 = new QLabel(QStringLiteral("Изм. № устр."), strip);
    CBoxUstrZ = deviceNumberBox(strip);
    CBoxUstrZ->setObjectName(QStringLiteral("CBoxUstrZ"));
    EditNUstrZ = new QLineEdit(strip);
    EditNUstrZ->setObjectName(QStringLiteral("EditNUstrZ"));
    Label11 = new QLabel(QStringLiteral("Вн. квит."), strip);
    PVnKvit = new QToolButton(strip);
    PVnKvit->setObjectName(QStringLiteral("PVnKvit"));
    PVnKvit->setCheckable(true);
    PVnKvit->setIcon(acknowledgementGlyph());
    PVnKvit->setIconSize(QSize(20, 20));
    PVnKvit->setToolTip(QStringLiteral("Кнопка внешнего квитирования"));
    PVnKvit->setStatusTip(QStringLiteral("Кнопка внешнего квитирования"));

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(Panel1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The window's scrolling keys move the grid; the scroll box must not add its own step.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panelLayout->addWidget(ScrollBox1);

    gridWidget = new GridWidget(grid);
    ScrollBox1->setWidget(gridWidget);

    EditText = new QLineEdit(gridWidget);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMaxLength(10);
    EditText->setToolTip(QStringLiteral("ввод текстового реквизита выхода"));

    column->addWidget(strip);
    column->addWidget(Panel1, 1);
    setCentralWidget(central);
}

QWidget* TForm1::stripWidget(StripControl control) const {
    switch (control) {
        case StripControl::Label2:
            return Label2;
        case StripControl::CBoxUstr:
            return CBoxUstr;
        case StripControl::Label5:
            return Label5;
        case StripControl::Edit1:
            return Edit1;
        case StripControl::Edit2:
            return Edit2;
        case StripControl::Button2:
            return Button2;
        case StripControl::PVnKvit:
            return PVnKvit;
        case StripControl::CBoxUstrZ:
            return CBoxUstrZ;
        case StripControl::EditNUstrZ:
            return EditNUstrZ;
        case StripControl::EditText:
            return EditText;
    }
    return nullptr;
}

void TForm1::syncStripControls() {
    const auto apply = [](QWidget* widget, const GridElement& e) {
        if (!widget) return;
        widget->setGeometry(e.left, e.top, e.width, e.height);
        widget->setEnabled(e.enabled);
        widget->setVisible(e.visible);
    };
    for (int c = 0; c < kStripControlCount; ++c) {
        const auto control = static_cast<StripControl>(c);
        apply(stripWidget(control), grid.control(control));
    }
    apply(Label11, grid.heading(Heading::Label11));
    apply(Label15, grid.heading(Heading::Label15));
    // Labels take the width their text needs; the design width assumes a narrower font.
    for (QLabel* label : {Label2, Label5, Label11, Label15}) label->adjustSize();
    PVnKvit->setChecked(grid.control(StripControl::PVnKvit).down);
    // A load selects the device numbers in the grid data; the boxes show what it selected.
    for (QComboBox* box : {CBoxUstr, CBoxUstrZ}) {
        const auto control = box == CBoxUstr ? StripControl::CBoxUstr : StripControl::CBoxUstrZ;
        const int item = box->findText(QString::fromStdString(grid.control(control).caption));
        if (item >= 0) box->setCurrentIndex(item);
    }
}

void TForm1::Button2Click() {
    // Creating empties the scheme on screen: unsaved changes would be lost unseen. The fields
    // may hold the code of the next scheme already; a save takes its code from the fields, and
    // what it must save is the scheme on screen.
    if (progDun.modified != 0 && progDun.schemeCreated != 0) {
        const QString typed1 = Edit1->text();
        const QString typed2 = Edit2->text();
        Edit1->setText(QString::number(progDun.schemeCodePart1()));
        Edit2->setText(QString::number(progDun.schemeCodePart2()));
        offerToSaveChanges();
        Edit1->setText(typed1);
        Edit2->setText(typed2);
    }
    // A new, empty configuration is no longer what was last opened, saved, read or written.
    if (createConfiguration()) {
        forgetFingerprint();
        rememberSource({});
    }
}

bool TForm1::createConfiguration() {
    // A refused code has had its feedback on its field and changed nothing else (a part the
    // fields accept is kept all the same, as leaving its field keeps it).
    const bool refused = readVariantCodeFields(ui_, Edit1, Edit2) ||
                         progDun.createConfiguration({progDun.codePart1(), progDun.codePart2()}) !=
                             TProgDunClass::CreateResult::Created;
    refreshView();
    return !refused;
}

void TForm1::refreshView() {
    syncStripControls();
    showFingerprint();
    gridWidget->refresh();
}

}  // namespace dun7
