/*
 * Builds a tool window from a background picture with five text labels laid over it; the
 * constructor fills m_labels, and setCaptions later changes nothing but the labels' texts.
 */
#include "ui/palaisdudestin.h"

#include "chart/palette.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/colours.h"

#include <QCloseEvent>
#include <QLabel>

PalaisDuDestin::PalaisDuDestin(QWidget *owner)
    : ToolWindow(owner, {"Palais_du_destin",
                         QStringLiteral("  PALAIS DU DESTIN"),
                         3300,
                         3255,
                         {-1, -1},
                         true,
                         palette::resolve(palette::Sys3DLight)})
{
    auto *back = new QLabel(this);
    back->setObjectName(QStringLiteral("PalaisDestin_fond"));
    back->setGeometry(geometry::rect(0, 105, 3105, 2445));
    // The picture is requested at the label's own size, so the geometry has to be set first.
    back->setPixmap(Form2::pixmap(QStringLiteral("PalaisDestin_fond"), back->size()));

    struct Place
    {
        QRect r;
        QFont f;
    };
    const QFont arial = geometry::font(QStringLiteral("Arial"), 14.25);
    const Place places[5] = {
        {geometry::rect(2260, 1900, 315, 375), geometry::font(QStringLiteral("Arial Narrow"), 14.25, true)},
        {geometry::rect(960, 780, 1455, 375), arial},
        {geometry::rect(960, 1340, 1455, 375), arial},
        {geometry::rect(960, 1900, 1455, 375), arial},
        {geometry::rect(240, 2520, 2895, 855), arial},
    };
    // Created after the background label, so Qt stacks these siblings above the picture; made
    // earlier, they would lie under it.
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label_Palais_du_destin_%1").arg(i));
        l->setGeometry(places[i].r);
        l->setFont(places[i].f);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Markup in a caption is shown as typed instead of being read as rich text.
        l->setTextFormat(Qt::PlainText);
        colours::set(l, {{QPalette::WindowText, i == 0 ? palette::qb(0) : palette::resolve(palette::SysWindowText)}});
        m_labels[i] = l;
    }
}

void PalaisDuDestin::setCaptions(const std::array<QString, 5> &captions)
{
    for (int i = 0; i < 5; ++i) {
        QString t = captions[i];
        // Converted before the comparison below, since the label holds the converted text: a
        // caption with \r\n compared in its raw form would look changed at each call.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (m_labels[i]->text() != t)
            m_labels[i]->setText(t);
    }
}
