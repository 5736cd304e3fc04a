#include "app/chartarrows.h"

#include "app/flechestate.h"
#include "app/form1state.h"
#include "app/secondarystate.h"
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

ChartArrows::ChartArrows(Form1State &main)
    : m_main(main)
{}

ChartArrows::~ChartArrows() = default;

// ------------------------------------------------------------------------------ arrows on the chart

void ChartArrows::Picture_KUNDALI_MouseDown(Qt::MouseButton button, double x, double y)
{
    m_flecheFixee = false;
    m_rubberBand.shown = false;
    m_pressOnChart = true;
    if (button == Qt::LeftButton) {
        m_flecheX = x;
        m_flecheY = y;
        m_flecheDX = 0;
        m_flecheDY = 0;
    }
}

void ChartArrows::Picture_KUNDALI_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    if (!arrowOptionsVisible())
        return;
    if (!m_flecheFixee)
        m_rubberBand.shown = false;
    // A drag that started on a label of the chart (which took the press) draws nothing.
    if ((buttons & Qt::LeftButton) && m_pressOnChart) {
        m_flecheDX = x - m_flecheX;
        // a whole number of twips (half to even), kept within its 16-bit range
        const double dy = std::nearbyint(y - m_flecheY);
        m_flecheDY = qint16(
            std::clamp(dy, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
        m_chartDrawWidth = m_fleche->epaisseurFleche;
        m_rubberBand.shown = true;
        m_rubberBand.line = QLineF(m_flecheX, m_flecheY, x, y);
        m_rubberBand.colour = colourOfText(m_fleche->couleurFleche);
        m_rubberBand.width = m_chartDrawWidth;
    }
}

void ChartArrows::Picture_KUNDALI_MouseUp(Qt::MouseButton, double, double)
{
    if (!m_pressOnChart)
        return; // the press went to a label of the chart
    m_pressOnChart = false;
    if (arrowOptionsVisible())
        dessine_fleche();
    m_main.flecheDessinee = true;
}

const std::vector<arrows::Arrow> &ChartArrows::arrowsOnChart() const
{
    static const std::vector<arrows::Arrow> none;
    return m_fixedArrowsGeneration == m_main.kundaliGeneration ? m_fixedArrows : none;
}

void ChartArrows::dessine_fleche()
{
    m_flecheFixee = true;
    if (m_fixedArrowsGeneration != m_main.kundaliGeneration) {
        // the chart picture was set again since the last arrow: that erased them
        m_fixedArrows.clear();
        m_fixedArrowsGeneration = m_main.kundaliGeneration;
    }
    arrows::Arrow a;
    a.start = QPointF(m_flecheX, m_flecheY);
    a.dx = m_flecheDX;
    a.dy = m_flecheDY;
    a.style = m_fleche->styleFleche;
    a.colour = colourOfText(m_fleche->couleurFleche);
    a.width = m_chartDrawWidth;
    m_fixedArrows.push_back(a);
    m_rubberBand.shown = false; // the arrow's shaft takes its place
}

void ChartArrows::efface_fleche()
{
    if (!m_main.flecheDessinee)
        return;
    m_main.setChartPicture();
    if (m_fleche)
        m_fleche->visible = false; // hidden, not closed: its settings stay
    m_main.MnuFleche.checked = false;
    m_main.flecheDessinee = false;
}

void ChartArrows::MnuFleche_Click()
{
    if (arrowOptionsVisible()) {
        m_main.MnuFleche.checked = false;
        Fleche_Unload();
    } else {
        if (!m_fleche)
            m_fleche = std::make_unique<FlecheState>(m_main);
        m_main.MnuFleche.checked = true;
        m_fleche->show();
    }
}

// ------------------------------------------------------------------------------ arrow options window

bool ChartArrows::arrowOptionsVisible() const
{
    return isShown(m_fleche);
}

void ChartArrows::Fleche_Unload()
{
    if (!m_fleche)
        return;
    efface_fleche();
    m_main.MnuFleche.checked = false;
    m_fleche.reset();
}

void ChartArrows::Fleche_Command1_Click()
{
    if (m_main.flecheDessinee)
        m_main.setChartPicture();
    m_main.flecheDessinee = false;
}
