#include "app/form1state.h"

#include "app/agesoflife.h"
#include "app/chartarrows.h"
#include "app/dateentry.h"
#include "app/filepanel.h"
#include "app/linkpanel.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "app/windowcommands.h"
#include "chart/dates.h"

// The commands of the entry: a new consultant (reset) and its button, the name and note boxes.

namespace {

enum Field { Day = 0, Year = 3 };

} // namespace

QString Form1State::birthFieldsDate() const
{
    return jourNaiss + u'/' + MoisNaiss + u'/' + AnNaiss1 + AnNaiss2;
}

void Form1State::couleur_Disk_Rouge_Vert()
{
    Command_Disk_Vert.picture = QStringLiteral("Diskette_1");
}

void Form1State::reset()
{
    // The periods window and the calendar are hidden, the arrows erased.
    windows->hideAfficheCycle();
    windows->hideCalendar();
    arrows->efface_fleche();
    // The default photograph.
    records->showDefaultPhoto();
    nomPhoto.clear();
    // The natal captions, the names and the note emptied.
    for (LabelState *l : {&Label_zodiac, &Label_nomNakshatra, &Label_Lal_Kitab, &Label_Nak, &Text_zodiac, &Text_prenom,
                          &Text_nom, &Text_Note})
        l->caption.clear();
    // Born today.
    const QDate d = sv.today();
    jourNaiss = dates::twoDigits(d.day());
    MoisNaiss = dates::twoDigits(d.month());
    AnNaiss1 = dates::twoDigits(d.year() / 100);
    AnNaiss2 = dates::twoDigits(d.year() % 100);
    // The Julian option starts afresh, even when no field changes.
    calJulien = 0;
    JG_reset();
    const QString parts[] = {jourNaiss, MoisNaiss, AnNaiss1, AnNaiss2};
    for (int f = Day; f <= Year; ++f)
        entry->setComboText(f, parts[f]);
    // The date and the weekday, whichever fields changed.
    entry->annee99();
    trouverJourdeSemaine();
    // The print options closed, the first name to type, age 1, no preview.
    printing->unloadOptionImpression();
    focusRequest = QStringLiteral("Text_prenom");
    agesOfLife->setHScrollValue(1);
    printing->Picture2 = false;
    // The palace highlight off.
    if (num_Zodiac >= 1 && num_Zodiac <= 12) {
        const int next = num_Zodiac % 12 + 1;
        if (Label_Solaire[next].opaque) {
            for (int k = 1; k <= 12; ++k) {
                Label_Solaire[k].opaque = false;
                Label_Solaire[k].framed = false;
            }
        } else {
            Label_Solaire[num_Zodiac].opaque = false;
            Label_Solaire[num_Zodiac].framed = false;
        }
    }
    // The chart of the new consultant.
    Command2_Click();
}

void Form1State::Command_reset_Click()
{
    // While the link panel is open the selected link goes first; then the picture says the rest.
    if (linkPanel->Frame_Internet)
        linkPanel->Efface_Url();
    if (Command_reset.picture == QLatin1String("reset_efface_0"))
        reset();
    else if (Command_reset.picture == QLatin1String("reset_efface_1")
             || Command_reset.picture == QLatin1String("Image_efface_Photo"))
        filePanel->Efface_fichier();
}

void Form1State::nameOrNoteKey()
{
    couleur_Disk_Rouge_Vert();
}

bool Form1State::nameOrNoteKey(QChar typed)
{
    if (typed == u'"')
        return false; // a record item cannot hold it
    nameOrNoteKey();
    return true;
}

void Form1State::Text_LostFocus(int which)
{
    LabelState *box = which == 0 ? &Text_prenom : which == 1 ? &Text_nom : nullptr;
    if (box)
        box->caption = properCase(box->caption);
}

QString Form1State::properCase(const QString &text)
{
    QString out = text;
    bool startOfWord = true;
    for (QChar &ch : out) {
        if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n') {
            startOfWord = true;
            continue;
        }
        ch = startOfWord ? ch.toUpper() : ch.toLower();
        startOfWord = false;
    }
    return out;
}
