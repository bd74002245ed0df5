// "Печать": the refusal without a scheme, a cancelled dialog, and real PDF output through the
// window's print path with the print dialog replaced. With DUN7_SCREENSHOT_DIR set, the pages
// of the 24/8 print-out are rendered there as pictures for looking at (needs pdftoppm).
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <optional>
#include <utility>

#include "editor/obrprog.h"
#include "link/function_codes.h"
#include "model/fingerprint.h"
#include "print/scheme_printout.h"
#include "scheme_file_fixtures.h"
#include "window_rig.h"

using namespace dun7;

namespace {

int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The text of a PDF in reading order, or nothing when pdftotext is not installed.
QString pdfText(const QString& path) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return {};
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(20000)) return {};
    // Runs of blanks come out as the tool guesses them from the positions.
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

// The text of one page, as pdfText gives it.
QString pdfPageText(const QString& path, int page) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return {};
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (!tool.waitForFinished(20000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

// Where a word of page 1 lies, in PDF points from the page's top left, as the text layer has
// it: the whole word with its advance widths, whether or not its ink was clipped.
std::optional<QRectF> pdfWordBox(const QString& path, const QString& word) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return {};
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(20000)) return {};
    const QRegularExpression entry(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">%1</word>")
            .arg(QRegularExpression::escape(word)));
    const auto match = entry.match(QString::fromUtf8(tool.readAllStandardOutput()));
    if (!match.hasMatch()) return {};
    const auto at = [&match](int i) { return match.captured(i).toDouble(); };
    return QRectF(QPointF(at(1), at(2)), QPointF(at(3), at(4)));
}

// Page 1 rendered at `dpi`, cut to `area` (pixels of that rendering; an empty one takes the
// whole page); null without pdftoppm.
QImage pdfPicture(const QString& path, int dpi, const QRect& area, const QString& png) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) return {};
    QString prefix = png;
    prefix.chop(4);  // pdftoppm adds ".png" itself
    const int result = QProcess::execute(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"), QString::number(area.x()),
         QStringLiteral("-y"), QString::number(area.y()), QStringLiteral("-W"),
         QString::number(area.width()), QStringLiteral("-H"), QString::number(area.height()),
         QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"), path,
         prefix});
    return result == 0 ? QImage(png) : QImage();
}

// First and last column of `region` in `picture` with dark (text) pixels; the grey of the
// boxes' bevels is not ink.
std::pair<int, int> inkColumns(const QImage& picture, const QRect& region) {
    const QRect within = region.intersected(picture.rect());
    int first = -1;
    int last = -1;
    for (int x = within.left(); x <= within.right(); ++x) {
        for (int y = within.top(); y <= within.bottom(); ++y) {
            if (qGray(picture.pixel(x, y)) < 80) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

    std::optional<test::WindowRig<>> rig_;
    int printDialogs_ = 0;
    // What the printer held when the dialog came up: the file "print to file" offers, and
    // whether the printer was still the one a fresh QPrinter goes to.
    QString offeredPdf_;
    QPrinter::OutputFormat offeredFormat_ = QPrinter::NativeFormat;

    TForm1& form() { return rig_->form(); }

    // The print dialog answers by printing to `pdf`, or cancels when `pdf` is empty.
    void answerPrintDialog(const QString& pdf) {
        form().setPrintDialog([this, pdf](QPrinter& printer) {
            ++printDialogs_;
            offeredPdf_ = printer.outputFileName();
            offeredFormat_ = printer.outputFormat();
            if (pdf.isEmpty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
    }

    void open(const SchemeFileContents& scheme) {
        rig_->openScheme(test::writeScheme(rig_->dir / "схема.dun", scheme));
        QVERIFY(rig_->ui.boxes.empty());
    }

    QString pdfPath(const char* name) const {
        return QString::fromStdString((rig_->dir / name).string());
    }

    // Prints to `name` in the rig's folder and checks the footer of every sheet: `source`
    // (empty for none), the minute the print ran in, the fingerprint and "лист N из M".
    void printAndCheckFooters(const char* name, const QString& source, const QString& fingerprint,
                              int sheets) {
        const QString pdf = pdfPath(name);
        answerPrintDialog(pdf);
        const QDateTime before = QDateTime::currentDateTime();
        form().PrintClick();
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(rig_->ui.boxes.empty());
        QCOMPARE(pdfPageCount(pdf), sheets);
        QCOMPARE(offeredFormat_, QPrinter(QPrinter::HighResolution).outputFormat());
        if (pdfText(pdf).isEmpty()) QSKIP("pdftotext not available");
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            const QString page = pdfPageText(pdf, sheet);
            QStringList expected;
            for (const QDateTime& at : {before, after}) {
                QString line = source.isEmpty() ? QString() : source + QStringLiteral(" · ");
                line += at.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
                line += QStringLiteral(" · отпечаток ") + fingerprint;
                line += QStringLiteral(" · лист %1 из %2").arg(sheet).arg(sheets);
                expected << line;
            }
            // The footer is the last line of its sheet.
            QVERIFY2(page.endsWith(expected[0]) || page.endsWith(expected[1]),
                     qPrintable(expected[0] + QStringLiteral(" | ") + page));
            // Only the first sheet carries the device line; the footer must not crowd it out.
            QCOMPARE(page.contains(QStringLiteral("Вн. квит.")), sheet == 1);
            QVERIFY(page.contains(QStringLiteral("страница %1").arg(sheet)));
        }
    }

    QString fingerprintOf(const SchemeFileContents& scheme) const {
        return QString::fromStdString(configurationFingerprint(scheme.image));
    }

    // The scripted port answers the identification and the image read as device `number`.
    void deviceAnswers(int number, int part1, int part2, test::Image image) {
        const auto address = static_cast<std::uint8_t>(form().progDun.portDeviceIndex + 1);
        image[kDeviceByteOffset] = static_cast<std::uint8_t>(number - 1);
        test::queueReply(rig_->port(),
                         test::withCrc({address, kFnIdentify, 3, static_cast<std::uint8_t>(part1),
                                        static_cast<std::uint8_t>(part2), 0}));
        test::Bytes frame{address, kFnReadImage, static_cast<std::uint8_t>(kImageSize)};
        frame.insert(frame.end(), image.begin(), image.end());
        test::queueReply(rig_->port(), test::withCrc(frame));
    }

private slots:
    void init() {
        rig_.emplace(test::WindowOptions{.scriptedFileDialogs = true});
        form().setAccessLevel([] { return 1; });
        printDialogs_ = 0;
        QVERIFY(rig_->show());
    }
    void cleanup() { rig_.reset(); }

    void withoutSchemeWarnsAndPrintsNothing() {
        rig_->countExitCommands();
        answerPrintDialog(pdfPath("none.pdf"));
        form().PrintClick();
        QCOMPARE(rig_->ui.boxes.size(), std::size_t{1});
        QCOMPARE(rig_->ui.boxes[0].text, std::string("Схема не создана"));
        QCOMPARE(rig_->ui.boxes[0].caption, std::string("Предупреждение"));
        QVERIFY(rig_->ui.boxes[0].icon == MsgIcon::Warning);
        QCOMPARE(rig_->exitCommands, 0);
        QCOMPARE(printDialogs_, 0);
        QVERIFY(!QFile::exists(pdfPath("none.pdf")));
    }

    void cancelledDialogPrintsNothing() {
        open(test::labelledScheme12x4());
        answerPrintDialog({});
        form().PrintClick();
        QCOMPARE(printDialogs_, 1);
        QVERIFY(rig_->ui.boxes.empty());
        QVERIFY(QDir(QString::fromStdString(rig_->dir.path().string()))
                    .entryList({QStringLiteral("*.pdf")})
                    .isEmpty());
    }

    // No function blocks: one page. The header reads the code fields as they stand, not the
    // variant the scheme was made for.
    void schemeWithoutBlocksPrintsOnePage() {
        open(test::labelledScheme12x4());
        form().Edit2->setText("16");
        const QString pdf = pdfPath("12x4.pdf");
        answerPrintDialog(pdf);
        form().PrintClick();
        QVERIFY(rig_->ui.boxes.empty());
        QCOMPARE(pdfPageCount(pdf), 1);
        const QString text = pdfText(pdf);
        if (text.isEmpty()) QSKIP("pdftotext not available");
        QVERIFY2(text.contains(QStringLiteral("Устр. № 6 Исполнение 1216 Вн. квит. есть")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("страница 1")));
        QVERIFY(!text.contains(QStringLiteral("страница 2")));
        QVERIFY(text.contains(QStringLiteral("Давление")));
    }

    void richSchemePrintsTwoPages() {
        open(test::richScheme24x8());
        form().ScrollBox1->verticalScrollBar()->setValue(300);
        const QString pdf = pdfPath("24x8.pdf");
        answerPrintDialog(pdf);
        form().PrintClick();
        QVERIFY(rig_->ui.boxes.empty());
        QCOMPARE(pdfPageCount(pdf), 2);
        QCOMPARE(form().ScrollBox1->verticalScrollBar()->value(), 0);
        QCOMPARE(form().progDun.modified, 0);

        const QString text = pdfText(pdf);
        if (text.isEmpty()) QSKIP("pdftotext not available");
        for (const char* expected :
             {"страница 1", "страница 2", "Устр. № 3 Исполнение 248 Вн. квит. есть",
              "Функциональные блоки", "Ключ МР2", "Звонок 4", "Резерв 24"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        }
        // The relay-input panel ends page 1: nothing of page 1 is pushed onto page 2.
        const qsizetype page2 = text.indexOf(QStringLiteral("страница 2"));
        QVERIFY(text.indexOf(QStringLiteral("Ключ МР2")) < page2);

        if (const QByteArray shots = qgetenv("DUN7_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QVERIFY(
                QProcess::execute(
                    QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf,
                     QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("print-24x8"))}) ==
                0);
        }
    }

    // A scheme from a file: its name, its fingerprint, both sheets; "print to file" offers the
    // PDF beside the scheme under its name and leaves the printer a printer.
    void footerNamesTheSchemeFile() {
        const SchemeFileContents scheme = test::richScheme24x8();
        rig_->openScheme(test::writeScheme(rig_->dir / "щит 3.dun", scheme));
        QVERIFY(rig_->ui.boxes.empty());
        printAndCheckFooters("file.pdf", QStringLiteral("щит 3.dun"), fingerprintOf(scheme), 2);
        QCOMPARE(offeredPdf_, pdfPath("щит 3.pdf"));
    }

    // Read from device 5 after a file was open: the device is the source now, the PDF goes
    // beside the last scheme file. A save makes the file the source again.
    void footerNamesTheDeviceReadFrom() {
        open(test::labelledScheme12x4());
        const SchemeFileContents device = test::richScheme24x8();
        deviceAnswers(5, 24, 8, device.image);
        form().InPortClick();
        QVERIFY2(rig_->ui.boxes.empty(), qPrintable(rig_->boxTexts().join('|')));
        QCOMPARE(form().progDun.blockCount, 5);
        printAndCheckFooters("device.pdf", QStringLiteral("устройство 5"), fingerprintOf(device),
                             2);
        QCOMPARE(offeredPdf_, pdfPath("устройство 5.pdf"));

        rig_->files.saveAnswers = {(rig_->dir / "с устройства 5").string()};
        rig_->ui.answers = {MsgAnswer::Yes};
        form().SaveFileClick();
        QCOMPARE(rig_->boxTexts(),
                 QStringList{QStringLiteral("Данные не были изменены. Сохранить?")});
        rig_->ui.boxes.clear();
        printAndCheckFooters("saved.pdf", QStringLiteral("с устройства 5.dun"),
                             fingerprintOf(device), 2);
        QCOMPARE(offeredPdf_, pdfPath("с устройства 5.pdf"));
    }

    // The sheet shows the records as they stand, unsaved changes included, and printing them
    // changes nothing: the save that follows reports the fingerprint the sheet carries.
    void footerFingerprintsUnsavedChangesWithoutSavingThem() {
        const SchemeFileContents scheme = test::labelledScheme12x4();
        open(scheme);
        TProgDunClass& m = form().progDun;
        m.slotRecords[0].setDelayUnits(9);
        m.modified = 1;
        form().refreshView();
        const test::Image image = m.image;

        const QString pdf = pdfPath("changed.pdf");
        answerPrintDialog(pdf);
        form().PrintClick();
        QCOMPARE(m.modified, 1);
        QCOMPARE(m.image, image);
        const QString text = pdfText(pdf);
        if (text.isEmpty()) QSKIP("pdftotext not available");
        const QRegularExpression printed(QStringLiteral("отпечаток ([0-9A-F]{4}-[0-9A-F]{4})"));
        const QString sheet = printed.match(text).captured(1);
        QVERIFY2(!sheet.isEmpty(), qPrintable(text));
        QVERIFY(sheet != fingerprintOf(scheme));

        rig_->files.saveAnswers = {(rig_->dir / "схема 2.dun").string()};
        form().SaveFileClick();
        auto* label = form().findChild<QLabel*>(QStringLiteral("fingerprint"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Отпечаток ") + sheet);
    }

    // Page 1 of a 24-input scheme fills the page's height. The footer must stay on the page and
    // below the grid: at the right of the page, where the footer's text does not reach, the
    // grid's silver ends above the footer line.
    void footerStaysBelowTheGridAndOnThePage() {
        open(test::richScheme24x8());
        const QString pdf = pdfPath("clear.pdf");
        answerPrintDialog(pdf);
        form().PrintClick();
        const std::optional<QRectF> word = pdfWordBox(pdf, QStringLiteral("отпечаток"));
        if (!word) QSKIP("pdftotext not available or no footer found");
        constexpr int kDpi = 100;
        const QRectF footer(word->topLeft() * kDpi / 72.0, word->bottomRight() * kDpi / 72.0);
        const QString png = QDir(QString::fromStdString(rig_->dir.path().string()))
                                .filePath(QStringLiteral("clear.png"));
        const QImage page = pdfPicture(pdf, kDpi, QRect(0, 0, 0, 0), png);  // 0: the whole page
        if (page.isNull()) QSKIP("pdftoppm not available");
        QVERIFY2(footer.bottom() < page.height() - 2, qPrintable(QString::number(footer.bottom())));
        const int x = page.width() - 40;
        int gridBottom = -1;
        for (int y = 0; y < page.height(); ++y) {
            if (qGray(page.pixel(x, y)) < 230) gridBottom = y;
        }
        QVERIFY2(gridBottom > page.height() * 9 / 10, "the grid no longer fills page 1");
        QVERIFY2(
            gridBottom < footer.top(),
            qPrintable(
                QStringLiteral("grid to %1, footer from %2").arg(gridBottom).arg(footer.top())));
    }

    // A new configuration has neither file nor device: the footer goes without a name and the
    // print dialog keeps its own file name.
    void newSchemeFooterHasNoSource() {
        open(test::labelledScheme12x4());
        rig_->createScheme("12", "4");
        QCOMPARE(form().progDun.modified, 0);
        printAndCheckFooters("new.pdf", QString(), fingerprintOf(test::blankScheme(12, 4)), 1);
        QCOMPARE(offeredPdf_, QString());
    }

    // A print-out that cannot be written must not pass for printed.
    void unwritableOutputIsReported() {
        open(test::labelledScheme12x4());
        answerPrintDialog(pdfPath("missing-folder/x.pdf"));
        form().PrintClick();
        QCOMPARE(rig_->ui.boxes.size(), std::size_t{1});
        QCOMPARE(rig_->ui.boxes[0].caption, std::string("Ошибка"));
        QCOMPARE(rig_->ui.boxes[0].icon, MsgIcon::Error);
    }

    // Cell texts print bold, and a bold three-digit delay is wider than its box. The text
    // layer carries the whole word even when its ink is clipped, so this looks at the pixels:
    // the ink of "600" must reach as far as the word's own advance does on both sides, less
    // the glyphs' side bearings.
    void threeDigitDelayPrintsWhole() {
        SchemeFileContents scheme = test::blankScheme(12, 4, 0x01);
        test::putInput(scheme, 1, {0x61, 0x01, 0x00, 0x7C});  // tens, 60: 600 s
        open(scheme);
        const QString pdf = pdfPath("600.pdf");
        answerPrintDialog(pdf);
        form().PrintClick();
        QVERIFY(rig_->ui.boxes.empty());

        const std::optional<QRectF> word = pdfWordBox(pdf, QStringLiteral("600"));
        if (!word) QSKIP("pdftotext not available or no delay text found");
        constexpr int kDpi = 600;
        constexpr int kMargin = 40;
        const QRectF box(word->topLeft() * kDpi / 72.0, word->bottomRight() * kDpi / 72.0);
        const QRect area = box.toAlignedRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
        const QString png = QDir(QString::fromStdString(rig_->dir.path().string()))
                                .filePath(QStringLiteral("600.png"));
        const QImage picture = pdfPicture(pdf, kDpi, area, png);
        if (picture.isNull()) QSKIP("pdftoppm not available");
        if (const QByteArray shots = qgetenv("DUN7_SCREENSHOT_DIR"); !shots.isEmpty()) {
            picture.save(
                QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("print-600.png")));
        }

        const QRectF inPicture = box.translated(-area.topLeft());
        // A digit's side bearing is under a tenth of its advance; the box cut a quarter of a
        // digit away on each side.
        const double bearing = inPicture.width() / 3 / 6;
        const auto [first, last] =
            inkColumns(picture, inPicture.adjusted(-bearing, 0, bearing, 0).toAlignedRect());
        QVERIFY2(first >= 0, "no ink where the delay text is");
        const QByteArray where = QStringLiteral("ink %1..%2, word %3..%4")
                                     .arg(first)
                                     .arg(last)
                                     .arg(inPicture.left())
                                     .arg(inPicture.right())
                                     .toUtf8();
        QVERIFY2(first <= inPicture.left() + bearing, where.constData());
        QVERIFY2(last >= inPicture.right() - bearing, where.constData());
    }

    void outputListWrapsAfterFourEntries() {
        const struct {
            const char* list;
            const char* first;
            const char* second;
        } cases[] = {
            {"", "", ""},
            {"3,", "3,", ""},
            {"1,2,3,4,", "1,2,3,4,", ""},
            {"1,2,3,4,5,", "1,2,3,4,", "5,"},
            {"1,2,3,4,5,6,7,8,", "1,2,3,4,", "5,6,7,8,"},
        };
        for (const auto& c : cases) {
            const ListLines lines = splitOutputList(QString::fromUtf8(c.list));
            QCOMPARE(lines.first, QString::fromUtf8(c.first));
            QCOMPARE(lines.second, QString::fromUtf8(c.second));
        }
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
