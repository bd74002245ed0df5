// The yardstick for the programmer's start-up: the least a Qt 6 Widgets program does to put a
// dialog with one entry field on the screen. Same title as the password dialog, so that the
// start-up probe waits for both programs in the same way.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Введите пароль и нажмите  <ENTER>"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit(&dialog));
    dialog.show();
    return QApplication::exec();
}
