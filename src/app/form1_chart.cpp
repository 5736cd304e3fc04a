#include "app/form1state.h"

void Form1State::Position_solaire() { note("Position_solaire"); Nakshatra(); }

void Form1State::categorie_couleur() {}

void Form1State::Nakshatra() { note("Nakshatra"); }

void Form1State::seigneur_annee() { note("seigneur_annee"); }

void Form1State::deplace_seigneur_An() {}

void Form1State::Seigneur_Mois() { note("Seigneur_Mois"); }

QString Form1State::fevrier29(QString &ladate) { return ladate; }

void Form1State::Label_Solaire_DblClick(int) {}

void Form1State::trouverJourdeSemaine() { note("trouverJourdeSemaine"); change_couleurAge(QStringLiteral("rouge")); }

void Form1State::Dinanka_Purnanka() {}

void Form1State::JG_reset() {}

void Form1State::Mnu_Julien_Click() {}

QString Form1State::Image_cal_Julien_toolTip() const { return {}; }

void Form1State::clearNatalChart(const QString &) {}
