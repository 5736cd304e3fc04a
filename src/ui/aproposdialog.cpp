/*
 * Builds a fixed-layout box that shows the program's title, version, credits and site address, and
 * opens that address on a click. showAPropos() runs it modally from the main window, whose
 * launcher is borrowed and handed to the constructor. The constructor lays its widgets out back to
 * front, since later siblings are stacked above earlier ones: picture, band, then texts. While the
 * box is open, eventFilter() turns a release of the left button on the link label into a call to
 * the launcher.
 */
#include "ui/aproposdialog.h"

#include "app/appconfig.h"
#include "app/services.h"
#include "chart/palette.h"
#include "platform/qtservices.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/colours.h"
#include "ui/mainwindow.h"
#include "ui/toolwindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel *label(QWidget *parent, const char *name, const QRect &r, const QFont &f, const QColor &fore)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    colours::set(l, {{QPalette::WindowText, fore}});
    // Unfilled, so that the picture or the band behind the text shows through.
    l->setAutoFillBackground(false);
    return l;
}

// The upper part of the box: the picture in its own proportions, centred and veiled in the box's
// colour, so that the texts laid over it keep a strong contrast.
QPixmap veiledPicture(const QSize &size, const QColor &back)
{
    // The picture is first asked for without a size, only to learn its proportions, then again at
    // the size that fits. A 200x100 design in a 344x137 area becomes 274x137, placed 35 pixels
    // from the left.
    const QSize design = Form2::pixmap(QStringLiteral("Image_Ganesha")).deviceIndependentSize().toSize();
    const QSize fitted = design.scaled(size, Qt::KeepAspectRatio);
    const QPixmap picture = Form2::pixmap(QStringLiteral("Image_Ganesha"), fitted);
    // The pixmap is allocated in device pixels while the painting below works in logical ones: at
    // a ratio of 2, 344x137 needs 688x274 pixels.
    QPixmap out(size * picture.devicePixelRatio());
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(back);
    QPainter p(&out);
    p.drawPixmap(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), picture);
    QColor veil = back;
    // 15% of the picture remains visible under the veil.
    veil.setAlphaF(0.85);
    p.fillRect(QRect(QPoint(0, 0), size), veil);
    return out;
}

} // namespace

AProposDialog::AProposDialog(Launcher *launcher, QWidget *parent)
    : QDialog(parent, kToolWindowFlags)
    , m_launcher(launcher)
{
    dressWindow(*this, {"a_propos",
                        QStringLiteral("À propos de ") + appconfig::applicationTitle(),
                        5190,
                        3720,
                        {-1, -1},
                        true,
                        palette::fromBgr(0xF9F6EE)});

    const QColor ink = palette::fromBgr(0x7B6104);
    const QString sans = QStringLiteral("MS Sans Serif");

    auto *ganesha = new QLabel(this);
    ganesha->setObjectName(QStringLiteral("Image_Ganesha"));
    ganesha->setGeometry(geometry::rect(0, 0, 5160, 2055));
    ganesha->setAlignment(Qt::AlignCenter);
    // The back colour is read from the dialog's own palette, so this has to come after
    // dressWindow().
    ganesha->setPixmap(veiledPicture(ganesha->size(), palette().color(QPalette::Window)));
    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(geometry::rect(0, 0, 5205, 2010));

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setGeometry(geometry::rect(0, 2040, 5175, 450));
    band->setFrameShape(QFrame::NoFrame);
    colours::set(band, {{QPalette::Window, palette::fromBgr(0xF8EBBD)}});
    band->setAutoFillBackground(true);

    label(this, "lblTitle", geometry::rect(1200, 0, 3045, 480), geometry::font(sans, 13.5, true), ink)
        ->setText(QStringLiteral("M.I.R.V.A.N.E"));
    QLabel *version = label(this, "lblVersion", geometry::rect(2250, 480, 0, 0), geometry::font(sans, 12, true), ink);
    version->setText(QStringLiteral("Version ") + appconfig::applicationVersion());
    version->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label was made with no width or height; it takes its size from the text and font set
    // before this call.
    version->adjustSize();
    QLabel *description =
        label(this, "lblDescription", geometry::rect(1320, 1200, 2805, 690), geometry::font(sans, 12, true), ink);
    description->setFrameShape(QFrame::Box);
    description->setText(QStringLiteral("Concepteur\nL'atelier ") + appconfig::applicationTitle());

    m_link = label(this, "LblInternet", geometry::rect(0, 2100, 5100, 375), geometry::font(sans, 12, true), ink);
    // The shown text is also the address: eventFilter() reads it back when the link is clicked.
    m_link->setText(appconfig::siteAddress());
    m_link->setToolTip(QStringLiteral("Aller sur le site de l'auteur"));
    m_link->setCursor(Form2::cursor());
    m_link->installEventFilter(this);

    label(this, "Lbl_merci", geometry::rect(240, 2550, 4935, 615), geometry::font(sans, 12), Qt::black)
        ->setText(QStringLiteral("- remerciements -\nMerci à tous ceux qui ont partagé leur savoir."));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(geometry::rect(2040, 3360, 1260, 345));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept); // Esc rejects: it closes as well
    ok->setFocus();

    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool AProposDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QUrl url = platform::webAddress(m_link->text());
        if (m_launcher && url.isValid())
            m_launcher->openUrl(url);
        // The release is taken even when nothing could be opened, for want of a launcher or of a
        // valid address.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void showAPropos(MainWindow &w)
{
    AProposDialog box(w.state().sv.launcher, &w);
    // exec() returns only once the box is closed, so the window is prepared before it; the box is
    // then destroyed with this scope.
    platform::keepAbove(box);
    box.exec();
}
