/*
 * Paints a picture in three levels, bottom to top: the background pixmap, a transparent image
 * holding the fixed drawings, and the rubber band. The layer is in pixels, while the band and the
 * reported mouse positions are in twips, 15 to a pixel. Code that draws on layer() must call
 * update() itself, since fetching the layer schedules no repaint.
 */
#include "ui/chartwidget.h"

#include "pictures/form2.h"

#include <QMouseEvent>
#include <QPainter>

ChartWidget::ChartWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture_KUNDALI"));
    // Without tracking, moved() would be emitted only while a button is held.
    setMouseTracking(true);
}

void ChartWidget::setBackground(const QString &pictureKey, int generation)
{
    // An unchanged key and generation keep the drawings. A new generation with the same key clears
    // them but reuses the background pixmap.
    if (pictureKey == m_key && generation == m_generation)
        return;
    if (pictureKey != m_key)
        m_background = QPixmap(); // drawn when painted
    m_key = pictureKey;
    m_generation = generation;
    m_layer = QImage();
    m_hasBand = false;
    update();
}

QImage &ChartWidget::layer()
{
    // While the widget has no area the returned image stays null and cannot be painted on.
    if (m_layer.isNull() && !size().isEmpty()) {
        m_layer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_layer.fill(Qt::transparent);
    }
    return m_layer;
}

void ChartWidget::setRubberBand(const QLineF &line, const QColor &color, int width)
{
    m_band = line;
    m_bandColor = color;
    m_bandWidth = width;
    m_hasBand = true;
    update();
}

void ChartWidget::clearRubberBand()
{
    if (m_hasBand) {
        m_hasBand = false;
        update();
    }
}

void ChartWidget::resizeEvent(QResizeEvent *)
{
    m_background = QPixmap();
    // The drawings are copied unscaled from the top left corner: growing adds transparent space,
    // shrinking cuts them off.
    if (!m_layer.isNull() && m_layer.size() != size()) {
        QImage l(size(), QImage::Format_ARGB32_Premultiplied);
        l.fill(Qt::transparent);
        QPainter p(&l);
        if (!m_layer.isNull())
            p.drawImage(0, 0, m_layer);
        m_layer = l;
    }
}

void ChartWidget::paintEvent(QPaintEvent *)
{
    // The background is drawn when first painted, for the pixel ratio of the screen it is on.
    const qreal ratio = devicePixelRatioF();
    if (!m_key.isEmpty() && (m_background.isNull() || m_background.devicePixelRatio() != ratio))
        m_background = Form2::pixmap(m_key, size(), ratio);
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
    if (!m_layer.isNull())
        p.drawImage(0, 0, m_layer);
    if (m_hasBand) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_bandColor, m_bandWidth, Qt::SolidLine, Qt::RoundCap));
        // A point at (1500, 750) twips lands on pixel (100, 50).
        p.drawLine(QLineF(m_band.p1() / 15.0, m_band.p2() / 15.0));
    }
}

void ChartWidget::mousePressEvent(QMouseEvent *e)
{
    emit pressed(e->position() * 15.0, e->button());
}

void ChartWidget::mouseMoveEvent(QMouseEvent *e)
{
    emit moved(e->position() * 15.0, e->buttons());
}

void ChartWidget::mouseReleaseEvent(QMouseEvent *e)
{
    emit released(e->position() * 15.0, e->button());
}
