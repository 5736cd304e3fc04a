#include "app/form1state.h"

#include "chart/palette.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QColor colourOfText(const QString &bgrText)
{
    return palette::fromBgr(bgrText.toUInt());
}

} // namespace

// ------------------------------------------------------------------------------ arrows on the chart

void Form1State::Picture_KUNDALI_MouseDown(Qt::MouseButton button, double x, double y)
{
    flecheFixee = false;
    rubberBand.shown = false;
    if (button == Qt::LeftButton) {
        flecheX = x;
        flecheY = y;
        flecheDX = 0;
        flecheDY = 0;
    }
}

void Form1State::Picture_KUNDALI_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    if (!flecheVisible())
        return;
    if (!flecheFixee)
        rubberBand.shown = false;
    if (buttons & Qt::LeftButton) {
        flecheDX = x - flecheX;
        // a whole number of twips (half to even), kept within its 16-bit range
        const double dy = std::nearbyint(y - flecheY);
        flecheDY = qint16(std::clamp(dy, double(std::numeric_limits<qint16>::min()),
                                     double(std::numeric_limits<qint16>::max())));
        DrawWidth_KUNDALI = epaisseurFleche;
        rubberBand.shown = true;
        rubberBand.line = QLineF(flecheX, flecheY, x, y);
        rubberBand.colour = colourOfText(couleurFleche);
        rubberBand.width = DrawWidth_KUNDALI;
    }
}

void Form1State::Picture_KUNDALI_MouseUp(Qt::MouseButton, double, double)
{
    if (flecheVisible())
        dessine_fleche();
    flecheDessinee = true;
}

const std::vector<arrows::Arrow> &Form1State::arrowsOnChart() const
{
    static const std::vector<arrows::Arrow> none;
    return fixedArrowsGeneration == kundaliGeneration ? fixedArrows : none;
}

void Form1State::dessine_fleche()
{
    note("dessine_fleche");
    flecheFixee = true;
    if (fixedArrowsGeneration != kundaliGeneration) {
        // the chart picture was set again since the last arrow: that erased them
        fixedArrows.clear();
        fixedArrowsGeneration = kundaliGeneration;
    }
    arrows::Arrow a;
    a.start = QPointF(flecheX, flecheY);
    a.dx = flecheDX;
    a.dy = flecheDY;
    a.style = styleFleche;
    a.colour = colourOfText(couleurFleche);
    a.width = DrawWidth_KUNDALI;
    fixedArrows.push_back(a);
    rubberBand.shown = false; // the arrow's shaft takes its place
}

void Form1State::efface_fleche()
{
    if (!flecheDessinee)
        return;
    note("efface_fleche");
    setChartPicture();
    Fleche.visible = false; // hidden, not closed: its settings stay
    MnuFleche.checked = false;
    flecheDessinee = false;
}

void Form1State::MnuFleche_Click()
{
    Fleche_Frame1_back = colourOfText(couleurFond);
    if (flecheVisible()) {
        MnuFleche.checked = false;
        Fleche_Unload();
    } else {
        if (!Fleche.loaded)
            Fleche_Load();
        MnuFleche.checked = true;
        Fleche.visible = true;
    }
}

// ------------------------------------------------------------------------------ arrow options window

QPoint Form1State::Label_couleur_place(int i)
{
    // palette index -> cell of the 4 x 4 grid, row by row
    static constexpr int kCells[16] = {0, 1, 2, 3, 8, 9, 11, 14, 10, 5, 6, 7, 12, 13, 15, 4};
    const int cell = (i >= 0 && i < 16) ? kCells[i] : 0;
    return QPoint(360 * (cell % 4), 120 + 360 * (cell / 4));
}

void Form1State::Fleche_Load()
{
    note("Fleche_Load");
    Fleche.loaded = true;
    Fleche.visible = false;
    Picture1_bandTop = 215; // the width-3 row, as first highlighted
    Picture1_bandBottom = 440;
    couleurFleche = QStringLiteral("255");
    styleFleche = 2;
    epaisseurFleche = 3;
    const QPoint mark = Label_couleur_place(12);
    Shape_selection.left = mark.x();
    Shape_selection.top = mark.y();
    if (!Fleche_Frame1_back.isValid())
        Fleche_Frame1_back = colourOfText(couleurFond);
}

void Form1State::Fleche_Unload()
{
    if (!Fleche.loaded)
        return;
    note("Fleche_Unload");
    efface_fleche();
    MnuFleche.checked = false;
    Fleche.loaded = false;
    Fleche.visible = false;
}

void Form1State::Fleche_Label_couleur_Click(int i)
{
    if (i < 0 || i > 15)
        return;
    const QPoint p = Label_couleur_place(i);
    Shape_selection.left = p.x();
    Shape_selection.top = p.y();
    couleurFleche = QString::number(palette::qbBgr(i));
}

void Form1State::Fleche_Picture1_MouseDown(Qt::MouseButton button, double y)
{
    const long ry = std::lround(y);
    if (button != Qt::LeftButton || ry < 0)
        return;
    const int r = int(ry / 215);
    if (r > 4)
        return;
    Picture1_bandTop = 215 * r;
    Picture1_bandBottom = 215 * r + 215;
    epaisseurFleche = 2 * r + 1;
}

void Form1State::Fleche_Option_Click(int i)
{
    if (i >= 1 && i <= 3)
        styleFleche = i;
}

void Form1State::Fleche_Command1_Click()
{
    if (flecheDessinee)
        setChartPicture();
    flecheDessinee = false;
}

// ------------------------------------------------------------------------------ keep in front

void Form1State::MnuDevant_Click()
{
    // checked: kept above other windows; unchecked: sent behind them (the window applies it)
    MnuDevant.checked = !MnuDevant.checked;
}

// ------------------------------------------------------------------------------ documents, programs

void Form1State::MnuAide_Click()
{
    const QString path = files.dossierRessources + QStringLiteral("DOCS/AIDE MIRVANE.pdf");
    if (ResourceFolder::FichDoss_existe(path)) {
        if (sv.launcher)
            sv.launcher->openLocalFile(path);
        return;
    }
    timedMessage(QStringLiteral("Le fichier d'aide de M.I.R.V.A.N.E est inexistant !\r\nFichier déplacé ou effacé !"),
                 4.5);
}

void Form1State::Mnucelebrites_Click()
{
    const QString path = files.dossierRessources + QStringLiteral("DOCS/CELEBRITES.pdf");
    if (ResourceFolder::FileExists(path)) {
        if (sv.launcher)
            sv.launcher->openLocalFile(path);
        return;
    }
    timedMessage(QStringLiteral("Le fichier est inexistant.\r\nFichier déplacé ou effacé !"), 4);
}

namespace {

// Starts the program found, without arguments; false when none is there.
bool startFound(Launcher *launcher, const QString &program)
{
    if (!launcher || program.isEmpty())
        return false;
    launcher->startProgram(program, {});
    return true;
}

} // namespace

void Form1State::MnuBlocNotes_Click()
{
    if (!startFound(sv.launcher, sv.launcher ? sv.launcher->findTextEditor() : QString()))
        timedMessage(QStringLiteral("Vous n'avez plus\r\nce fichier !"), 2);
}

void Form1State::MnuCalculatrice_Click()
{
    if (!startFound(sv.launcher, sv.launcher ? sv.launcher->findCalculator() : QString()))
        timedMessage(QStringLiteral("Vous n'avez plus\r\nce fichier !"), 2);
}
