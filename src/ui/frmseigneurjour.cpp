/*
 * Builds a list with two buttons under it and mirrors FrmSeigneurJourState through sync(). The
 * buttons only emit signals, so the window hides when the state says so at a later sync(), not on
 * the click itself.
 */
#include "ui/frmseigneurjour.h"

#include "app/frmseigneurjourstate.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/colours.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QToolButton>

FrmSeigneurJour::FrmSeigneurJour(QWidget *owner)
    : ToolWindow(owner, {"FrmSeigneurJour", QStringLiteral("Seigneur du Jour"), 6705, 10470})
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List_SeigneurJour"));
    m_list->setGeometry(geometry::rect(0, 0, 6675, 9930));
    m_list->setFont(geometry::font(QStringLiteral("Arial Narrow"), 11.25));
    const QPalette &p = m_list->palette();
    colours::set(m_list,
                 {{QPalette::Base, p.color(QPalette::ToolTipBase)}, {QPalette::Text, p.color(QPalette::ToolTipText)}});

    struct Button
    {
        const char *name, *picture, *toolTip;
        QRect r;
    };
    const Button buttons[2] = {
        {"Btn_Imprime", "Image_Impression", "Imprime les seigneurs du jour", geometry::rect(0, 9960, 3015, 495)},
        {"Btn_Fermez", "Btn_Ferme", "Ferme la fenêtre", geometry::rect(3000, 9960, 735, 495)},
    };
    for (const Button &b : buttons) {
        auto *w = new QToolButton(this);
        w->setObjectName(QLatin1String(b.name));
        w->setGeometry(b.r);
        w->setIcon(Form2::icon(QLatin1String(b.picture)));
        w->setIconSize(QSize(b.r.height() - 4, b.r.height() - 4));
        w->setToolTip(QString::fromUtf8(b.toolTip));
        w->setFocusPolicy(Qt::StrongFocus);
        // Compares the pointers, not the characters: b refers to an entry of buttons, so only the
        // first one matches.
        connect(w, &QToolButton::clicked, this,
                b.picture == buttons[0].picture ? &FrmSeigneurJour::printClicked : &FrmSeigneurJour::hideClicked);
    }
}

void FrmSeigneurJour::sync(const FrmSeigneurJourState &s)
{
    const QStringList &lines = s.List_SeigneurJour;
    // The list is refilled only if the count or a line differs; otherwise it keeps its selection
    // and scroll position.
    bool same = m_list->count() == lines.size();
    for (int i = 0; same && i < lines.size(); ++i)
        same = m_list->item(i)->text() == lines[i];
    if (!same) {
        m_list->clear();
        m_list->addItems(lines);
    }
    if (s.visible && !isVisible())
        show();
    else if (!s.visible && isVisible())
        hide();
    if (s.visible && m_raised != s.raised) {
        raise();
        activateWindow();
    }
    // Copied even while hidden, so a raise counted then is not replayed by a later sync(). While
    // visible, each change of the count brings the window forward once.
    m_raised = s.raised;
}
