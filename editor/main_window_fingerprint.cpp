// The fingerprint in the status bar: which configuration the scheme on screen was when it last
// came from or went to a file or a device, so the operator can match it with the device and the
// print-out.
#include <QLabel>
#include <QStatusBar>

#include "editor/obrprog.h"
#include "model/fingerprint.h"

namespace dun7 {

void TForm1::rememberFingerprint() {
    fingerprint_ = configurationFingerprint(progDun.image);
}

void TForm1::forgetFingerprint() {
    fingerprint_.clear();
    showFingerprint();
}

void TForm1::showFingerprint() {
    if (!fingerprintLabel_) {
        fingerprintLabel_ = new QLabel(statusBar());
        fingerprintLabel_->setObjectName(QStringLiteral("fingerprint"));
        fingerprintLabel_->setToolTip(
            QStringLiteral("Отпечаток конфигурации (CRC-32 образа без номера устройства)"));
        statusBar()->addPermanentWidget(fingerprintLabel_);
    }
    if (fingerprint_.empty()) {
        fingerprintLabel_->clear();
        return;
    }
    QString text = QStringLiteral("Отпечаток %1").arg(QString::fromStdString(fingerprint_));
    if (progDun.modified != 0) text += QStringLiteral(" (до изменений)");
    fingerprintLabel_->setText(text);
}

}  // namespace dun7
