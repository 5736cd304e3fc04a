#pragma once
#include <QString>

class Form1State;

// The colour themes and the abbreviated lord names, and CONFIG.CFG that keeps them.
class ThemeSettings
{
public:
    // The main window it belongs to: the theme and abbreviation it reads and sets (numTheme,
    // decalageAbrege), its folders (files), the controls and pictures the theme colours, the
    // theme and abbreviation menu entries, the record list's back colour, the lords an
    // abbreviation change lays again, and the messages.
    explicit ThemeSettings(Form1State &main);

    void Fichier_config();        // reads CONFIG.CFG, or writes it when missing
    void Choix_Couleur_Kundali(); // the theme's colours and pictures; CONFIG.CFG written clean
    void themeMenu(int theme);    // click of one of the four theme entries
    void Mnu_abrege_Click();
    // The last write of CONFIG.CFG failed (the practitioner was told).
    bool configWriteFailed() const { return m_configWriteFailed; }

private:
    void writeConfig();
    void storeConfig(const QString &text); // writes CONFIG.CFG; a failure is told once

    Form1State &m_main;
    bool m_configWriteFailed = false;
};
