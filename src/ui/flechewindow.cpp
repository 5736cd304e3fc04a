/*
 * Shows sixteen colour squares, a line-width picker, three style buttons and an erase button, and
 * reports clicks on them as signals without changing the state itself. render() goes the other
 * way: it takes the state, moves the selection mark, inverts the chosen width band and checks the
 * style button. The squares are laid out and later looked up through the same
 * FlecheState::colourSquareAt(), which is how the mark is matched to a colour. The design's
 * positions are in twips, which the picker counts at 15 to a pixel.
 */
#include "ui/flechewindow.h"

#include "chart/palette.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/colours.h"
#include "app/flechestate.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <functional>

namespace arrow_options_detail {

// The selection mark: a 4-pixel border inside the square, drawn inverting what lies beneath (the
// square's black border and its colour).
class SelectionMark : public QWidget
{
public:
    explicit SelectionMark(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("Shape_selection"));
        // The mark covers the square it selects, so clicks must pass through it to reach the label
        // that the event filter watches.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setUnder(const QColor &c)
    {
        if (c != m_under) {
            m_under = c;
            update();
        }
    }
    QColor under() const { return m_under; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect();
        // Computed from the colour the mark was told lies beneath, not from the screen: yellow
        // (255, 255, 0) gives blue (0, 0, 255). The strips may overlap at the corners, as they all
        // paint the same solid colour.
        const QColor inverted(255 - m_under.red(), 255 - m_under.green(), 255 - m_under.blue());
        const int t = 4;
        p.fillRect(QRect(r.left(), r.top(), r.width(), t), inverted);
        // QRect::bottom() is the last row inside: with a height of 22 it is 21, and the strip
        // covers rows 18 to 21.
        p.fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), inverted);
        p.fillRect(QRect(r.left(), r.top(), t, r.height()), inverted);
        p.fillRect(QRect(r.right() - t + 1, r.top(), t, r.height()), inverted);
        p.setPen(QColor(Qt::white)); // the square's black border, inverted
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }

private:
    QColor m_under = Qt::black;
};

// The width picker: five sample lines in rows of 215 twips, the chosen row inverted.
class WidthPicker : public QWidget
{
public:
    explicit WidthPicker(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("Picture1"));
        setToolTip(QStringLiteral("Epaisseur du trait"));
    }
    void setBand(int topTwips, int bottomTwips)
    {
        if (topTwips != m_top || bottomTwips != m_bottom) {
            m_top = topTwips;
            m_bottom = bottomTwips;
            update();
        }
    }
    std::function<void(Qt::MouseButton, double)> onPress;

    QImage picture() const
    {
        const QColor back = palette::resolve(palette::SysMenu);
        const QColor fore = palette::resolve(palette::SysWindowText);
        QImage img(size(), QImage::Format_RGB32);
        img.fill(back);
        {
            // The enclosing block ends the painter before the loop below writes to the image's
            // memory directly.
            QPainter p(&img);
            for (int r = 0; r <= 4; ++r) {
                // Widths 1, 3, 5, 7 and 9, centred 100 twips into each 215-twip row: row 1 lies at
                // 315 / 15 = 21 pixels.
                p.setPen(QPen(fore, 2 * r + 1, Qt::SolidLine, Qt::FlatCap));
                const double y = (215.0 * r + 100) / 15.0;
                p.drawLine(QPointF(0, y), QPointF(width(), y));
            }
            // Both ends of the lines are painted over, which leaves margins of 50 and 60 twips.
            p.fillRect(QRect(0, 0, geometry::px(50), height()), back);
            p.fillRect(QRect(width() - geometry::px(60), 0, geometry::px(60), height()), back);
        }
        // Clamped to the image, since scanLine() needs a valid row. An empty band, such as the
        // initial 0 to 0, inverts nothing.
        const int y0 = std::max(0, geometry::px(m_top));
        const int y1 = std::min(height(), geometry::px(m_bottom));
        for (int y = y0; y < y1; ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = qRgb(255 - qRed(line[x]), 255 - qGreen(line[x]), 255 - qBlue(line[x]));
        }
        return img;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, picture());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Back to twips, the unit of setBand(): a press at pixel 21 is reported as 315.
        if (onPress)
            onPress(e->button(), e->position().y() * 15.0);
    }

private:
    int m_top = 0, m_bottom = 0;
};

} // namespace arrow_options_detail

using namespace arrow_options_detail;

FlecheWindow::FlecheWindow(QWidget *owner)
    : ToolWindow(owner, {"Fleche", QStringLiteral("Flêche"), 2535, 2670, {7755, 4530}})
{
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(rect());
    m_frame->setAutoFillBackground(true);

    for (int i = 0; i < 16; ++i) {
        auto *l = new QLabel(m_frame);
        l->setObjectName(QStringLiteral("Label_couleur_%1").arg(i));
        const QPoint at = FlecheState::colourSquareAt(i);
        l->setGeometry(geometry::rect(at.x(), at.y(), 330, 330));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(1);
        colours::set(l, {{QPalette::Window, palette::qb(i)}, {QPalette::WindowText, Qt::black}});
        l->setAutoFillBackground(true);
        l->installEventFilter(this);
        m_squares[i] = l;
    }
    m_mark = new SelectionMark(m_frame);
    m_mark->resize(geometry::px(330), geometry::px(330));

    m_picker = new WidthPicker(m_frame);
    m_picker->setGeometry(geometry::rect(1680, 240, 650, 1215));
    m_picker->onPress = [this](Qt::MouseButton b, double y) { emit widthPressed(b, y); };

    const char *captions[] = {nullptr, "Flêche 1", "Flêche 2", "Ligne"};
    const int tops[] = {0, 1680, 2040, 2400};
    // Index 0 is unused, so that i is the style number itself. Having the same parent makes the
    // radio buttons exclusive.
    for (int i = 1; i <= 3; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(captions[i]), m_frame);
        b->setObjectName(QStringLiteral("Option_Fleche_%1").arg(i));
        // low enough for "Ligne" to end inside the window
        b->setGeometry(geometry::rect(1440, tops[i], 1050, 255));
        b->setBackgroundRole(QPalette::Window);
        b->setAutoFillBackground(true);
        connect(b, &QRadioButton::clicked, this, [this, i] { emit styleClicked(i); });
        m_styles[i] = b;
    }

    auto *deco = new QLabel(m_frame);
    deco->setObjectName(QStringLiteral("Image1"));
    deco->setGeometry(geometry::rect(660, 1740, 720, 720));
    deco->setPixmap(Form2::pixmap(QStringLiteral("Fleche_deco"), deco->size()));

    m_erase = new QToolButton(m_frame);
    m_erase->setObjectName(QStringLiteral("Command1"));
    m_erase->setGeometry(geometry::rect(100, 1950, 450, 450));
    m_erase->setIcon(Form2::icon(QStringLiteral("Fleche_efface")));
    m_erase->setIconSize(m_erase->size() - QSize(6, 6));
    m_erase->setToolTip(QStringLiteral("Efface les flêches"));
    connect(m_erase, &QToolButton::clicked, this, &FlecheWindow::eraseClicked);
}

void FlecheWindow::render(const FlecheState &s)
{
    // An invalid colour leaves the present one in place. Comparing first spares a palette change,
    // and its repaint, when the colour is already right.
    if (s.frameBack.isValid()) {
        for (QWidget *wd : {static_cast<QWidget *>(m_frame), static_cast<QWidget *>(m_styles[1]),
                            static_cast<QWidget *>(m_styles[2]), static_cast<QWidget *>(m_styles[3])}) {
            const QPalette &pal = wd->palette();
            if (pal.color(QPalette::Window) != s.frameBack || pal.color(QPalette::Button) != s.frameBack)
                colours::set(wd, {{QPalette::Window, s.frameBack}, {QPalette::Button, s.frameBack}});
        }
    }
    m_mark->move(geometry::px(s.Shape_selection.left), geometry::px(s.Shape_selection.top));
    // The mark takes its colour from the square at exactly its own place, in twips; if none
    // matches, it keeps the previous colour.
    for (int i = 0; i < 16; ++i) {
        const QPoint at = FlecheState::colourSquareAt(i);
        if (at.x() == s.Shape_selection.left && at.y() == s.Shape_selection.top)
            m_mark->setUnder(palette::qb(i));
    }
    m_mark->raise();
    m_picker->setBand(s.widthBandTop, s.widthBandBottom);
    for (int i = 1; i <= 3; ++i) {
        QSignalBlocker block(m_styles[i]);
        // Checking one button unchecks its siblings. A style outside 1 to 3 leaves them as they
        // are.
        if (s.styleFleche == i)
            m_styles[i]->setChecked(true);
    }
}

bool FlecheWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *e = static_cast<QMouseEvent *>(event);
        for (int i = 0; i < 16; ++i) {
            // The pressed square keeps receiving the mouse until the release, so the position is
            // tested: dragging off it before letting go cancels the click.
            if (watched == m_squares[i] && e->button() == Qt::LeftButton
                && m_squares[i]->rect().contains(e->position().toPoint())) {
                emit colourClicked(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
