#include "support/report_case.h"
#include "support/scripted.h"
#include "support/chart_support.h"

#include "app/appconfig.h"
#include "chart/report.h"
#include "chart/texts.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Start-up, then a consultant typed in: names, birth date, Generate.
Form1State &consultant(Harness &h, const QString &prenom, const QString &nom, const QString &date = "20/04/1985")
{
    Form1State &s = h.start();
    s.Text_prenom.caption = prenom;
    s.Text_nom.caption = nom;
    chartcase::setBirth(s, date);
    s.Command2_Click();
    return s;
}

// The path handed to the editor by the last start.
QString startedPath(const Harness &h)
{
    const QString line = h.launcher.started.value(h.launcher.started.size() - 1);
    return line.mid(line.indexOf(u' ') + 1);
}

QStringList filesUnder(const QString &dir)
{
    QStringList all;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    all.sort();
    return all;
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void reportOfTheConsultantOnScreen()
    {
        Harness h;
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        Form1State &s = consultant(h, QStringLiteral("Anne"), QStringLiteral("Bernard"));
        // texts left by an earlier consultant are rebuilt, not reused
        s.texteInitiales = QStringLiteral("stale");
        s.texteNakshatra = QStringLiteral("stale");
        s.MnuPersonalite_Click();

        const QString path = h.res(QStringLiteral("Anne Bernard.txt"));
        QCOMPARE(h.launcher.started, QStringList{QStringLiteral("/usr/bin/gedit ") + path});
        QVERIFY(QFileInfo::exists(path)); // the editor has not read it yet

        // the initials as the window composes them: A and B, each followed by a blank line
        report::ReportInput in = anneBernard();
        in.texteInitiales =
            texts::letterText(QStringLiteral("A")) + CRLF + CRLF + texts::letterText(QStringLiteral("B")) + CRLF + CRLF;

        const QByteArray bytes = readBytes(path);
        QCOMPARE(bytes, report::reportFileText(in).toUtf8());
        QVERIFY(bytes.startsWith("\"ANNE BERNARD\r\nDate de naissance: Samedi 20/04/1985\r\n"));
        QVERIFY(bytes.contains("\r\nNakshatra N\xC2\xB0: 1 Ashwini. gouvern\xC3\xA9 par: Ketu.\r\n"));
        QVERIFY(bytes.contains("\r\nvotre Surya natal se trouve \xC3\xA0 7 \xC2\xB0  B\xC3\xA9lier\r\n"));
        QVERIFY(bytes.contains("\r\nDINANKA:2\r\n") && bytes.contains("PURNANKA:2\r\n"));
        QVERIFY(bytes.endsWith("diplomatie.\"\r\n"));
        QVERIFY(h.dialogs.messages.empty());
        QVERIFY(!s.frame_messageSauve);
        QCOMPARE(s.prenomConsultant, QStringLiteral("Anne"));
        QCOMPARE(s.nomConsultant, QStringLiteral("Bernard"));
    }

    // Files handed to an editor go at a later report, once the editor has had time to read them,
    // and when the program ends.
    void earlierReportsRemoved()
    {
        Harness h;
        h.launcher.textEditor = QStringLiteral("/usr/bin/kate");
        Form1State &s = consultant(h, QStringLiteral("Anne"), QStringLiteral("Bernard"));
        const QString anne = h.res(QStringLiteral("Anne Bernard.txt"));
        const QString jean = h.res(QStringLiteral("Jean Dupont.txt"));
        s.MnuPersonalite_Click();

        // a few seconds later: the first editor may still be starting
        h.clock.current = h.clock.current.addSecs(3);
        s.Text_prenom.caption = QStringLiteral("Jean");
        s.Text_nom.caption = QStringLiteral("Dupont");
        s.MnuPersonalite_Click();
        QVERIFY(QFileInfo::exists(anne));
        QVERIFY(QFileInfo::exists(jean));

        // a minute later
        h.clock.current = h.clock.current.addSecs(60);
        s.MnuPersonalite_Click(); // Jean again: rewritten, not removed
        QVERIFY(!QFileInfo::exists(anne));
        QVERIFY(QFileInfo::exists(jean));
        QCOMPARE(h.launcher.started.size(), 3);

        s.reports.removeOldReports();
        QVERIFY(!QFileInfo::exists(jean));
        QCOMPARE(filesUnder(h.res()).filter(QStringLiteral(".txt")), QStringList());
    }

    // No editor to show the report: the practitioner is told where it was written, and it stays
    // there.
    void noEditor_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("why");
        QTest::newRow("none found") << ""
                                    << "Aucun éditeur de texte n'a été trouvé pour l'ouvrir.";
        QTest::newRow("not started") << "/usr/bin/gedit"
                                     << "L'éditeur de texte « gedit » n'a pas pu être lancé.";
    }
    void noEditor()
    {
        QFETCH(QString, editor);
        QFETCH(QString, why);
        Harness h;
        h.launcher.textEditor = editor;
        h.launcher.startFails = true;
        Form1State &s = consultant(h, QStringLiteral("Élodie"), QStringLiteral("Martin"));
        s.MnuPersonalite_Click();
        const QString path = h.res(QStringLiteral("Élodie Martin.txt"));
        QVERIFY(readBytes(path).startsWith("\"ÉLODIE MARTIN\r\n"));
        QVERIFY(!s.frame_messageSauve);
        QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(h.dialogs.messages[0].title, appconfig::applicationTitle());
        QCOMPARE(h.dialogs.messages[0].text,
                 QStringLiteral("La description de la personnalité a été écrite dans le fichier :") + CRLF
                     + QStringLiteral("Élodie Martin.txt") + CRLF + QStringLiteral("du dossier :") + CRLF
                     + QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + CRLF + CRLF + why);
        // the file is left for the practitioner, even at the end
        s.reports.removeOldReports();
        QVERIFY(readBytes(path).startsWith("\"ÉLODIE MARTIN\r\n"));

        // the same report shown once in an editor, then written again when the editor is gone
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        h.launcher.startFails = false;
        s.MnuPersonalite_Click();
        h.launcher.textEditor = editor;
        h.launcher.startFails = true;
        s.MnuPersonalite_Click();
        QCOMPARE(h.dialogs.messages.size(), std::size_t(2));
        s.reports.removeOldReports();
        QVERIFY(QFileInfo::exists(path));
    }

    // The report never replaces the practitioner's file of the same name, and the end removes
    // only the reports handed to an editor that still hold what was written.
    void reportNames_data()
    {
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("edited");
        for (bool userFile : {false, true})
            for (bool editor : {false, true})
                for (bool edited : {false, true})
                    QTest::addRow("%s file, %s editor, %s", userFile ? "user" : "no", editor ? "an" : "no",
                                  edited ? "edited" : "not edited")
                        << userFile << editor << edited;
    }
    void reportNames()
    {
        QFETCH(bool, userFile);
        QFETCH(bool, editor);
        QFETCH(bool, edited);
        Harness h;
        if (editor)
            h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        Form1State &s = consultant(h, QStringLiteral("Anne"), QStringLiteral("Bernard"));
        const QString own = h.res(QStringLiteral("Anne Bernard.txt"));
        const QByteArray mine("mes notes sur Anne\r\n");
        if (userFile)
            QVERIFY(writeBytes(own, mine));
        const QString names[] = {own, h.res(QStringLiteral("Anne Bernard (2).txt")),
                                 h.res(QStringLiteral("Anne Bernard (3).txt"))};

        s.MnuPersonalite_Click();
        const QString first = names[userFile ? 1 : 0];
        QVERIFY(readBytes(first).startsWith("\"ANNE BERNARD\r\n"));
        if (editor)
            QCOMPARE(startedPath(h), first);
        const QByteArray edit = readBytes(first) + "relu et complété\r\n";
        if (edited)
            QVERIFY(writeBytes(first, edit)); // saved from the editor

        // the next report, once the editor has had time to read the first one
        h.clock.current = h.clock.current.addSecs(60);
        s.MnuPersonalite_Click();
        const QString second = edited ? names[userFile ? 2 : 1] : first;
        QVERIFY(readBytes(second).startsWith("\"ANNE BERNARD\r\n"));
        QVERIFY(readBytes(second).endsWith("\"\r\n"));
        if (editor)
            QCOMPARE(startedPath(h), second);
        if (edited)
            QCOMPARE(readBytes(first), edit);

        s.reports.removeOldReports();
        if (userFile)
            QCOMPARE(readBytes(own), mine);
        QCOMPARE(QFileInfo::exists(first), !editor || edited);
        if (second != first)
            QCOMPARE(QFileInfo::exists(second), !editor);
        if (edited)
            QCOMPARE(readBytes(first), edit);
    }

    // A report left by a run that ended without removing it (killed) is recognised by its text:
    // the same report is written over it instead of piling up under new names.
    void leftByAnEarlierRun_data()
    {
        QTest::addColumn<QStringList>("left"); // the files there at the start, in name order
        QTest::addColumn<QString>("expected"); // where the report goes
        const QString report = QStringLiteral("report"), other = QStringLiteral("other");
        QTest::newRow("the same report") << QStringList{report} << "Anne Bernard.txt";
        QTest::newRow("the practitioner's file") << QStringList{other} << "Anne Bernard (2).txt";
        QTest::newRow("the same report after the practitioner's file")
            << QStringList{other, report} << "Anne Bernard (2).txt";
        QTest::newRow("another report, then the same") << QStringList{other, other, report} << "Anne Bernard (3).txt";
    }
    void leftByAnEarlierRun()
    {
        QFETCH(QStringList, left);
        QFETCH(QString, expected);
        Harness h;
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        Form1State &s = consultant(h, QStringLiteral("Anne"), QStringLiteral("Bernard"));
        s.MnuPersonalite_Click(); // the earlier run, then killed
        const QString written = startedPath(h);
        const QByteArray report = readBytes(written);
        QVERIFY(report.startsWith("\"ANNE BERNARD\r\n"));
        QVERIFY(QFile::remove(written));
        const QString names[] = {QStringLiteral("Anne Bernard.txt"), QStringLiteral("Anne Bernard (2).txt"),
                                 QStringLiteral("Anne Bernard (3).txt")};
        for (int i = 0; i < left.size(); ++i)
            QVERIFY(
                writeBytes(h.res(names[i]), left[i] == QLatin1String("report") ? report : QByteArray("mes notes\r\n")));
        s.reports = ReportFiles(); // the new run knows nothing of it

        s.MnuPersonalite_Click();
        QCOMPARE(startedPath(h), h.res(expected));
        QCOMPARE(readBytes(h.res(expected)), report);
        const bool over = std::find(names, names + left.size(), expected) != names + left.size();
        QCOMPARE(QDir(h.res()).entryList({QStringLiteral("Anne Bernard*")}, QDir::Files).size(),
                 left.size() + (over ? 0 : 1)); // nothing piles up
        for (int i = 0; i < left.size(); ++i)
            if (left[i] != QLatin1String("report"))
                QCOMPARE(readBytes(h.res(names[i])), QByteArray("mes notes\r\n"));
    }

    void unwritable_data()
    {
        QTest::addColumn<bool>("missingFolder");
        QTest::newRow("resource folder missing") << true;
        QTest::newRow("a folder holds the file's name") << false;
    }
    void unwritable()
    {
        QFETCH(bool, missingFolder);
        Harness h;
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        Form1State &s = consultant(h, QStringLiteral("Anne"), QStringLiteral("Bernard"));
        if (missingFolder)
            s.files.dossierRessources = h.res(QStringLiteral("gone/"));
        else
            QVERIFY(QDir().mkpath(h.res(QStringLiteral("Anne Bernard.txt"))));

        s.MnuPersonalite_Click();
        QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
        QVERIFY(h.dialogs.messages[0].text.contains(QStringLiteral("n'a pas pu être écrite")));
        QVERIFY(h.dialogs.messages[0].text.contains(QStringLiteral("Anne Bernard.txt")));
        QVERIFY(h.launcher.started.isEmpty());
        QVERIFY(!s.frame_messageSauve);
        QVERIFY(!QFileInfo::exists(h.res(QStringLiteral("gone"))));
    }

    void namesNeverLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        QTest::newRow("slash") << "A/B"
                               << "Bernard";
        QTest::newRow("parent") << "../x"
                                << "";
        QTest::newRow("parent in last name") << ""
                                             << "../../etc/passwd";
        QTest::newRow("backslash, colon") << "C:\\x"
                                          << "y:z";
        QTest::newRow("dots only") << ".."
                                   << ".";
    }
    void namesNeverLeaveTheFolder()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        Harness h;
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        Form1State &s = consultant(h, prenom, nom);
        const QStringList before = filesUnder(h.dir.path());
        s.MnuPersonalite_Click();

        const QString path = startedPath(h);
        const QFileInfo fi(path);
        QCOMPARE(fi.absoluteDir(), QDir(h.res()));
        QVERIFY(fi.isFile());
        QVERIFY(!fi.fileName().startsWith(u'.'));
        QStringList after = filesUnder(h.dir.path());
        after.removeOne(fi.absoluteFilePath());
        QCOMPARE(after, before); // nothing else was written anywhere
        QVERIFY(readBytes(path).startsWith('"' + (prenom + u' ' + nom).toUpper().toUtf8() + "\r\n"));
    }

    // The menu entry follows the cycles: no report mixes a chart with another birth date.
    void disabledWhileCyclesStale()
    {
        Harness h;
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        Form1State &s = consultant(h, QStringLiteral("Anne"), QStringLiteral("Bernard"));
        QVERIFY(s.MnuPersonalite.enabled);

        // a new birth date, not yet generated
        s.jourNaiss = QStringLiteral("21");
        s.DateNaiss = QStringLiteral("21/04/1985");
        s.jourMoisNaiss = QStringLiteral("21/04");
        s.trouverJourdeSemaine();
        QVERIFY(!s.MnuPersonalite.enabled);
        s.MnuPersonalite_Click();
        QVERIFY(!QFileInfo::exists(h.res(QStringLiteral("Anne Bernard.txt"))));
        QVERIFY(h.launcher.started.isEmpty());

        s.Command2_Click();
        QVERIFY(s.MnuPersonalite.enabled);
        s.MnuPersonalite_Click();
        QVERIFY(readBytes(h.res(QStringLiteral("Anne Bernard.txt"))).contains("Dimanche 21/04/1985"));
    }

    void noNames()
    {
        Harness h;
        Form1State &s = consultant(h, QString(), QString());
        const QString weekday = s.Text_jourdeSemaine.caption;
        QVERIFY(weekday.startsWith(QStringLiteral("(^_^) Sens du devoir")));
        s.texteInitiales = QStringLiteral("stale");

        s.initial_Text();
        QCOMPARE(s.Text_jourdeSemaine.caption, texts::noNameMessage());
        QVERIFY(s.texteInitiales.isEmpty());
        QVERIFY(s.prenomConsultant.isEmpty() && s.nomConsultant.isEmpty());

        // a report meanwhile reads the weekday text, not the message, and shows nothing itself
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        s.MnuPersonalite_Click();
        const QByteArray bytes = readBytes(h.res(QStringLiteral(" .txt")));
        QVERIFY(bytes.startsWith("\"NOM INCONNU\r\n"));
        QVERIFY(bytes.contains("Il n'y a pas d'initiales a analyser !\r\n\r\n\xC2\xAF"));
        QVERIFY(bytes.contains("Sens du devoir"));
        QVERIFY(!bytes.contains("Aucun"));

        h.timers.advance(1.4);
        QCOMPARE(s.Text_jourdeSemaine.caption, texts::noNameMessage());
        h.timers.advance(0.1);
        QCOMPARE(s.Text_jourdeSemaine.caption, weekday);
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT")); // the restore left the cycles valid
        QVERIFY(s.MnuPersonalite.enabled);
    }

    // As a record load calls it: the load goes on at once and rewrites the weekday box; the
    // message is shown once the load is over, then the weekday text of the loaded date.
    void noNamesDuringALoad()
    {
        Harness h;
        Form1State &s = consultant(h, QString(), QString());
        int renders = 0;
        s.changed = [&] { ++renders; };

        s.initial_Text();
        // the rest of the load: another date, its weekday, the chain
        s.jourNaiss = QStringLiteral("15");
        s.MoisNaiss = QStringLiteral("03");
        s.DateNaiss = QStringLiteral("15/03/1985");
        s.jourMoisNaiss = QStringLiteral("15/03");
        s.trouverJourdeSemaine();
        s.HScroll_age.tag = QStringLiteral("ROUGE");
        s.Command2_Click();
        const QString friday = s.texteJourSemaine;
        QVERIFY(friday.startsWith(QStringLiteral("(^_^) Sensible")));
        QCOMPARE(s.Text_jourdeSemaine.caption, friday);

        h.timers.advance(0);
        QCOMPARE(s.Text_jourdeSemaine.caption, texts::noNameMessage());
        QVERIFY(renders > 0);
        h.timers.advance(1.5);
        QCOMPARE(s.Text_jourdeSemaine.caption, friday);
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
    }

    void noNamesWhileStale()
    {
        Harness h;
        Form1State &s = consultant(h, QString(), QString());
        s.change_couleurAge(QStringLiteral("rouge"));
        const QString weekday = s.Text_jourdeSemaine.caption;
        const QString day = s.Label_jourdeSemaine.caption;
        s.Label_jourdeSemaine.caption = QStringLiteral("stale");
        s.initial_Text();
        h.timers.advance(1.5);
        // the weekday is computed again: its box and its caption
        QCOMPARE(s.Text_jourdeSemaine.caption, weekday);
        QCOMPARE(s.Label_jourdeSemaine.caption, day);
    }

    // The box written by someone else during the wait is left alone.
    void noNamesBoxRewritten()
    {
        Harness h;
        Form1State &s = consultant(h, QString(), QString());
        s.initial_Text();
        h.timers.advance(0.5);
        s.jourNaiss = QStringLiteral("15");
        s.MoisNaiss = QStringLiteral("03");
        s.DateNaiss = QStringLiteral("15/03/1985");
        s.trouverJourdeSemaine();
        const QString friday = s.Text_jourdeSemaine.caption;
        h.timers.advance(2);
        QCOMPARE(s.Text_jourdeSemaine.caption, friday);
    }

    void textsKeptOutOfRange()
    {
        Harness h;
        Form1State &s = consultant(h, QStringLiteral("Anne"), QStringLiteral("Bernard"));
        s.Nakshatra_Text();
        s.Dinaka_Punanka_Text();
        const QString nak = s.texteNakshatra, din = s.texteDinanka, pur = s.textePurnanka;
        QVERIFY(nak.startsWith(QStringLiteral("(^_^)  qualité de mouvement")));
        QVERIFY(din.startsWith(QStringLiteral("DINANKA:2\r\n")));
        s.numNakshatra = 0;
        s.numDinanka = 10;
        s.numPurnanka = 0;
        s.Nakshatra_Text();
        s.Dinaka_Punanka_Text();
        QCOMPARE(s.texteNakshatra, nak);
        QCOMPARE(s.texteDinanka, din);
        QCOMPARE(s.textePurnanka, pur);
    }

    void initialsOfTheBoxes()
    {
        Harness h;
        Form1State &s = h.start();
        s.Text_prenom.caption = QStringLiteral("Jean-Pierre");
        s.Text_nom.caption = QStringLiteral("Dupont");
        s.initial_Text();
        QCOMPARE(s.texteInitiales,
                 texts::initialsOf(QStringLiteral("Jean-Pierre"), QStringLiteral("Dupont")).texteInitiales);
        QCOMPARE(s.texteLettreInitiale, texts::letterText(QStringLiteral("D")));
        QCOMPARE(s.prenomConsultant, QStringLiteral("Jean-Pierre"));
        QVERIFY(h.timers.pending.empty());
    }
};

QTEST_MAIN(TestReport)
#include "test_report.moc"
