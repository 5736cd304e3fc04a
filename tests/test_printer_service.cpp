// The printer service: nothing of printing is loaded until the preview or the printer asks for it,
// and the preview then gets the page size of the system's default printer, A4 without one.
#include "platform/qtprinter.h"

#include <QFile>
#include <QPageSize>
#include <QPrinterInfo>
#include <QtTest>

namespace {

// The print plugin or the print server's client library, when loaded in this process.
QStringList printingLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList out;
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/printsupport/") || line.contains("/libcups"))
            out << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    out.removeDuplicates();
    return out;
}

} // namespace

class TestPrinterService : public QObject
{
    Q_OBJECT
private slots:
    // First in this process: nothing else has touched printing yet.
    void madeWithoutPrinting()
    {
        QVERIFY2(printingLibraries().isEmpty(), qPrintable(printingLibraries().join(QStringLiteral(", "))));
        const PrintDialogPrinter printer;
        QVERIFY2(printingLibraries().isEmpty(), qPrintable(printingLibraries().join(QStringLiteral(", "))));
    }

    // The preview's page: the default printer's page, A4 without a printer.
    void pageOfTheDefaultPrinter()
    {
        PrintDialogPrinter printer;
        const QSizeF inches = printer.pageInches();
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        const QSizeF expected = info.isNull() || info.defaultPageSize().size(QPageSize::Inch).isEmpty()
                                    ? QPageSize(QPageSize::A4).size(QPageSize::Inch)
                                    : info.defaultPageSize().size(QPageSize::Inch);
        QCOMPARE(inches, expected);
        if (info.isNull()) {
            QVERIFY(qAbs(inches.width() - 210 / 25.4) < 0.01);
            QVERIFY(qAbs(inches.height() - 297 / 25.4) < 0.01);
        }
    }
};

QTEST_MAIN(TestPrinterService)
#include "test_printer_service.moc"
