// Saves the same consultant again and again, alternating a short and a long note, and prints the
// number of each save once it is done. A test kills it while it saves.
#include "app/form1state.h"
#include "app/recordcommands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Form1State s{Services{}};
    s.programFolder = QString::fromLocal8Bit(argv[1]);
    s.Form_Load();
    s.Text_prenom.caption = QStringLiteral("Jean");
    s.Text_nom.caption = QStringLiteral("Dupont");
    for (long i = 0;; ++i) {
        s.Text_Note.caption = i % 2 ? QString(200000, u'a') : QStringLiteral("court");
        s.records->Sauve_data();
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
}
