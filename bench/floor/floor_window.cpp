// The floor of the whole-process figure: Qt's cost of putting a main window on screen, with a menu
// bar and text in the program's three font families (the menus' default font, Arial and Arial
// Narrow through the same stand-ins), and nothing else. Started by tambrelix_bench.
#include "pictures/geometry.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    geometry::installFontSubstitutions();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plancher"));
    for (const char *title : {"Menu", "Apparence", "Outils", "Afficher", "Impression"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Entrée"));
    auto *central = new QWidget(&window);
    central->setFixedSize(geometry::px(12090), geometry::px(7740));
    auto *arial = new QLabel(QStringLiteral("Naissance 1600 - 2199"), central);
    arial->setFont(geometry::font(QStringLiteral("Arial"), 11.25));
    arial->move(10, 10);
    auto *narrow = new QLabel(QStringLiteral("BUDHA (1 / 2 ans)"), central);
    narrow->setFont(geometry::font(QStringLiteral("Arial Narrow"), 12.75));
    narrow->move(10, 40);
    window.setCentralWidget(central);
    window.show();
    return app.exec();
}
