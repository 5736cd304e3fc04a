/*
 * Checks what start-up leaves behind: the folders and files it creates or keeps, the refusal of a
 * second copy, the values in the window state and the first chart. Every case builds its own
 * Harness, so nothing passes from one case to the next. Cases about the result of Form_Load call
 * it directly, while the others go through start() and then read the state it returns. The chart
 * case compares two such states through chartView, the second after its steps are run again by
 * hand.
 */
#include "support/chartview.h"
#include "support/scripted.h"

#include "ages/periods.h"
#include "app/affichecyclestate.h"
#include "app/agesoflife.h"
#include "app/appconfig.h"
#include "app/grandcycle.h"
#include "app/recordcommands.h"
#include "app/windowcommands.h"
#include "cycles/round.h"

#include <QFile>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // Form_Load is called directly here because its return value is part of the check.
    void freshFolder()
    {
        Harness h;
        QVERIFY(h.state->Form_Load());
        for (const char *sub : {"DATA1", "DATA2", "IMAGE"})
            QVERIFY2(QFileInfo(h.res(QLatin1String(sub))).isDir(), sub);
        QVERIFY(!QFileInfo::exists(h.res(QStringLiteral("DOCS"))));
        // The exact list also catches a stray file or folder written beside the resource folder.
        QCOMPARE(QDir(h.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"RESSOURCES"});
        QCOMPARE(readBytes(h.res(QStringLiteral("CONFIG.CFG"))), QByteArray("0,0\r\n"));

        // ten quoted addresses, each on its own CR LF line, the program's site first
        const QList<QByteArray> lines = readBytes(h.res(QStringLiteral("INTERNET.DAT"))).split('\n');
        // Ten lines that each end in a line feed split into eleven pieces, the last one empty. A
        // missing final line end would give ten.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.last(), QByteArray());
        const QStringList links = appconfig::defaultLinks();
        QCOMPARE(links.size(), 10);
        QCOMPARE(links.first(), appconfig::siteAddress());
        // The split removes only the line feed, so the carriage return is still expected at the
        // end of each piece.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(lines[i], "\"" + links[i].toLatin1() + "\"\r");
        QCOMPARE(h.state->files.dossierData, h.res(QStringLiteral("DATA1/")));
        QCOMPARE(h.state->files.fichierInternet, h.res(QStringLiteral("INTERNET.DAT")));
        QVERIFY(h.dialogs.messages.empty());
    }

    // Existence alone decides: an empty INTERNET.DAT is not refilled with the default links, and a
    // plain file named DATA1 neither gets replaced nor stops DATA2 from being created.
    void existingFilesAreKept()
    {
        Harness h;
        QVERIFY(QDir().mkpath(h.res()));
        QVERIFY(writeBytes(h.res(QStringLiteral("INTERNET.DAT")), QByteArray()));
        QVERIFY(writeBytes(h.res(QStringLiteral("DATA1")), "not a folder"));
        h.start();
        QCOMPARE(readBytes(h.res(QStringLiteral("INTERNET.DAT"))), QByteArray());
        QVERIFY(QFileInfo(h.res(QStringLiteral("DATA1"))).isFile());
        QVERIFY(QFileInfo(h.res(QStringLiteral("DATA2"))).isDir());
    }

    void secondCopyIsRefused()
    {
        Harness h;
        h.otherCopy = true;
        QVERIFY(!h.state->Form_Load());
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Le logiciel M.I.R.V.A.N.E est déjà actif !"));
        // The refusal has to come before any folder or file is created, so the harness folder is
        // still empty.
        QVERIFY(QDir(h.dir.path()).isEmpty());
    }

    void referenceTables()
    {
        Harness h;
        Form1State &s = h.start();
        QCOMPARE(cycles::AgeDebut_MahaDasha(1, 90), 345);
        QCOMPARE(cycles::AgeDebut_MahaDasha(3, 90), 350);
        QCOMPARE(cycles::AgeDebut_MahaDasha(1, 12), 38);
        QCOMPARE(cycles::AgeDebut_MahaDasha(3, 1), 1);
        QCOMPARE(cycles::AgeDebut_MahaDasha(3, 2), 36);
        QCOMPARE(cycles::AgeDebut_MahaDasha(9, 81), 33);
        QCOMPARE(s.HScroll_age.maximum, 350);
        // Scanning the whole table ties it to the age bar: its highest starting age, 350 at column
        // 3, row 90, equals the bar's maximum. A table change that raises one must raise the
        // other.
        int highest = 0;
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 90; ++r)
                highest = std::max(highest, cycles::AgeDebut_MahaDasha(c, r));
        QCOMPARE(highest, 350);
    }

    void stateAfterStartup()
    {
        Harness h;
        Form1State &s = h.start();
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
        QCOMPARE(s.Command2.picture, QStringLiteral("CycleBouton_0"));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle vrai !"));
        QCOMPARE(s.ageConsultant, 1);
        QCOMPARE(s.valeurAge, 1);
        QCOMPARE(s.HScroll_age.value, 1);
        QCOMPARE(s.DateNaiss, QStringLiteral("01/01/1900"));
        // The year of age starts on the birthday: born 01/01/1900 and aged 1 gives 01/01/1901 to
        // 31/12/1901, with 31/12/1900 as the eve.
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/01/1901"));
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("31/12/1901"));
        QCOMPARE(s.agesOfLife->veilleAnneeDefile, QDate(1900, 12, 31));
        QCOMPARE(s.records->Picture_PHOTO, QStringLiteral("Image_Ganesha"));
        QCOMPARE(s.Charge[1].toolTip, QStringLiteral("Dossier 1 Actif"));
        QCOMPARE(s.Charge[2].picture, QStringLiteral("DOSSIER_4"));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        QVERIFY(s.imprimeGrandCycle && s.imprimeSeigneurMois && s.imprimeNote && s.imprimePhoto && s.imprimePalaisDestin
                && !s.imprimePeriode);
        QCOMPARE(s.Combo_AnNaiss1.text, QStringLiteral("19"));
        QCOMPARE(s.grandCycle->modeCyclePartiel, 0);
    }

    // The first chart is the one its steps give in the start-up's order, on the theme's picture.
    void startupChart()
    {
        Harness h;
        Form1State &s = h.start();
        QCOMPARE(s.Picture_KUNDALI, QStringLiteral("Image_Kundali_0"));
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Lundi")); // 01/01/1900
        QVERIFY(!s.texteDinanka.isEmpty() && !s.textePurnanka.isEmpty());
        // the periods window is loaded hidden, filled for the first year of age
        QVERIFY(bool(s.windows->Affiche_cycle) && !s.windows->Affiche_cycle->visible);
        // The expected lines are computed afresh from the consultant's periods, so a list filled
        // before the age was set would differ.
        QCOMPARE(s.windows->Affiche_cycle->List_periode, s.agesOfLife->periodsOfConsultant().lines);
        QVERIFY(s.windows->Affiche_cycle->selectedPeriod >= 0);

        // the same chart from its steps, run one by one on a state with the same fields; the
        // start-up runs no chart reset, so the palace-1 box of the design stays as it was
        Harness r;
        Form1State &t = r.start();
        // The lords of the year and months come before Maha_Dasha, as in generateSteps;
        // ageChainSteps has them after it.
        runSteps(t, {&Form1State::Position_solaire, &Form1State::seigneur_annee, &Form1State::Seigneur_Mois,
                     partSteps::Maha_Dasha, partSteps::defile_MahaDasha, partSteps::triDeva});
        QCOMPARE(chartView(s), chartView(t));
        // Equal views only show that both states carry the same tag, so its value is checked
        // separately.
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
    }
};

// The guiless main creates no GUI application, so these cases must work without widgets.
QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
