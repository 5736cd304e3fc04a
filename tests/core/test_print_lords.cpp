// The printout of the lords of the day on the recording page: the header, the two columns of the
// four numbered pages, each on its own sheet.
#include "print/lordsofday.h"
#include "print/page.h"

#include <QtTest>

using print::RecordingPage;
using Kind = RecordingPage::Kind;

namespace {

QStringList listOf(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("L%1").arg(i);
    return lines;
}

RecordingPage draw(const QStringList &lines, const QDate &today = QDate(2025, 3, 5), double sheetHeight = 0)
{
    RecordingPage page;
    page.sheetHeightInches = sheetHeight;
    print::Print_seigneurdujour(page, lines, QStringLiteral("Vendredi"), QStringLiteral("15/03/1985"), today);
    return page;
}

// The texts of each sheet, in order.
std::vector<std::vector<RecordingPage::Op>> sheets(const RecordingPage &page)
{
    std::vector<std::vector<RecordingPage::Op>> out(1);
    for (const auto &op : page.ops) {
        if (op.kind == Kind::NewSheet)
            out.emplace_back();
        else if (op.kind == Kind::Text)
            out.back().push_back(op);
    }
    return out;
}

// The two columns of the rows written at x 0.5 in Arial Narrow on one sheet.
std::vector<std::pair<QString, QString>> rows(const std::vector<RecordingPage::Op> &sheet)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto &op : sheet)
        if (op.state.fontName == QLatin1String("Arial Narrow") && op.state.x == 0.5) {
            const QStringList cols = op.text.split(QStringLiteral("\t\t\t"));
            out.emplace_back(cols.value(0), cols.value(1));
        }
    return out;
}

} // namespace

class TestPrintLords : public QObject
{
    Q_OBJECT
private slots:
    void header()
    {
        const RecordingPage page = draw(listOf(10));
        const auto first = sheets(page).front();
        QVERIFY(first.size() >= 6);
        QCOMPARE(first[0].text, QStringLiteral("La Ventoral"));
        QCOMPARE(first[0].state.fontName, QStringLiteral("Arial"));
        QCOMPARE(first[0].state.fontSize, 17.0);
        QCOMPARE(QPointF(first[0].state.x, first[0].state.y), QPointF(2.3, 0.4));
        // printed on a Wednesday
        QCOMPARE(first[1].text, QStringLiteral("Imprimé le: Mercredi 05/03/2025"));
        QCOMPARE(QPointF(first[1].state.x, first[1].state.y), QPointF(5.77, 0.7));
        QCOMPARE(first[1].state.fontSize, 10.0);

        const QString rule(75, QChar(0x00AF));
        QCOMPARE(first[2].text, rule);
        QCOMPARE(first[2].state.fontName, QStringLiteral("MS Sans Serif"));
        QCOMPARE(first[2].state.fontSize, 12.0);
        QCOMPARE(QPointF(first[2].state.x, first[2].state.y), QPointF(0.5, 1.0));
        QCOMPARE(first[3].text, QStringLiteral("L0   L1  (Vendredi 15/03/1985)"));
        QCOMPARE(first[3].state.x, 0.5);
        QVERIFY(first[3].state.y > 1.0 && first[3].state.y < 1.45); // the next line
        QCOMPARE(first[4].text, QStringLiteral("L2   L3"));
        QCOMPARE(QPointF(first[4].state.x, first[4].state.y), QPointF(0.5, 1.45));
        QCOMPARE(first[5].text, rule);
        QVERIFY(first[5].state.y > 1.45);
        QVERIFY(!page.texts().join(u'|').contains(QStringLiteral("L4")));
        for (const auto &op : page.ops)
            QVERIFY(op.kind != Kind::Text || (!op.state.bold && op.state.colour == QColor(Qt::black)));
    }

    // Each page on its own sheet, its rows in two columns, its number at x 7.5 after them.
    void pages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::addColumn<int>("lastLeft"); // last row of page 4, -1 when none
        QTest::newRow("empty list") << 0 << QList<int>{58, 64, 64, 0} << -1;
        QTest::newRow("400 lines") << 400 << QList<int>{58, 64, 64, 23} << 399;
        QTest::newRow("485 lines") << 485 << QList<int>{58, 64, 64, 54} << 430;
    }
    void pages()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsPerPage);
        QFETCH(int, lastLeft);
        const QStringList lines = listOf(count);
        const RecordingPage page = draw(lines);
        const auto all = sheets(page);
        QCOMPARE(int(all.size()), 4);

        const int firsts[4] = {5, 121, 249, 377};
        const int ks[4] = {58, 64, 64, 54};
        QStringList printed;
        for (int p = 0; p < 4; ++p) {
            const auto r = rows(all[size_t(p)]);
            QCOMPARE(int(r.size()), rowsPerPage[p]);
            for (int j = 0; j < int(r.size()); ++j) {
                const int i = firsts[p] + j;
                QCOMPARE(r[size_t(j)].first, lines.value(i));
                QCOMPARE(r[size_t(j)].second, lines.value(i + ks[p]));
                printed << r[size_t(j)].first << r[size_t(j)].second;
            }
            // the page number, alone at x 7.5, below the rows
            const auto &last = all[size_t(p)].back();
            QCOMPARE(last.text, QString::number(p + 1));
            QCOMPARE(last.state.x, 7.5);
            for (const auto &op : all[size_t(p)])
                if (op.state.x == 0.5 && op.state.fontName == QLatin1String("Arial Narrow"))
                    QVERIFY(op.state.y < last.state.y);
        }
        const auto fourth = rows(all[3]);
        if (lastLeft >= 0) {
            QCOMPARE(fourth.back().first, lines.value(lastLeft));
            if (count == 400)
                for (const auto &row : fourth)
                    QCOMPARE(row.second, QString()); // 431.. are past the end
        }
        if (count == 485) {
            // every line from 5 on, once
            printed.removeAll(QString());
            QCOMPARE(printed.size(), 480);
            printed.removeDuplicates();
            QCOMPARE(printed.size(), 480);
        }
        if (count == 0) {
            QCOMPARE(all[0][3].text, QStringLiteral("     (Vendredi 15/03/1985)"));
            QCOMPARE(all[0][4].text, QStringLiteral("   "));
        }
    }

    // Rows follow one line apart; the later sheets start at their top; page 4's number stands
    // where the numbers of the full sheets 2 and 3 stand.
    void lineSpacing()
    {
        const RecordingPage page = draw(listOf(485));
        const auto all = sheets(page);
        const double line = 10 * 1.2 / 72; // the recording page's line of Arial Narrow 10
        const auto ys = [&](int p) {
            std::vector<double> out;
            for (const auto &op : all[size_t(p)])
                if (op.state.fontName == QLatin1String("Arial Narrow"))
                    out.push_back(op.state.y);
            return out;
        };
        const auto first = ys(0);
        QCOMPARE(first.front(), 1.7);
        for (size_t i = 1; i < first.size(); ++i)
            QVERIFY(qAbs(first[i] - first[i - 1] - line) < 1e-9);
        QCOMPARE(ys(1).front(), 0.0);
        QVERIFY(qAbs(ys(3).back() - ys(1).back()) < 1e-9);
    }

    // On a sheet shorter than a numbered page (Letter less its margins) the lines that no longer
    // fit go on to a new sheet: every line and every page number is printed, none below the end.
    void shortSheetsLoseNoLine()
    {
        const double end = 10.72;
        const QStringList lines = listOf(485);
        const RecordingPage page = draw(lines, QDate(2025, 3, 5), end);
        const double line = 10 * 1.2 / 72;
        QStringList printed, numbers;
        for (const auto &sheet : sheets(page)) {
            for (const auto &op : sheet) {
                QVERIFY2(op.state.y + line <= end + 1e-9, qPrintable(op.text));
                if (op.state.x == 7.5)
                    numbers << op.text;
            }
            for (const auto &row : rows(sheet))
                printed << row.first << row.second;
        }
        QVERIFY(sheets(page).size() > 4);
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4"}));
        printed.removeAll(QString());
        QCOMPARE(printed.size(), 480);
        printed.removeDuplicates();
        QCOMPARE(printed.size(), 480);
    }
};

QTEST_MAIN(TestPrintLords)
#include "test_print_lords.moc"
