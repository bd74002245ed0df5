// The main window and the dialogs on the screen they get: wholly on its free area, the main
// window smaller than its design size only where the screen is. CMake runs this on a laptop
// screen (1366x768, at scale 1 and 1.5) and on a desktop one; DUN7_SCREEN says which to expect:
// "small" (the window must shrink) or "large" (design size, centred as it always was).
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "editor/dialog_frame.h"
#include "window_rig.h"

using namespace dun7;

namespace {

constexpr QSize kDesignSize(833, 635);

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QByteArray screenCase() {
    return qgetenv("DUN7_SCREEN");
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void keptOnScreenMovesNoFurtherThanNeeded_data() {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("expected");
        const QRect area(0, 0, 910, 512);
        QTest::newRow("inside stays") << QRect(40, 30, 300, 200) << QRect(40, 30, 300, 200);
        QTest::newRow("above the top") << QRect(38, -53, 833, 560) << QRect(38, 0, 833, 560);
        QTest::newRow("past the right and bottom")
            << QRect(800, 400, 300, 200) << QRect(610, 312, 300, 200);
        QTest::newRow("left of the screen") << QRect(-20, 10, 300, 200) << QRect(0, 10, 300, 200);
        QTest::newRow("taller than the area keeps its top")
            << QRect(100, -80, 300, 700) << QRect(100, 0, 300, 700);
        QTest::newRow("wider than the area keeps its left")
            << QRect(-50, 100, 1000, 200) << QRect(0, 100, 1000, 200);
        QTest::newRow("exactly the area") << QRect(5, 5, 910, 512) << area;
    }
    void keptOnScreenMovesNoFurtherThanNeeded() {
        QFETCH(QRect, outer);
        QFETCH(QRect, expected);
        QCOMPARE(keptOnScreen(outer, QRect(0, 0, 910, 512)), expected);
        // An area that does not start at the origin: a panel on the top or the left.
        QCOMPARE(keptOnScreen(outer.translated(0, 30), QRect(0, 30, 910, 512)),
                 expected.translated(0, 30));
    }

    void mainWindowStartsWhollyOnTheScreen() {
        test::WindowRig<> rig(test::WindowOptions{.dialogs = true});
        TForm1& form = rig.form();
        const QRect area = availableArea();
        if (screenCase() == "large") {
            // As it always was: the design size, the middle of the free area.
            QRect centred(QPoint(), kDesignSize);
            centred.moveCenter(area.center());
            QCOMPARE(form.size(), kDesignSize);
            QCOMPARE(form.pos(), centred.topLeft());
        } else if (screenCase() == "small") {
            QVERIFY(form.height() < kDesignSize.height());
        }
        QVERIFY(rig.show());
        const QRect frame = form.frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QString("frame %1,%2 %3x%4 on %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(area.width())
                                                      .arg(area.height())));
        test::saveScreenshot(form, "main_window_fitted.png");
    }

    // Each dialog as it comes up: on the screen, or, when larger than the screen, with its
    // title bar on it.
    void dialogsComeUpOnTheScreen() {
        test::WindowRig<> rig(test::WindowOptions{.dialogs = true});
        QVERIFY(rig.show());
        const QRect area = availableArea();
        const TForm1::Dialogs& dialogs = rig.dialogs();
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{dialogs.vkl, dialogs.port, dialogs.sig, dialogs.za,
                                             dialogs.vyh, dialogs.fb, dialogs.nastr}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const QRect frame = dialog->frameGeometry();
            const bool fits = frame.width() <= area.width() && frame.height() <= area.height();
            if (fits) {
                QVERIFY2(area.contains(frame), qPrintable(dialog->objectName()));
            } else {
                QVERIFY2(area.contains(frame.topLeft()), qPrintable(dialog->objectName()));
            }
            dialog->hide();
        }
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
