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
    pressOnChart = true;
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
    // A drag that started on a label of the chart (which took the press) draws nothing.
    if ((buttons & Qt::LeftButton) && pressOnChart) {
        flecheDX = x - flecheX;
        // a whole number of twips (half to even), kept within its 16-bit range
        const double dy = std::nearbyint(y - flecheY);
        flecheDY = qint16(std::clamp(dy, double(std::numeric_limits<qint16>::min()),
                                     double(std::numeric_limits<qint16>::max())));
        DrawWidth_KUNDALI = Fleche->epaisseurFleche;
        rubberBand.shown = true;
        rubberBand.line = QLineF(flecheX, flecheY, x, y);
        rubberBand.colour = colourOfText(Fleche->couleurFleche);
        rubberBand.width = DrawWidth_KUNDALI;
    }
}

void Form1State::Picture_KUNDALI_MouseUp(Qt::MouseButton, double, double)
{
    if (!pressOnChart)
        return; // the press went to a label of the chart
    pressOnChart = false;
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
    a.style = Fleche->styleFleche;
    a.colour = colourOfText(Fleche->couleurFleche);
    a.width = DrawWidth_KUNDALI;
    fixedArrows.push_back(a);
    rubberBand.shown = false; // the arrow's shaft takes its place
}

void Form1State::efface_fleche()
{
    if (!flecheDessinee)
        return;
    setChartPicture();
    if (Fleche)
        Fleche->visible = false; // hidden, not closed: its settings stay
    MnuFleche.checked = false;
    flecheDessinee = false;
}

void Form1State::MnuFleche_Click()
{
    if (flecheVisible()) {
        MnuFleche.checked = false;
        Fleche_Unload();
    } else {
        if (!Fleche)
            Fleche = std::make_unique<FlecheState>(*this);
        MnuFleche.checked = true;
        Fleche->show();
    }
}

// ------------------------------------------------------------------------------ arrow options window

void Form1State::Fleche_Unload()
{
    if (!Fleche)
        return;
    efface_fleche();
    MnuFleche.checked = false;
    Fleche.reset();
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

QString Form1State::documentPath(const QString &name, bool folderCounts) const
{
    // RESSOURCES/DOCS/ beside the program first (it holds the documents even when the program
    // folder cannot be written), then the one in use.
    QStringList folders;
    if (!installFolder.isEmpty())
        folders << installFolder + QStringLiteral("/RESSOURCES/DOCS/");
    folders << files.dossierRessources + QStringLiteral("DOCS/");
    for (const QString &folder : folders) {
        const QString path = folder + name;
        if (folderCounts ? ResourceFolder::FichDoss_existe(path) : ResourceFolder::FileExists(path))
            return path;
    }
    return {};
}

void Form1State::MnuAide_Click()
{
    if (const QString path = documentPath(QStringLiteral("AIDE MIRVANE.pdf"), true); !path.isEmpty()) {
        if (sv.launcher)
            sv.launcher->openLocalFile(path);
        return;
    }
    timedMessage(QStringLiteral("Le fichier d'aide de M.I.R.V.A.N.E est inexistant !\r\nFichier déplacé ou effacé !"),
                 4.5);
}

void Form1State::Mnucelebrites_Click()
{
    if (const QString path = documentPath(QStringLiteral("CELEBRITES.pdf"), false); !path.isEmpty()) {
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
