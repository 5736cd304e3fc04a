#pragma once
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QWidget>

// The chart picture: the theme's background, a persistent layer of fixed drawings, and a rubber band
// drawn on screen only. Setting the background again clears the persistent layer.
class ChartWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChartWidget(QWidget *parent = nullptr);

    void setBackground(const QString &pictureKey, int generation);
    QImage &layer(); // persistent drawings, in pixels; made when first drawn on
    void setRubberBand(const QLineF &line, const QColor &color, int width);
    void clearRubberBand();

signals:
    // Positions in twips, as the drawing code works.
    void pressed(QPointF twips, Qt::MouseButton button);
    void moved(QPointF twips, Qt::MouseButtons buttons);
    void released(QPointF twips, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QString m_key;
    int m_generation = -1;
    QPixmap m_background;
    QImage m_layer;
    QLineF m_band;
    QColor m_bandColor;
    int m_bandWidth = 1;
    bool m_hasBand = false;
};
