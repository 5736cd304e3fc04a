// Birth-date entry, new consultant, name fields: the window state driven the way the widgets drive it.
#include "support/scripted.h"

#include "app/affichecyclestate.h"
#include "app/agesoflife.h"
#include "app/dateentry.h"
#include "app/frmcalendstate.h"
#include "app/grandcycle.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "app/secondarystate.h"
#include "app/windowcommands.h"
#include "chart/dates.h"

#include <QtTest>

namespace {

// The values 0 to 3 are the field numbers that the entry methods take. The loops from Day to Year
// and the slicing of typed dates by 2 * field depend on this order. Data rows write int(Month)
// because a QTest column declared as int must receive exactly that type.
enum { Day, Month, Century, Year };

ComboState &combo(Form1State &s, int field)
{
    // The order must match the enum above, and field must lie between Day and Year, as nothing
    // checks it here. The reference returned lets callers read the text as it stands after each
    // change.
    ComboState *c[] = {&s.Combo_jourNaiss, &s.Combo_moisNaiss, &s.Combo_AnNaiss1, &s.Combo_AnNaiss2};
    return *c[field];
}

// Digits typed into a field that has just taken the focus (its text selected), the way the field
// widget edits its text: the first digit replaces the text, the next ones are appended up to two.
void typeInto(Form1State &s, int field, const QString &keys)
{
    // Stays true until a key is accepted, so a refused key in front does not use up the
    // replacement of the selected text.
    bool first = true;
    for (QChar k : keys) {
        if (!s.entry->Combo_KeyPress(field, k))
            continue;
        // The text is read again for each key because the field may have rewritten it. "19" goes
        // "1", then "19". In the month, "2" becomes "12" at once, so a further digit finds two
        // characters and the text is sent back unchanged.
        const QString cur = combo(s, field).text;
        s.entry->setComboText(field, first ? QString(k) : cur.size() < 2 ? cur + k : cur);
        first = false;
    }
}

// Sets a date as the record reader does: the variables first, then the four fields in order.
void setDate(Form1State &s, const QString &d, const QString &m, const QString &c, const QString &y)
{
    // No Combo_KeyPress is made, so a date set this way does not count as typing: nbrTouches stays
    // 0 and the record is not marked unsaved. Tests use it to reach a known date before the action
    // they examine.
    s.jourNaiss = d;
    s.MoisNaiss = m;
    s.AnNaiss1 = c;
    s.AnNaiss2 = y;
    s.entry->setComboText(Day, d);
    s.entry->setComboText(Month, m);
    s.entry->setComboText(Century, c);
    s.entry->setComboText(Year, y);
}

// Gives what the four fields show, in enum order, which can differ from the committed variables
// jourNaiss to AnNaiss2 while a text is incomplete.
QStringList fields(Form1State &s)
{
    return {s.Combo_jourNaiss.text, s.Combo_moisNaiss.text, s.Combo_AnNaiss1.text, s.Combo_AnNaiss2.text};
}

} // namespace

// Slots ending in _data feed the slot of the same name, which QTest runs once per row. The tests
// start a fresh Harness, bring it to a known date, then act through the entry methods:
// Combo_KeyPress for a key, setComboText for a change of text, Combo_Click for a choice from the
// list, Combo_LostFocus on leaving. The checks read plain state fields, so what a window would
// show is compared as text. Several tests plant the word "stale" in a caption to prove that it
// was, or was not, written again.
class TestEntry : public QObject
{
    Q_OBJECT
private slots:
    void typedDateFillsTheVariables()
    {
        Harness h;
        Form1State &s = h.start();
        // The second digit asks for the next field through focusRequest. There is no widget to act
        // on that request, so the test calls Combo_LostFocus itself before it types into the next
        // field.
        typeInto(s, Day, QStringLiteral("15"));
        QCOMPARE(s.focusRequest, QStringLiteral("Combo_moisNaiss"));
        s.entry->Combo_LostFocus(Day);
        typeInto(s, Month, QStringLiteral("03"));
        QCOMPARE(s.focusRequest, QStringLiteral("Combo_AnNaiss1"));
        s.entry->Combo_LostFocus(Month);
        typeInto(s, Century, QStringLiteral("19"));
        QCOMPARE(s.focusRequest, QStringLiteral("Combo_AnNaiss2"));
        s.entry->Combo_LostFocus(Century);
        typeInto(s, Year, QStringLiteral("85"));
        QCOMPARE(s.focusRequest, QStringLiteral("Text_Note"));
        s.entry->Combo_LostFocus(Year);
        QCOMPARE(fields(s), QStringList({"15", "03", "19", "85"}));
        QCOMPARE(s.DateNaiss, QStringLiteral("15/03/1985"));
        QCOMPARE(s.jourMoisNaiss, QStringLiteral("15/03"));
        QCOMPARE(s.AnNaiss, 1985);
        // The first year of age runs from the first birthday, 15/03/1986, to the eve of the
        // second, 14/03/1987. veilleAnneeDefile is the eve of its start, 14/03/1986.
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("15/03/1986"));
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("14/03/1987"));
        QCOMPARE(s.agesOfLife->veilleAnneeDefile, QDate(1986, 3, 14));
        QCOMPARE(s.entry->nbrTouches, 0);
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle faux !"));
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Vendredi"));
        QCOMPARE(s.Label_divinite.caption, QStringLiteral("Shukra 6"));
        // The first number reduces the day's digits, 1 + 5 = 6. The second reduces the digits of
        // the whole date: 1+5+0+3+1+9+8+5 = 32, then 3 + 2 = 5.
        QCOMPARE(s.Label_dinanka_Purnanka.caption, QStringLiteral("Dinânka: 6  Purnânka: 5"));
    }

    void keyFilter_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digit 0") << QChar(u'0') << true;
        QTest::newRow("digit 9") << QChar(u'9') << true;
        QTest::newRow("letter") << QChar(u'a') << false;
        QTest::newRow("blank") << QChar(u' ') << false;
        QTest::newRow("slash") << QChar(u'/') << false;
        QTest::newRow("backspace") << QChar(u'\b') << false;
        // This character is a digit for QChar::isDigit, so the row fails if the filter relies on
        // that test instead of the range '0' to '9'.
        QTest::newRow("arabic-indic three") << QChar(0x0663) << false;
    }
    void keyFilter()
    {
        QFETCH(QChar, key);
        QFETCH(bool, accepted);
        Harness h;
        Form1State &s = h.start();
        for (int field = Day; field <= Year; ++field) {
            // Both are put back for each field because an accepted key raises the count and marks
            // the record unsaved. Without this, the second field would start from the first one's
            // result.
            s.entry->nbrTouches = 0;
            s.Command_Disk_Vert.picture = QStringLiteral("Diskette_0");
            QCOMPARE(s.entry->Combo_KeyPress(field, key), accepted);
            QCOMPARE(s.entry->nbrTouches, accepted ? 1 : 0);
            // The key press alone marks the record unsaved, before any text has changed; a refused
            // key leaves both the count and the picture as they were.
            QCOMPARE(s.Command_Disk_Vert.picture,
                     accepted ? QStringLiteral("Diskette_1") : QStringLiteral("Diskette_0"));
        }
    }

    void monthClamps_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("MoisNaiss");
        // No month from 01 to 12 starts with 2, so the single digit is settled at once instead of
        // waiting for another.
        QTest::newRow("2 becomes 12") << "2"
                                      << "12"
                                      << "12";
        QTest::newRow("13 becomes 12") << "13"
                                       << "12"
                                       << "12";
        QTest::newRow("99 becomes 12") << "99"
                                       << "12"
                                       << "12";
        QTest::newRow("00 becomes 01") << "00"
                                       << "01"
                                       << "01";
        // 0 and 1 can both start a valid month, so the text waits. The "01" in the last column is
        // the month of the starting date, still committed, and does not come from the digit typed.
        QTest::newRow("0 waits for the second digit") << "0"
                                                      << "0"
                                                      << "01";
        QTest::newRow("1 is kept but incomplete") << "1"
                                                  << "1"
                                                  << "01";
        QTest::newRow("12 stays") << "12"
                                  << "12"
                                  << "12";
    }
    void monthClamps()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, MoisNaiss);
        Harness h;
        // The expected DateNaiss below takes its day and year from this starting date, so only the
        // month may differ from it.
        Form1State &s = h.start(); // 01/01/1900
        typeInto(s, Month, typed);
        QCOMPARE(s.Combo_moisNaiss.text, shown);
        QCOMPARE(s.MoisNaiss, MoisNaiss);
        QCOMPARE(s.DateNaiss, QStringLiteral("01/") + MoisNaiss + QStringLiteral("/1900"));
    }

    // The day is cut to the last day of the month whichever field brings the conflict: the month,
    // the century, the year or the day itself. Each row starts from a date that exists, then types
    // into one field.
    void dayClamp_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("day");
        QTest::newRow("31 with April") << QStringList{"31", "01", "19", "85"} << int(Month) << "04"
                                       << "30";
        QTest::newRow("31 with February") << QStringList{"31", "01", "19", "85"} << int(Month) << "02"
                                          << "28";
        // The first digit "1" is an incomplete century and commits nothing, so the date stays
        // 29/02/2000. "19" then makes the year 1900, which is no leap year although it divides by
        // 4, and the day drops to 28.
        QTest::newRow("29/02 into 1900") << QStringList{"29", "02", "20", "00"} << int(Century) << "19"
                                         << "28";
        QTest::newRow("29/02 into 2001") << QStringList{"29", "02", "20", "00"} << int(Year) << "01"
                                         << "28";
        // Starts from 2004 so that the year really changes. 2000 divides by 400 and is a leap
        // year, so the 29th must survive.
        QTest::newRow("29/02 stays in 2000") << QStringList{"29", "02", "20", "04"} << int(Year) << "00"
                                             << "29";
        QTest::newRow("day 35 in January") << QStringList{"10", "01", "19", "85"} << int(Day) << "35"
                                           << "31";
        QTest::newRow("day 00") << QStringList{"10", "01", "19", "85"} << int(Day) << "00"
                                << "01";
    }
    void dayClamp()
    {
        QFETCH(QStringList, before);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, day);
        Harness h;
        Form1State &s = h.start();
        setDate(s, before[0], before[1], before[2], before[3]);
        typeInto(s, field, typed);
        // The field, the variable and the committed date must agree on the fitted day. Correcting
        // only the field would leave a date that does not exist in DateNaiss, which the parse
        // below would refuse.
        QCOMPARE(s.Combo_jourNaiss.text, day);
        QCOMPARE(s.jourNaiss, day);
        QCOMPARE(s.DateNaiss.left(2), day);
        QVERIFY(dates::parse(s.DateNaiss));
    }

    // A clamp of the day while the year is typed does not move the focus to the month.
    void clampKeepsTheTypingCount()
    {
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("29"), QStringLiteral("02"), QStringLiteral("20"), QStringLiteral("00"));
        // The second digit turns 29/02/2000 into 29/02/2001, so the program rewrites the day field
        // while the year is being typed. That write must not count as typing in the day: the focus
        // goes on to the note and the count ends at 0.
        typeInto(s, Year, QStringLiteral("01"));
        QCOMPARE(s.Combo_jourNaiss.text, QStringLiteral("28"));
        QCOMPARE(s.focusRequest, QStringLiteral("Text_Note"));
        QCOMPARE(s.entry->nbrTouches, 0);
    }

    // A date typed in field order is the date kept, whatever the date shown before and the
    // years the date passes through while the century and the year are typed.
    void typedDateKeepsTheDayAskedFor_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("date");
        // 31 is typed while February is still on show, so the day is first fitted to 28. Typing 05
        // must bring 31 back rather than keep 28.
        QTest::newRow("31 May after February") << QStringList{"15", "02", "19", "90"} << "31051985"
                                               << "31/05/1985";
        // Passes through 29/01/2000 and 29/02/2000, then 28/02/1900 once the century is typed, and
        // ends on 29/02/1984. The day survives only if the 29 asked for is remembered apart from
        // the day shown.
        QTest::newRow("29 February through 1900") << QStringList{"01", "01", "20", "00"} << "29021984"
                                                  << "29/02/1984";
        QTest::newRow("31 July after a leap February") << QStringList{"10", "02", "19", "96"} << "31071903"
                                                       << "31/07/1903";
        // Remembering the day does not lift the limit: 31 is still asked for at the end, but
        // February 1985 has 28 days.
        QTest::newRow("31 February stays fitted") << QStringList{"10", "01", "19", "85"} << "31021985"
                                                  << "28/02/1985";
    }
    void typedDateKeepsTheDayAskedFor()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QString, date);
        Harness h;
        Form1State &s = h.start();
        setDate(s, before[0], before[1], before[2], before[3]);
        for (int field = Day; field <= Year; ++field) {
            // Cuts the eight digits into pairs: for "31051985", field 2 starts at position 4 and
            // gives "19". Each field is left before the next is typed, so leaving must not forget
            // the day asked for either.
            typeInto(s, field, typed.mid(2 * field, 2));
            s.entry->Combo_LostFocus(field);
        }
        QCOMPARE(s.DateNaiss, date);
        // The positions 0, 3, 6 and 8 skip the two slashes and split the year into century and
        // year of the century.
        QCOMPARE(fields(s), QStringList({date.left(2), date.mid(3, 2), date.mid(6, 2), date.mid(8, 2)}));
        QCOMPARE(s.focusRequest, QStringLiteral("Text_Note"));
    }

    // Changed field by field, the day shown follows the month and the year; the day asked for
    // comes back when the month allows it.
    void dayAskedForComesBack()
    {
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("29"), QStringLiteral("02"), QStringLiteral("20"), QStringLiteral("00"));
        const struct
        {
            // Steps build on each other, so their order matters. The 31 typed in February 2000
            // shows as 29, becomes 30 in April and 31 in May, stays 31 into 2001, and falls to 28
            // in February 2001.
            int field;
            const char *typed, *date;
        } steps[] = {{Century, "19", "28/02/1900"}, {Century, "20", "29/02/2000"}, {Day, "31", "29/02/2000"},
                     {Month, "04", "30/04/2000"},   {Month, "05", "31/05/2000"},   {Year, "01", "31/05/2001"},
                     {Month, "02", "28/02/2001"}};
        for (const auto &step : steps) {
            typeInto(s, step.field, QLatin1String(step.typed));
            s.entry->Combo_LostFocus(step.field);
            QCOMPARE(s.DateNaiss, QLatin1String(step.date));
            QCOMPARE(s.Combo_jourNaiss.text, QLatin1String(step.date).left(2));
        }
        // A date set by the program is taken whole, even when its day is the day already shown.
        setDate(s, QStringLiteral("28"), QStringLiteral("03"), QStringLiteral("20"), QStringLiteral("01"));
        // Before this date was set, the field showed 28 while 31 was still asked for. If the
        // program's own 28 were taken as no change, March would bring the old day back and give
        // 31/03/2001.
        QCOMPARE(s.DateNaiss, QStringLiteral("28/03/2001"));
        // A choice from the day list is a day asked for too.
        s.entry->Combo_Click(Day, QStringLiteral("30"));
        // The day is asked for as 30 but February 2001 shows 28. The choice of January that
        // follows must find the 30 again, as it would after typing.
        setDate(s, QStringLiteral("30"), QStringLiteral("02"), QStringLiteral("20"), QStringLiteral("01"));
        QCOMPARE(s.DateNaiss, QStringLiteral("28/02/2001"));
        s.entry->Combo_Click(Month, QStringLiteral("01"));
        QCOMPARE(s.DateNaiss, QStringLiteral("30/01/2001"));
    }

    // The start is the birth date one year on, the end is two years on less a day, and the eve is
    // the start less a day. The rows set this against leap days and a change of century.
    void yearOfAgeLabels_data()
    {
        QTest::addColumn<QStringList>("date");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QDate>("veille");
        QTest::newRow("15/03/1985") << QStringList{"15", "03", "19", "85"} << "15/03/1986"
                                    << "14/03/1987" << QDate(1986, 3, 14);
        // A birthday on 29 February falls on the 28th in a common year. The start is therefore
        // 28/02/1985, its eve 27/02/1985, and the end is the day before 28/02/1986.
        QTest::newRow("29/02/1984") << QStringList{"29", "02", "19", "84"} << "28/02/1985"
                                    << "27/02/1986" << QDate(1985, 2, 27);
        // One step back from 1 March depends on the year: the eve of the start is 29/02/1984,
        // while the end, a year later, is 28/02/1985.
        QTest::newRow("01/03/1983") << QStringList{"01", "03", "19", "83"} << "01/03/1984"
                                    << "28/02/1985" << QDate(1984, 2, 29);
        QTest::newRow("31/12/2199") << QStringList{"31", "12", "21", "99"} << "31/12/2200"
                                    << "30/12/2201" << QDate(2200, 12, 30);
    }
    void yearOfAgeLabels()
    {
        QFETCH(QStringList, date);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QDate, veille);
        Harness h;
        Form1State &s = h.start();
        setDate(s, date[0], date[1], date[2], date[3]);
        QCOMPARE(s.DateNaiss, date[0] + u'/' + date[1] + u'/' + date[2] + date[3]);
        // Century and year are joined as text before the conversion, "19" and "85" giving 1985.
        QCOMPARE(s.AnNaiss, (date[2] + date[3]).toInt());
        QCOMPARE(s.Label_anneedefile.caption, start);
        QCOMPARE(s.Label_anneedefile_Suite.caption, end);
        QCOMPARE(s.agesOfLife->veilleAnneeDefile, veille);
    }

    // Texts that are not a complete date leave the committed date, the labels and the chart alone.
    void incompleteTextsAreNotCommitted_data()
    {
        // The rows cover texts that are empty, too short, too long or hold a letter, and also "00"
        // as a century, which has the right length and only digits but is still refused.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("day emptied") << int(Day) << "";
        QTest::newRow("day one digit") << int(Day) << "7";
        QTest::newRow("day letters") << int(Day) << "a1";
        QTest::newRow("day too long") << int(Day) << "150";
        QTest::newRow("month emptied") << int(Month) << "";
        QTest::newRow("month 0") << int(Month) << "0";
        QTest::newRow("month 0x") << int(Month) << "0x";
        QTest::newRow("century emptied") << int(Century) << "";
        QTest::newRow("century one digit") << int(Century) << "1";
        QTest::newRow("century 00") << int(Century) << "00";
        QTest::newRow("year emptied") << int(Year) << "";
        QTest::newRow("year one digit") << int(Year) << "8";
        QTest::newRow("year letters") << int(Year) << "x9";
        // Only digits, yet too long for a two-digit field; taking part of it would change the year
        // without notice.
        QTest::newRow("year pasted four digits") << int(Year) << "0000";
    }
    void incompleteTextsAreNotCommitted()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("19"), QStringLiteral("85"));
        s.Command2_Click();
        // Taken after Generate, as the reference for the checks below. The zodiac caption comes
        // from the chart, so it shows after the second Generate which date was used.
        const QString zodiac = s.Label_zodiac.caption, weekday = s.Label_jourdeSemaine.caption;
        const QString numbers = s.Label_dinanka_Purnanka.caption;
        s.entry->setComboText(field, text);
        s.entry->Combo_LostFocus(field); // nbrTouches is 0: nothing is restored
        // The rejected text stays in the field as it was entered, so field and committed date
        // differ on purpose until a complete text arrives.
        QCOMPARE(combo(s, field).text, text);
        QCOMPARE(s.DateNaiss, QStringLiteral("15/03/1985"));
        QCOMPARE(QStringList({s.jourNaiss, s.MoisNaiss, s.AnNaiss1, s.AnNaiss2}),
                 QStringList({"15", "03", "19", "85"}));
        QCOMPARE(s.AnNaiss, 1985);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("15/03/1986"));
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("14/03/1987"));
        QCOMPARE(s.Label_jourdeSemaine.caption, weekday);
        QCOMPARE(s.Label_dinanka_Purnanka.caption, numbers);
        // Generate now still draws the chart of the committed date.
        s.Command2_Click();
        QCOMPARE(s.Label_zodiac.caption, zodiac);
        QCOMPARE(s.DateNaiss, QStringLiteral("15/03/1985"));
    }

    // Any change of a field turns the Julian option off and brings the viewed age back to 1.
    void changesResetJulianAndAge_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("text");
        QTest::newRow("typed day") << int(Day) << false << "12";
        QTest::newRow("typed month") << int(Month) << false << "07";
        QTest::newRow("typed century") << int(Century) << false << "18";
        QTest::newRow("typed year") << int(Year) << false << "61";
        // A single digit commits no new date, yet the reset must still happen: it hangs on the
        // change of text and not on a valid date.
        QTest::newRow("incomplete year") << int(Year) << false << "6";
        QTest::newRow("listed day") << int(Day) << true << "12";
        QTest::newRow("listed century") << int(Century) << true << "17";
    }
    void changesResetJulianAndAge()
    {
        QFETCH(int, field);
        QFETCH(bool, fromList);
        QFETCH(QString, text);
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("19"), QStringLiteral("85"));
        // Generate turns the cycles true first. Setting the date had already marked them stale, so
        // without this call the tooltip check at the end would pass whatever the change did.
        s.Command2_Click();
        s.Mnu_Julien_Click();
        QVERIFY(s.Mnu_Julien.checked);
        // Moves the age away from 1, so that the return to 1 can be seen.
        s.agesOfLife->setHScrollValue(30);
        if (fromList)
            s.entry->Combo_Click(field, text);
        else
            s.entry->setComboText(field, text);
        QVERIFY(!s.Mnu_Julien.checked);
        QVERIFY(!s.Image_cal_Julien.visible);
        QCOMPARE(s.HScroll_age.value, 1);
        QCOMPARE(s.ageConsultant, 1);
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle faux !"));
    }

    // A choice from the list leaves the partial view and marks the record unsaved; a typed change
    // does neither by itself (the key press marks it).
    void listChoiceAgainstTypedChange()
    {
        Harness h;
        Form1State &s = h.start();
        // Enters the partial view. modeCyclePartiel is -1 while that view is on and 0 once it has
        // been left, which is what the two checks on it tell apart.
        s.grandCycle->Btn_cycle_partiel_Click();
        s.entry->setComboText(Month, QStringLiteral("05"));
        QCOMPARE(s.grandCycle->modeCyclePartiel, -1); // typed: the partial view stays
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        QCOMPARE(s.DateNaiss, QStringLiteral("01/05/1900"));

        // Planted after the typed change, so the weekday found below can only come from the list
        // choice.
        s.Label_jourdeSemaine.caption = QStringLiteral("stale");
        s.entry->Combo_Click(Century, QStringLiteral("20"));
        QCOMPARE(s.Combo_AnNaiss1.text, QStringLiteral("20"));
        QCOMPARE(s.DateNaiss, QStringLiteral("01/05/2000"));
        QCOMPARE(s.AnNaiss, 2000);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/05/2001"));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        QCOMPARE(s.grandCycle->modeCyclePartiel, 0);
        // the weekday of the new date: the date was rebuilt before it was computed
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Lundi"));
    }

    // A choice from the list after a single typed digit is what the field keeps when it is left.
    void listChoiceAfterOneDigitIsKept()
    {
        Harness h;
        // The clock's day, 10, differs from the 25 chosen below. If leaving the field still acted
        // on the single key press, the field would show 10.
        h.clock.current = QDateTime(QDate(2025, 6, 10), QTime(9, 0));
        Form1State &s = h.start();
        typeInto(s, Day, QStringLiteral("2"));
        // One key press is pending. The list choice must cancel it, since a count of 1 is what
        // makes Combo_LostFocus put today's part in the field.
        QCOMPARE(s.entry->nbrTouches, 1);
        s.entry->Combo_Click(Day, QStringLiteral("25"));
        s.entry->Combo_LostFocus(Day);
        QCOMPARE(s.Combo_jourNaiss.text, QStringLiteral("25"));
        QCOMPARE(s.DateNaiss, QStringLiteral("25/01/1900"));
        QCOMPARE(s.entry->nbrTouches, 0);
    }

    // Leaving a field after a single digit puts today's part of the date in it.
    void singleDigitRestoresToday_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("DateNaiss");
        // Only the field left is replaced, by its own part of 10/06/2025; the other three keep
        // 15/03/1985. The century row therefore gives 2085 and the year row 1925, neither of them
        // today's year.
        QTest::newRow("day") << int(Day) << "10"
                             << "10/03/1985";
        QTest::newRow("month") << int(Month) << "06"
                               << "15/06/1985";
        QTest::newRow("century") << int(Century) << "20"
                                 << "15/03/2085";
        QTest::newRow("year") << int(Year) << "25"
                              << "15/03/1925";
    }
    void singleDigitRestoresToday()
    {
        QFETCH(int, field);
        QFETCH(QString, today);
        QFETCH(QString, DateNaiss);
        Harness h;
        h.clock.current = QDateTime(QDate(2025, 6, 10), QTime(9, 0));
        Form1State &s = h.start();
        setDate(s, QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("19"), QStringLiteral("85"));
        s.Command2_Click();
        // In the month field this digit becomes "12" at once, which looks complete, but it is
        // still one key press. Leaving the field must put 06 there all the same.
        typeInto(s, field, QStringLiteral("2"));
        QCOMPARE(s.entry->nbrTouches, 1);
        s.Label_jourdeSemaine.caption = QStringLiteral("stale");
        s.Label_dinanka_Purnanka.caption = QStringLiteral("stale");
        s.entry->Combo_LostFocus(field);
        QCOMPARE(combo(s, field).text, today);
        QCOMPARE(s.entry->nbrTouches, 0);
        QCOMPARE(s.DateNaiss, DateNaiss);
        // the weekday and the birth numbers follow the restored date; the cycles are stale
        const QDate restored = *dates::parse(DateNaiss);
        // The expected name is worked out from the restored date, as it differs from row to row.
        // QLocale gives French weekdays in small letters, while the label starts with a capital.
        QString weekday = QLocale(QLocale::French).dayName(restored.dayOfWeek());
        weekday[0] = weekday[0].toUpper();
        QCOMPARE(s.Label_jourdeSemaine.caption, weekday);
        // The numbers vary with the row, so only the fixed beginning is compared; that is enough
        // to show the planted text was replaced.
        QVERIFY(s.Label_dinanka_Purnanka.caption.startsWith(QStringLiteral("Dinânka: ")));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle faux !"));
    }

    void leavingTheDayAlwaysRebuilds()
    {
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("19"), QStringLiteral("85"));
        // No key was pressed and the date is unchanged, so only leaving the field can rewrite this
        // caption. The day does so even then, while the month, tested next with the caption
        // planted again, leaves it alone.
        s.Label_anneedefile.caption = QStringLiteral("stale");
        s.entry->Combo_LostFocus(Day);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("15/03/1986"));
        s.Label_anneedefile.caption = QStringLiteral("stale");
        s.entry->Combo_LostFocus(Month);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("stale"));
    }

    // Every change of the committed date refreshes the weekday, also a day set by the program alone.
    void dayAloneRefreshesTheWeekday()
    {
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("19"), QStringLiteral("85"));
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Vendredi"));
        // Only the day's text changes, with no key press and without leaving the field. The
        // numbers move with it: 1 + 6 = 7, and the whole date sums to 33, then 3 + 3 = 6.
        s.entry->setComboText(Day, QStringLiteral("16"));
        QCOMPARE(s.DateNaiss, QStringLiteral("16/03/1985"));
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Samedi"));
        QCOMPARE(s.Label_dinanka_Purnanka.caption, QStringLiteral("Dinânka: 7  Purnânka: 6"));
    }

    void newConsultant()
    {
        Harness h;
        // Fixes today as Tuesday 10/06/2025, set before start(). The new consultant takes this
        // date as birth date, so the expected captions can be written out in full.
        h.clock.current = QDateTime(QDate(2025, 6, 10), QTime(9, 0));
        Form1State &s = h.start();
        setDate(s, QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("19"), QStringLiteral("85"));
        // From here to the age of 40, the test fills in what a previous consultant could leave
        // behind: names, note, photo, Julian setting, open windows, picture flag and viewed age. A
        // value left at its default would make its check after the reset prove nothing.
        s.Text_prenom.caption = QStringLiteral("Jean");
        s.Text_nom.caption = QStringLiteral("Dupont");
        s.Text_Note.caption = QStringLiteral("note");
        s.Text_zodiac.caption = QStringLiteral("sign text");
        s.records->Picture_PHOTO = QStringLiteral("/photos/jean.jpg");
        s.nomPhoto = QStringLiteral("jean.jpg");
        s.calJulien = 1;
        s.windows->Mnuperiode_Click();
        s.windows->MnuCalendrier_Click();
        s.windows->frmCalend->btnJour_Click(0); // a grey cell: the calendar shows the month before
        const QString shownMonth = s.windows->frmCalend->lblDate;
        s.printing->Picture2 = true;
        s.Command2_Click();
        s.agesOfLife->setHScrollValue(40);

        s.Command_reset_Click();
        QCOMPARE(fields(s), QStringList({"10", "06", "20", "25"}));
        QCOMPARE(s.DateNaiss, QStringLiteral("10/06/2025"));
        QCOMPARE(s.AnNaiss, 2025);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("10/06/2026"));
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("09/06/2027"));
        QCOMPARE(s.HScroll_age.value, 1);
        for (const LabelState *l : {&s.Text_prenom, &s.Text_nom, &s.Text_Note})
            QVERIFY(l->caption.isEmpty());
        QCOMPARE(s.records->Picture_PHOTO, QStringLiteral("Image_Ganesha"));
        QVERIFY(s.nomPhoto.isEmpty());
        QCOMPARE(s.calJulien, 0);
        // Two separate conditions: the window object still exists, and it is no longer shown.
        // Unloading it would fail the first.
        QVERIFY(bool(s.windows->Affiche_cycle) && !isShown(s.windows->Affiche_cycle));
        QVERIFY(s.windows->frmCalend && !s.windows->frmCalend->visible); // hidden, not unloaded
        // The calendar had been moved to another month before the reset. Finding that month again
        // shows that the same window, with its state, was kept.
        QCOMPARE(s.windows->frmCalend->lblDate, shownMonth);
        QVERIFY(!s.printing->Picture2);
        QCOMPARE(s.focusRequest, QStringLiteral("Text_prenom"));
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Mardi"));
        QCOMPARE(s.Label_divinite.caption, QStringLiteral("Kuja 9"));
        // The day 10 gives 1 + 0 = 1. The whole date gives 1+0+0+6+2+0+2+5 = 16, then 1 + 6 = 7.
        QCOMPARE(s.Label_dinanka_Purnanka.caption, QStringLiteral("Dinânka: 1  Purnânka: 7"));
        QVERIFY(!s.Mnu_Julien.checked);
        QVERIFY(!s.Mnu_Julien.enabled);
        // a true chart of a consultant born today
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle vrai !"));
        QVERIFY(!s.Label_zodiac.caption.isEmpty());
        QVERIFY(!s.Label_nomNakshatra.caption.isEmpty());
        // The range is checked before num_Zodiac is used as an index below: a failed QVERIFY
        // returns from the test, so the label array is not read outside 1 to 12.
        QVERIFY(s.num_Zodiac >= 1 && s.num_Zodiac <= 12);
        QCOMPARE(s.Label_Solaire[s.num_Zodiac].caption, QStringLiteral("1"));
    }

    void newConsultantRunsGenerateLast()
    {
        Harness h;
        Form1State &s = h.start();
        const int chartBefore = s.kundaliGeneration;
        // Called directly rather than through the button, so the mode shown by the button's
        // picture plays no part here.
        s.reset();
        // Generate came after the weekday (which marks the cycles stale) and the new birth date
        QVERIFY(s.kundaliGeneration > chartBefore);
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle vrai !"));
        // The clock is not set in this test, so the expected start of the year is built from the
        // new birth date itself: its first six characters, day and month with both slashes,
        // followed by the next year.
        QCOMPARE(s.Label_anneedefile.caption, s.DateNaiss.left(6) + QString::number(s.AnNaiss + 1));
        QCOMPARE(s.Label_zodiac.caption.isEmpty(), false);
    }

    void newConsultantOnlyInResetMode()
    {
        Harness h;
        Form1State &s = h.start();
        s.Text_prenom.caption = QStringLiteral("Jean");
        // The button's picture decides what a click does. With this one the click must not start a
        // new consultant, and the first name, which a reset would empty, shows whether it did.
        s.Command_reset.picture = QStringLiteral("reset_efface_1");
        s.Command_reset_Click();
        QCOMPARE(s.Text_prenom.caption, QStringLiteral("Jean"));
    }

    // The new consultant takes the palace highlight off: all twelve boxes when the category colours
    // are shown, the solar box alone otherwise.
    void newConsultantHighlight()
    {
        // No mode flag is set here, so the two cases differ only in which boxes are filled and
        // framed.
        for (const bool categories : {true, false}) {
            Harness h;
            Form1State &s = h.start();
            const int sun = s.num_Zodiac;
            QVERIFY(sun >= 1 && sun <= 12);
            for (int k = 1; k <= 12; ++k) {
                s.Label_Solaire[k].opaque = categories || k == sun;
                s.Label_Solaire[k].framed = categories || k == sun;
            }
            // Two places after the sun's box, wrapping round the ring of twelve: 5 gives 7, 10
            // gives 12, 11 gives 1 and 12 gives 2.
            const int other = sun % 12 + 2 > 12 ? 1 : sun % 12 + 2; // neither the sun's box nor the next
            // In the second case this box is lit although it is not the sun's. It must stay lit,
            // which shows that the reset cleared the solar box alone and not the whole ring.
            s.Label_Solaire[other].opaque = s.Label_Solaire[other].framed = true;
            s.reset();
            // Generate then fills and frames the new solar box, and leaves the others as reset left them
            const int newSun = s.num_Zodiac;
            // A precondition of the loop below. If the new sun fell on the old box or on the extra
            // one, Generate would light it again and hide what the reset had done there.
            QVERIFY(newSun != sun && newSun != other);
            QVERIFY(s.Label_Solaire[newSun].opaque && s.Label_Solaire[newSun].framed);
            for (int k = 1; k <= 12; ++k) {
                const bool kept = !categories && k == other;
                // The new solar box is left out because Generate has just lit it. On failure the
                // message gives the number of the box, which the loop would otherwise not tell.
                if (k != newSun)
                    QVERIFY2(s.Label_Solaire[k].opaque == kept && s.Label_Solaire[k].framed == kept,
                             qPrintable(QString::number(k)));
            }
        }
    }

    void properCase_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // A blank, a tab or a line break starts a new word; a hyphen or an apostrophe does not, so
        // what follows them goes to small letters.
        QTest::newRow("hyphenated capitals") << "JEAN-PIERRE"
                                             << "Jean-pierre";
        QTest::newRow("three small words") << "de la fontaine"
                                           << "De La Fontaine";
        QTest::newRow("apostrophe") << "D'ARTAGNAN"
                                    << "D'artagnan";
        QTest::newRow("accents") << "éLODIE ÉMILE"
                                 << "Élodie Émile";
        // Blanks are kept as they are, in front, between and behind, so the text keeps its length;
        // splitting and joining the words would lose them.
        QTest::newRow("doubled blanks kept") << "  anne  marie "
                                             << "  Anne  Marie ";
        QTest::newRow("tab and line break") << "a\tb\r\nc"
                                            << "A\tB\r\nC";
        // The digit takes the place of the first letter, so the letters after it become small
        // instead of the first one being raised.
        QTest::newRow("digit first") << "2ND row"
                                     << "2nd Row";
        QTest::newRow("empty") << ""
                               << "";
    }
    void properCase()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Form1State::properCase(in), out);
    }

    void leavingANameBox()
    {
        Harness h;
        Form1State &s = h.start();
        s.Text_prenom.caption = QStringLiteral("JEAN-PIERRE");
        s.Text_nom.caption = QStringLiteral("de la fontaine");
        // Written in capitals so that a rewrite would show. Leaving the two name boxes must not
        // touch the note.
        s.Text_Note.caption = QStringLiteral("NOTE kept");
        s.Text_LostFocus(0);
        s.Text_LostFocus(1);
        QCOMPARE(s.Text_prenom.caption, QStringLiteral("Jean-pierre"));
        QCOMPARE(s.Text_nom.caption, QStringLiteral("De La Fontaine"));
        QCOMPARE(s.Text_Note.caption, QStringLiteral("NOTE kept"));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0")); // the rewrite is no edit
        // The unsaved mark comes from a key in a name or note box, not from the rewriting of the
        // names on leaving.
        s.nameOrNoteKey();
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
    }
};

QTEST_MAIN(TestEntry)
#include "test_entry.moc"
