/*
 * Gathers what the printed consultation sheet needs into one print::SheetInput. sheetInputFrom
 * copies captions and numbers from the main window's state, which it only reads, and asks the age
 * and palace-of-destiny code for computed lines. Pictures come through the PictureSource it is
 * given; storePicture builds a picture of that kind from the Form2 store, drawn as vectors.
 */
#include "app/sheetinput.h"

#include "app/agesoflife.h"
#include "app/form1state.h"
#include "app/grandcycle.h"
#include "app/palaisdudestinstate.h"
#include "app/recordcommands.h"
#include "chart/tables.h"
#include "pictures/form2.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// An image of the file at path, its own size its pixels at 96 dpi.
print::PagePicture imagePicture(const QString &path, const QImage &image)
{
    print::PagePicture p;
    p.key = QFileInfo(path).fileName();
    p.image = image;
    // Sizes are in inches: 960 by 480 pixels give 10 by 5. A null image gives 0 by 0.
    p.ownSize = QSizeF(image.width() / 96.0, image.height() / 96.0);
    return p;
}

// The consultant's photograph: a picture of the store, or an image file.
print::PagePicture photograph(const QString &picture, const PictureSource &pictures)
{
    // The store is asked first, and the text is tried as a file path only when it gives nothing.
    // An empty PictureSource is tested because calling an empty std::function throws.
    print::PagePicture p = pictures ? pictures(picture) : print::PagePicture{};
    if (!p.isNull() || picture.isEmpty() || !QFileInfo(picture).isFile())
        return p;
    QImageReader reader(picture);
    // Applies the orientation stored in the image file; without it a photograph taken with the
    // camera turned would print on its side.
    reader.setAutoTransform(true);
    return imagePicture(picture, reader.read());
}

} // namespace

print::PagePicture storePicture(const QString &key)
{
    print::PagePicture p;
    if (!Form2::has(key))
        return p;
    p.key = key;
    p.ownSize = QSizeF(Form2::designSize(key)) / 96.0;
    // The key is captured by value because the drawing runs after this function has returned, when
    // a reference to the parameter could dangle.
    p.vector = [key](QPainter &painter, const QRectF &target) { Form2::paint(painter, key, target); };
    return p;
}

print::SheetInput sheetInputFrom(const Form1State &s, const QDate &today, const PictureSource &pictures)
{
    const auto picture = [&](const char *key) {
        return pictures ? pictures(QString::fromLatin1(key)) : print::PagePicture{};
    };

    print::SheetInput in;
    in.datePrinted = today;
    in.firstName = s.Text_prenom.caption;
    in.lastName = s.Text_nom.caption;
    in.ageConsultant = s.ageConsultant;
    in.julianEntry = s.Mnu_Julien.checked;
    in.weekdayOfBirth = s.Label_jourdeSemaine.caption;
    in.DateNaiss = s.DateNaiss;
    in.dinankaPurnanka = s.Label_dinanka_Purnanka.caption;
    in.zodiac = s.Label_zodiac.caption;
    in.nakshatraName = s.Label_nomNakshatra.caption;
    in.nak = s.Label_Nak.caption;
    in.lalKitab = s.Label_Lal_Kitab.caption;
    in.yearOfAgeStart = s.Label_anneedefile.caption;
    in.viewedYearLord = tables::NomDivinite(s.numSeigneurAn); // always the full name
    in.note = s.Text_Note.caption;

    in.numPalais = s.numPalais;
    in.palaisDasha = s.grandCycle->palaisDasha;
    in.palaisMois = s.palaisMois;
    in.NumeroZodiac = s.NumeroZodiac;
    in.Label_Solaire = captionsOf(s.Label_Solaire);
    in.Label_Dasha = captionsOf(s.Label_Dasha);
    in.Label_DashaDate = captionsOf(s.Label_DashaDate);
    in.Label_annee = captionsOf(s.Label_annee);
    in.Label_mois = captionsOf(s.Label_mois);
    in.Label_MoisDate = captionsOf(s.Label_MoisDate);

    in.typeTriDeva = s.grandCycle->typeTriDeva;
    in.nbrTriDeva = s.grandCycle->nbrTriDeva;
    in.palaisTriDeva = s.grandCycle->palaisTriDeva;
    in.numTheme = s.numTheme;

    // Entries run from 1 to 35; slot 0 is not copied.
    const std::array<QString, 36> periodes = s.agesOfLife->periodLinesForPrint();
    for (int k = 1; k <= 35; ++k)
        in.periodesImprime[size_t(k)] = periodes[size_t(k)];

    // The captions the palace-of-destiny window computes when it loads.
    const std::array<QString, 5> windowCaptions = PalaisDuDestinState::captionsFor(s);
    // Only the first four of the five captions go to the sheet.
    std::copy_n(windowCaptions.begin(), 4, in.destinyCaptions.begin());

    // The flags are matched by position, so their order here has to follow the order of the
    // sections in print::SheetInput.
    in.sections = {s.imprimeGrandCycle, s.imprimeSeigneurMois, s.imprimeNote,
                   s.imprimePeriode,    s.imprimePhoto,        s.imprimePalaisDestin};

    // The box's own image wins when there is one, so the print matches the screen. Otherwise
    // Picture_PHOTO is looked up as a store key, then as a file.
    if (!s.records->photoImage().isNull()) // the photograph as the box shows it, fitted and centred
        in.photo = imagePicture(s.records->Picture_PHOTO, s.records->photoImage());
    else
        in.photo = photograph(s.records->Picture_PHOTO, pictures);
    in.julianPicture = picture("Image_cal_Julien");
    in.chart = picture("Picture_NoirBlanc");
    in.aum = picture("Image_AUM");
    in.destinyPicture = picture("Image_PalaisDestin_NB");
    // The two pictures sit in slots 1 and 2; slot 0 is left as it was.
    in.triDeva[1] = picture("ImageTriDeva_NB_1");
    in.triDeva[2] = picture("ImageTriDeva_NB_2");
    return in;
}
