/*
 * Pins the French wording, punctuation and line breaks of the interpretation texts and of the
 * report assembled from them. Some texts are compared in full, and each series is also matched
 * against a common form, so a damaged entry shows even where its wording is not repeated here.
 * Initials taken from the two names become letter texts, which the report places between the
 * nakshatra and weekday sections. One sample report is compared whole, then only the names vary,
 * and the last test checks that names become a file name that stays in its folder.
 */
#include "support/report_case.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString CRLF = QStringLiteral("\r\n");

const QString Ashwini1 =
    QStringLiteral("(^_^)  qualité de mouvement, déplacement, rapidité, charme, élégance, intelligence, progrès, "
                   "dynamisme, compréhensif, leadership, intelligent et habile.");
const QString Ashwini2 =
    QStringLiteral("(>_<)  remuant, querelleur, une trop grande hâte, risque d'extravagance, déterminé, aime plaire "
                   "et séduire.");
const QString LettreA =
    QStringLiteral("A- INITIATIVE, INTELLIGENCE : Ambition et sens de l'action. Volonté. Tendance à être impatient "
                   "et obstiné. Désir de s'élever dans l'échelle sociale.");
const QString LettreB =
    QStringLiteral("B - INTROVERSION : Sentimentalité, sensibilité. Besoin de confort et de sécurité. Comportement "
                   "souvent lunatique ou indécis.");

// Builds the expected initials block: each letter's text followed by a blank line. An initial
// without a text, such as É or an empty one, still adds its two line breaks.
QString letters(const QStringList &initials)
{
    QString t;
    for (const QString &l : initials)
        t += texts::letterText(l) + CRLF + CRLF;
    return t;
}

} // namespace

// Tests with a _data slot run once per row, and a failed check ends only the row it happens in, so
// the remaining rows are still reported.
class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void nakshatraGivenRows();
    void nakshatraForm();
    void nakshatraOutOfRange();
    void birthNumbers();
    void birthNumberForm();
    void letterForm_data();
    void letterForm();
    void letterLookupIsExact();
    void initials_data();
    void initials();
    void initialsWithoutNames();
    void reportAnneBernard();
    void reportNames_data();
    void reportNames();
    void fileName_data();
    void fileName();
};

void TestTexts::nakshatraGivenRows()
{
    QCOMPARE(texts::nakshatraFavourable(1), Ashwini1);
    QCOMPARE(texts::nakshatraUnfavourable(1), Ashwini2);
    // The combined text is the favourable one, a blank line, then the unfavourable one. It has no
    // line break at its end; the one before the macron rule belongs to the report.
    QCOMPARE(*texts::texteNakshatra(1), Ashwini1 + CRLF + CRLF + Ashwini2);
    QCOMPARE(*texts::texteNakshatra(3),
             QStringLiteral("(^_^)  séduisant, sympathique, sensuel.\r\n\r\n"
                            "(>_<)  jouisseur (éventuellement et suivant le cas: aimant les femmes "
                            "des autres, dragueur, etc.), infidèle et gourmand. C'est, en général, "
                            "un indice d'aisance, mais avec un risque d'adultère, avec les "
                            "complications qui peuvent en découler."));
}

void TestTexts::nakshatraForm()
{
    // After the mark come two or three blanks, then text without line breaks that ends in a
    // period. The unfavourable pattern also allows one leading blank, which entry 27 needs.
    const QRegularExpression fav(QStringLiteral("^\\(\\^_\\^\\) {2,3}\\S[^\\r\\n]*\\.$"));
    const QRegularExpression unfav(QStringLiteral("^ ?\\(>_<\\) {2,3}\\S[^\\r\\n]*\\.$"));
    QSet<QString> seen;
    for (int n = 1; n <= texts::NakshatraCount; ++n) {
        const QString f = texts::nakshatraFavourable(n);
        const QString u = texts::nakshatraUnfavourable(n);
        QVERIFY2(fav.match(f).hasMatch(), qPrintable(QString::number(n) + u' ' + f));
        QVERIFY2(unfav.match(u).hasMatch(), qPrintable(QString::number(n) + u' ' + u));
        // Comparing the two booleans fails both when entry 27 loses its leading blank and when
        // another entry gains one.
        QCOMPARE(u.startsWith(u' '), n == 27);
        QVERIFY2(f.contains(u',') && u.contains(u','), qPrintable(QString::number(n)));
        QCOMPARE(*texts::texteNakshatra(n), f + CRLF + CRLF + u);
        // Checked before the pair is added, so each text is compared with those of all earlier
        // nakshatras and one copied into two entries is caught.
        QVERIFY2(!seen.contains(f) && !seen.contains(u), qPrintable(QString::number(n)));
        seen << f << u;
    }
}

void TestTexts::nakshatraOutOfRange()
{
    // Out of range, the combined lookup gives no value at all, whereas the single lookup below
    // gives an empty string.
    for (int n : {0, -1, 28})
        QVERIFY(!texts::texteNakshatra(n).has_value());
    QVERIFY(texts::nakshatraFavourable(28).isEmpty());
}

void TestTexts::birthNumbers()
{
    // A DINANKA text closes with its rule and a line break, while a PURNANKA text ends without
    // one. The report can therefore set the second directly after the first.
    QCOMPARE(*texts::texteDinanka(7),
             QStringLiteral("DINANKA:7\r\nMot clé: Investigation.\r\n\r\n"
                            "(^_^): réussite par le mérite, goût de la direction, progrès.\r\n\r\n"
                            "(>_<): suractivité, inquiétude, despotisme.\r\n"
                            "___________________\r\n"));
    QCOMPARE(*texts::texteDinanka(1),
             QStringLiteral("DINANKA:1\r\nMots clé: Direction\r\n\r\n"
                            "(^_^): habileté, ambition, débrouillardise.\r\n\r\n"
                            "(>_<): arrivisme, vantardise, agitation.\r\n___________________\r\n"));
    QCOMPARE(*texts::textePurnanka(2),
             QStringLiteral("PURNANKA:2\r\nVie d'association et de recherche d'harmonie, Qualiter à "
                            "développer: La compréhension, la patience,la diplomatie."));
    QCOMPARE(*texts::textePurnanka(1),
             QStringLiteral("PURNANKA:1\r\nVie d'indépendance et d'action individuelles.\r\n\r\n"
                            " Qualiter à développer :L'ambition, la confiance en soi, la "
                            "détermination."));
    QCOMPARE(*texts::textePurnanka(9),
             QStringLiteral("PURNANKA:9\r\nVie d'idéal et d'émotion.\r\n\r\nQualiter à développer "
                            ": La générosité, l'imagination, les respect des autres."));
    for (int n : {0, 10}) {
        QVERIFY(!texts::texteDinanka(n).has_value());
        QVERIFY(!texts::textePurnanka(n).has_value());
    }
}

void TestTexts::birthNumberForm()
{
    for (int n = 1; n <= 9; ++n) {
        const QStringList d = texts::texteDinanka(n)->split(CRLF);
        // header, keyword, "", favourable, "", unfavourable, rule, "" after the final line break
        QCOMPARE(d.size(), 8);
        QCOMPARE(d[0], QStringLiteral("DINANKA:%1").arg(n));
        QVERIFY(d[1].startsWith(QStringLiteral("Mot")));
        QVERIFY(d[2].isEmpty() && d[4].isEmpty() && d[7].isEmpty());
        QVERIFY(d[3].startsWith(QStringLiteral("(^_^): ")));
        QVERIFY(d[5].startsWith(QStringLiteral("(>_<): ")));
        QCOMPARE(d[6], QString(19, u'_'));

        const QStringList p = texts::textePurnanka(n)->split(CRLF);
        QCOMPARE(p[0], QStringLiteral("PURNANKA:%1").arg(n));
        QVERIFY(p[1].startsWith(QStringLiteral("Vie ")));
        // Entry 2 carries its qualities on the same line as its description, so it splits into a
        // header and one line. The others put a blank line between them, which gives four pieces.
        if (n == 2) {
            QCOMPARE(p.size(), 2);
        } else {
            QCOMPARE(p.size(), 4);
            QVERIFY(p[2].isEmpty());
            QVERIFY(p[3].contains(QStringLiteral("Qualiter à développer")));
        }
    }
}

void TestTexts::letterForm_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("theme");
    // The themes must stand in the alphabetical order of their letters, because the letter is
    // computed from the index: 0 is A and 25 is Z. They are matched with case, so the one for C
    // has to stay in lower case.
    const char *themes[26] = {"INITIATIVE, INTELLIGENCE",
                              "INTROVERSION",
                              "intuition",
                              "EXTRAVERSION",
                              "ÉNERGIE",
                              "RESPONSABILITÉ",
                              "SECRET",
                              "EXCÈS",
                              "ÉMOTIVITÉ",
                              "PERSONNALITÉ BRILLANTE",
                              "ANGOISSE, AGRESSIVITÉ",
                              "TENDANCE A L'ANALYSE",
                              "ACTIVITÉS",
                              "CHANGEMENT",
                              "IDÉALISME, ÉMOTIVITÉ CONTROLÉE",
                              "RÉSERVE",
                              "INTROSPECTION",
                              "POSSIBILITÉ OCCULTE",
                              "NATURE FUYANTE",
                              "BLOCAGE",
                              "IMAGINATION, RÊVERIE",
                              "VOLONTÉ",
                              "INTROSPECTION",
                              "SACRIFICE, RENONCEMENT",
                              "NATURE MNÉMONIQUE",
                              "SENS DE LA MATIÈRE"};
    for (int i = 0; i < 26; ++i) {
        const QString l(QChar(u'A' + i));
        QTest::newRow(qPrintable(l)) << l << QString::fromUtf8(themes[i]);
    }
}

void TestTexts::letterForm()
{
    QFETCH(QString, letter);
    QFETCH(QString, theme);
    const QString t = texts::letterText(letter);
    if (letter == u"A")
        QCOMPARE(t, LettreA);
    if (letter == u"B")
        QCOMPARE(t, LettreB);

    // letter, dash, theme, colon, then three to five sentences
    const QRegularExpression form(QStringLiteral("^%1 ?- %2 : (.+)$").arg(letter, QRegularExpression::escape(theme)));
    // The blank before the dash is optional, since A is written "A-" and B "B -". The theme is
    // escaped so that its characters are taken literally, and the captured body cannot cross a
    // line feed.
    const QRegularExpressionMatch m = form.match(t);
    QVERIFY2(m.hasMatch(), qPrintable(t));
    const QString body = m.captured(1);
    QVERIFY(body.endsWith(u'.'));
    // The final period is cut off first, so that splitting on a period and a blank leaves whole
    // sentences. Letter A gives four pieces and letter B three.
    const QStringList sentences = body.chopped(1).split(QStringLiteral(". "));
    QVERIFY2(sentences.size() >= 3 && sentences.size() <= 5, qPrintable(body));
    for (const QString &s : sentences)
        QVERIFY2(!s.isEmpty() && s.at(0).isUpper() && !s.contains(u'\n'), qPrintable(s));
}

void TestTexts::letterLookupIsExact()
{
    // The lookup does no folding: lower case, accents and longer strings give an empty text. A
    // name such as "jean" finds its text only because initialsOf makes the letter a capital first.
    for (const QString &s : {QString(), QStringLiteral("a"), QStringLiteral("É"), QStringLiteral("1"),
                             QStringLiteral("-"), QStringLiteral("AB")})
        QVERIFY2(texts::letterText(s).isEmpty(), qPrintable(s));
}

// In these rows the first name gives its first letter and at most one more, the letter after its
// first hyphen, blank or period. The last name gives one letter.
void TestTexts::initials_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two names") << "Anne"
                               << "Bernard" << QStringList{"A", "B"};
    QTest::newRow("hyphen") << "Jean-Pierre"
                            << "Dupont" << QStringList{"J", "P", "D"};
    QTest::newRow("blanks, first counts") << "Anne Sophie Lise"
                                          << "Durand" << QStringList{"A", "S", "D"};
    QTest::newRow("period") << "J.Claude"
                            << "Dupont" << QStringList{"J", "C", "D"};
    QTest::newRow("lower case") << "jean"
                                << "dupont" << QStringList{"J", "D"};
    QTest::newRow("accented") << "Élodie"
                              << "Martin" << QStringList{"É", "M"};
    QTest::newRow("accented second") << "Jean-éric"
                                     << "Martin" << QStringList{"J", "É", "M"};
    // A missing name keeps its place as an empty string, so the block still gets its two line
    // breaks. A separator with nothing after it, as in "Jean-", adds no entry.
    QTest::newRow("no first name") << ""
                                   << "Dupont" << QStringList{"", "D"};
    QTest::newRow("no last name") << "Paul"
                                  << "" << QStringList{"P", ""};
    QTest::newRow("ends with hyphen") << "Jean-"
                                      << "Dupont" << QStringList{"J", "D"};
    QTest::newRow("ends with period") << "J."
                                      << "Dupont" << QStringList{"J", "D"};
    // With two kinds of separator the earlier one decides: the hyphen gives C here and Anne adds
    // nothing. In the next row the blank comes first and gives M.
    QTest::newRow("hyphen before blank") << "Marie-Claire Anne"
                                         << "Roy" << QStringList{"M", "C", "R"};
    QTest::newRow("blank before hyphen") << "Jean Marc-Antoine"
                                         << "Roy" << QStringList{"J", "M", "R"};
}

void TestTexts::initials()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QStringList, expected);
    const texts::Initials r = texts::initialsOf(prenom, nom);
    QVERIFY(!r.bothNamesEmpty);
    QCOMPARE(r.letters, expected);
    QCOMPARE(r.texteInitiales, letters(expected));
    // This separate text belongs to the last entry of the list, the one from the last name. With
    // an empty last name it is empty too.
    QCOMPARE(r.texteLettreInitiale, texts::letterText(expected.last()));
}

void TestTexts::initialsWithoutNames()
{
    const texts::Initials r = texts::initialsOf(QString(), QString());
    QVERIFY(r.bothNamesEmpty);
    QVERIFY(r.texteInitiales.isEmpty());
    // With both names empty the list has no entries, not two empty ones. The flag is what tells
    // this case from a name whose letter has no text.
    QVERIFY(r.letters.isEmpty());
    QCOMPARE(texts::noNameMessage(), QStringLiteral("Aucun prénom ou nom !"));

    // Élodie Martin: an empty block, then M only.
    QCOMPARE(texts::initialsOf(QStringLiteral("Élodie"), QStringLiteral("Martin")).texteInitiales,
             CRLF + CRLF + texts::letterText(QStringLiteral("M")) + CRLF + CRLF);
}

void TestTexts::reportAnneBernard()
{
    const QString macron(19, QChar(0x00AF));
    // Macron rules separate the nakshatra, initials, weekday and Surya sections, while underscore
    // rules close the heading, the weekday text and the DINANKA text. Both kinds are 19 characters
    // wide, so they are easily confused when this literal is edited.
    const QString expected =
        QStringLiteral("ANNE BERNARD\r\n"
                       "Date de naissance: Samedi 20/04/1985\r\n"
                       "___________________\r\n"
                       "Nakshatra N°: 1 Ashwini. gouverné par: Ketu.\r\n")
        + Ashwini1 + CRLF + CRLF + Ashwini2 + CRLF + macron + CRLF + QStringLiteral("Vos initiales sont: \r\n")
        + LettreA + CRLF + CRLF + LettreB + CRLF + CRLF + macron + CRLF
        + QStringLiteral("Votre jour de semaine est le :Samedi\r\n"
                         "(^_^) Sens du devoir, réfléchi, patient, fidèle, concentré,prudent, persévérant, "
                         "cérébral et solitaire.\r\n\r\n"
                         "(>_<) Pessimiste, froideur, introversion, manque de dynamisme, esprit limité.\r\n"
                         "___________________\r\n\r\n"
                         "votre Surya natal se trouve à 7 °  Bélier\r\n"
                         " vous êtes : Impulsive, rapide, spontané, enthousiaste, impatient, têtu, égoïste, "
                         "aventureux, intrépide.\r\n")
        + macron + CRLF
        + QStringLiteral("DINANKA:2\r\nMot clé: Emotion.\r\n\r\n"
                         "(^_^): réserve, discrétion, méditation.\r\n\r\n"
                         "(>_<): dissimulation, introversion, hypocrisie.\r\n"
                         "___________________\r\n"
                         "PURNANKA:2\r\nVie d'association et de recherche d'harmonie, Qualiter à "
                         "développer: La compréhension, la patience,la diplomatie.");

    const report::ReportInput in = anneBernard();
    QCOMPARE(report::reportText(in), expected);

    const QByteArray file = report::reportFileText(in).toUtf8();
    // The file holds the same text inside one pair of double quotes, with a line break after the
    // closing one.
    QCOMPARE(file, '"' + expected.toUtf8() + "\"\r\n");
    QVERIFY(file.contains("\xC2\xAF\xC2\xAF")); // the macron rule, in UTF-8
    // every line break is CR LF
    QCOMPARE(file.count('\n'), file.count("\r\n"));
    // Equal counts for both characters rule out a lone line feed as well as a lone carriage
    // return.
    QCOMPARE(file.count('\r'), file.count("\r\n"));
}

void TestTexts::reportNames_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("initialsSection");
    const QString macron(19, QChar(0x00AF));
    const QString d = texts::letterText(QStringLiteral("D"));
    QTest::newRow("both") << "Jean"
                          << "Dupont"
                          << "JEAN DUPONT"
                          << "Vos initiales sont: \r\n" + letters({"J", "D"}) + macron + CRLF;
    // The heading keeps the blank between the names even when the first is empty, and the empty
    // initial leaves two line breaks ahead of the text for D.
    QTest::newRow("last name only") << ""
                                    << "Dupont"
                                    << " DUPONT"
                                    << "Vos initiales sont: \r\n\r\n\r\n" + d + CRLF + CRLF + macron + CRLF;
    QTest::newRow("accents") << "Élodie"
                             << "Lefèvre"
                             << "ÉLODIE LEFÈVRE"
                             << "Vos initiales sont: \r\n" + letters({"É", "L"}) + macron + CRLF;
    // Without names, both the heading and the introduction to the initials are replaced, but the
    // macron rule after the section stays.
    QTest::newRow("no names") << ""
                              << ""
                              << "NOM INCONNU"
                              << "Il n'y a pas d'initiales a analyser !\r\n\r\n" + macron + CRLF;
}

void TestTexts::reportNames()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, header);
    QFETCH(QString, initialsSection);
    report::ReportInput in = anneBernard();
    in.firstName = prenom;
    in.lastName = nom;
    const texts::Initials ini = texts::initialsOf(prenom, nom);
    // Stale initials are ignored when there is no name at all.
    in.texteInitiales = ini.bothNamesEmpty ? QStringLiteral("stale") : ini.texteInitiales;

    const QString text = report::reportText(in);
    QVERIFY(text.startsWith(header + CRLF + QStringLiteral("Date de naissance: ")));
    const QString before = QString(19, QChar(0x00AF)) + CRLF;
    const QString after = QStringLiteral("Votre jour de semaine est le :");
    // The section is cut out from the end of the first macron line to the start of the weekday
    // line. It therefore includes the second macron line, which is why each expected section ends
    // with one.
    const qsizetype from = text.indexOf(before) + before.size();
    QCOMPARE(text.mid(from, text.indexOf(after) - from), initialsSection);
}

void TestTexts::fileName_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Jean"
                           << "Dupont"
                           << "Jean Dupont.txt";
    QTest::newRow("last name only") << ""
                                    << "Dupont"
                                    << " Dupont.txt";
    QTest::newRow("no names") << ""
                              << ""
                              << " .txt";
    QTest::newRow("accents kept") << "Élodie"
                                  << "Lefèvre"
                                  << "Élodie Lefèvre.txt";
    QTest::newRow("slash") << "A/B"
                           << "C"
                           << "A_B C.txt";
    QTest::newRow("parent") << "../x"
                            << ""
                            << "___x .txt";
    QTest::newRow("parent in last name") << ""
                                         << ".."
                                         << " __.txt";
    QTest::newRow("leading dot") << ".Jean"
                                 << "Dupont"
                                 << "_Jean Dupont.txt";
    // A final period would meet the one of .txt and make two in a row, so it becomes an
    // underscore. The single inner period of J.Claude is kept.
    QTest::newRow("trailing dot") << "Jean"
                                  << "Dupont Jr."
                                  << "Jean Dupont Jr_.txt";
    QTest::newRow("inner dot kept") << "J.Claude"
                                    << "Roy"
                                    << "J.Claude Roy.txt";
    // Periods are replaced in pairs from the left: the first two become underscores and the third,
    // now alone, stays.
    QTest::newRow("three dots") << "A...B"
                                << "C"
                                << "A__.B C.txt";
    QTest::newRow("signs") << "a\\b:c*d?"
                           << "\"<>|"
                           << "a_b_c_d_ ____.txt";
    // The null character is added as a QChar because a plain string literal would end at it. It
    // becomes one underscore, as do the tab, the line feed and the delete character.
    QTest::newRow("controls") << QString("A\tB\nC") << QString(QChar(0)) + QChar(0x7F) << "A_B_C __.txt";
    // Length is limited in UTF-8 bytes, not characters. Each é takes 2, so 125 of them make 250,
    // or 254 with .txt; one more would give 256, over the 255 checked below. The last name is cut
    // off entirely.
    QTest::newRow("too long") << QString(200, QChar(0x00E9)) << "Martin" << QString(125, QChar(0x00E9)) + ".txt";
}

void TestTexts::fileName()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, expected);
    const QString name = report::reportFileName(prenom, nom);
    QCOMPARE(name, expected);

    // Always a bare file name inside the folder it is put in.
    QVERIFY(name.toUtf8().size() <= 255);
    QVERIFY(!name.startsWith(u'.'));
    QVERIFY(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral("..")));
    const QDir folder(QStringLiteral("/tmp/RESSOURCES"));
    // The folder need not exist, since only paths are compared. A name that led to a subfolder or
    // a parent would give a different absolute path.
    QCOMPARE(QFileInfo(folder.filePath(name)).absolutePath(), folder.absolutePath());
}

QTEST_GUILESS_MAIN(TestTexts)
#include "test_texts.moc"
