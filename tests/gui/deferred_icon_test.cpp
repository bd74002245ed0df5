// Icons made only when they are first drawn: the tool bar of the main window takes them at
// start-up and paints them after the password dialog is up.
#include <QAction>
#include <QPixmap>
#include <QTest>
#include <QToolBar>

#include "editor/deferred_icon.h"
#include "editor/glyphs.h"

using namespace dun7;

class DeferredIconTest : public QObject {
    Q_OBJECT

private slots:
    void madeOnceWhenFirstDrawnAndSharedByCopies() {
        int made = 0;
        const auto plate = [&made] {
            ++made;
            QPixmap pixmap(24, 24);
            pixmap.fill(Qt::red);
            return QIcon(pixmap);
        };
        QToolBar bar;
        QAction* action = bar.addAction(deferredIcon(plate), QStringLiteral("A"));
        const QIcon copy = action->icon();
        QVERIFY(!copy.isNull());
        QCOMPARE(made, 0);

        const QImage drawn = copy.pixmap(24, 24).toImage();
        QCOMPARE(made, 1);
        QCOMPARE(drawn.pixelColor(12, 12), QColor(Qt::red));
        QCOMPARE(action->icon().availableSizes(), QList<QSize>{QSize(24, 24)});
        QCOMPARE(made, 1);
    }

    void glyphsDrawAsTheyWouldHaveBeenDrawnAtOnce() {
        const QIcon glyph = letterGlyph(QStringLiteral("С"), QColor(0xC0, 0x30, 0x30));
        const QImage normal = glyph.pixmap(24, 24).toImage();
        QCOMPARE(normal.size(), QSize(24, 24));
        // The plate's colour in the middle of its left edge, clear outside the rounded corner.
        QCOMPARE(normal.pixelColor(3, 12).red(), 0xC0);
        QCOMPARE(normal.pixelColor(0, 0).alpha(), 0);
        const QImage greyed = glyph.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        QVERIFY(greyed.pixelColor(3, 12) != normal.pixelColor(3, 12));

        const QIcon ack = acknowledgementGlyph();
        QVERIFY(ack.pixmap(24, 24, QIcon::Normal, QIcon::On).toImage() !=
                ack.pixmap(24, 24, QIcon::Normal, QIcon::Off).toImage());
    }
};

QTEST_MAIN(DeferredIconTest)
#include "deferred_icon_test.moc"
