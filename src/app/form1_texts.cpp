#include "app/form1state.h"

#include "app/appconfig.h"
#include "chart/report.h"
#include "chart/texts.h"

#include <QDir>
#include <QFileInfo>

// ------------------------------------------------------------------------------ interpretation texts

void Form1State::Nakshatra_Text()
{
    if (const auto text = texts::texteNakshatra(numNakshatra))
        texteNakshatra = *text;
}

void Form1State::Dinaka_Punanka_Text()
{
    if (const auto text = texts::texteDinanka(numDinanka))
        texteDinanka = *text;
    if (const auto text = texts::textePurnanka(numPurnanka))
        textePurnanka = *text;
}

void Form1State::initial_Text()
{
    texteInitiales.clear();
    prenomConsultant = Text_prenom.caption;
    nomConsultant = Text_nom.caption;

    const texts::Initials ini = texts::initialsOf(prenomConsultant, nomConsultant);
    if (!ini.bothNamesEmpty) {
        texteInitiales = ini.texteInitiales;
        texteLettreInitiale = ini.texteLettreInitiale;
        return;
    }

    // No name at all: the weekday box shows the message for 1.5 s, then the weekday text again.
    // Nothing waits here, so a record load that called us goes on at once.
    const QString message = texts::noNameMessage();
    const int mine = ++weekdayMessageGeneration;
    Text_jourdeSemaine.caption = message;
    const auto restore = [this] {
        if (HScroll_age.tag == QLatin1String("VERT"))
            // The weekday computation would mark valid cycles stale (after a record load or a
            // Generate); the weekday text it would write is the one it left last time.
            Text_jourdeSemaine.caption = texteJourSemaine;
        else
            trouverJourdeSemaine();
    };
    if (!sv.timers) {
        restore();
        return;
    }
    // A record load rewrites the weekday box on its way: show the message again once the
    // current action is over, unless something other than the weekday text is in the box.
    sv.timers->after(0, [this, mine, message] {
        if (mine != weekdayMessageGeneration || Text_jourdeSemaine.caption == message
            || Text_jourdeSemaine.caption != texteJourSemaine)
            return;
        Text_jourdeSemaine.caption = message;
        if (changed)
            changed();
    });
    sv.timers->after(1.5, [this, mine, message, restore] {
        if (mine != weekdayMessageGeneration || Text_jourdeSemaine.caption != message)
            return; // a newer message, or the box was written meanwhile
        restore();
        if (changed)
            changed();
    });
}

// ------------------------------------------------------------------------------ personality report

void Form1State::MnuPersonalite_Click()
{
    if (!MnuPersonalite.enabled)
        return; // the chart on show may not be the birth date's
    Nakshatra_Text();
    Dinaka_Punanka_Text();
    const bool bothNamesEmpty = Text_prenom.caption.isEmpty() && Text_nom.caption.isEmpty();
    if (!bothNamesEmpty)
        initial_Text();

    report::ReportInput in;
    in.firstName = Text_prenom.caption;
    in.lastName = Text_nom.caption;
    in.weekdayOfBirth = Label_jourdeSemaine.caption;
    in.birthDate = DateNaiss;
    in.nakshatraName = Label_nomNakshatra.caption;
    in.nakshatraLord = Label_Nak.caption;
    in.texteNakshatra = texteNakshatra;
    in.texteInitiales = texteInitiales;
    // The variable, not the box: the box may be showing the "no name" message.
    in.texteJourSemaine = texteJourSemaine;
    in.zodiac = Label_zodiac.caption;
    in.zodiacText = Text_zodiac.caption;
    in.texteDinanka = texteDinanka;
    in.textePurnanka = textePurnanka;

    const QDateTime now = sv.clock ? sv.clock->now() : QDateTime();
    const ReportFiles::Written written = reports.write(
        files.dossierRessources + report::reportFileName(in.firstName, in.lastName), report::reportFileText(in), now);
    const QString &path = written.path;
    if (const QString &why = written.why; !why.isEmpty()) {
        if (sv.dialogs)
            sv.dialogs->message(appconfig::applicationTitle(),
                                QStringLiteral("La description de la personnalité n'a pas pu être écrite :\r\n")
                                    + QDir::toNativeSeparators(path) + QStringLiteral("\r\n(") + why
                                    + QLatin1Char(')'));
        return;
    }

    const QString editor = sv.launcher ? sv.launcher->findTextEditor() : QString();
    const bool started = !editor.isEmpty() && sv.launcher->startProgram(editor, {path});
    if (started) {
        reports.handedOver(path, now);
        return;
    }
    // The file stays in the resource folder: the practitioner is told where to find it.
    if (sv.dialogs) {
        const QFileInfo file(path);
        const QString why =
            editor.isEmpty()
                ? QStringLiteral("Aucun éditeur de texte n'a été trouvé pour l'ouvrir.")
                : QStringLiteral("L'éditeur de texte « %1 » n'a pas pu être lancé.").arg(QFileInfo(editor).fileName());
        sv.dialogs->message(appconfig::applicationTitle(),
                            QStringLiteral("La description de la personnalité a été écrite dans le fichier :\r\n%1\r\n"
                                           "du dossier :\r\n%2\r\n\r\n%3")
                                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), why));
    }
}
