/*
 * Keeps the colour theme and the name abbreviation in step between the main window's state and
 * CONFIG.CFG. Fichier_config brings the stored values in, Choix_Couleur_Kundali applies the theme
 * and writes the file back, and the two menu handlers change a value and then store it. Every
 * write passes through storeConfig, which remembers whether the last one failed.
 */
#include "app/themesettings.h"

#include "app/filepanel.h"
#include "app/form1state.h"
#include "app/grandcycle.h"
#include "chart/palette.h"

ThemeSettings::ThemeSettings(Form1State &main)
    : m_main(main)
{}

void ThemeSettings::Fichier_config()
{
    if (m_main.files.hasConfig()) {
        if (const auto cfg = m_main.files.readConfig()) {
            m_main.numTheme = cfg->theme;
            m_main.decalageAbrege = cfg->abbreviation;
        } else {
            // unreadable or damaged: theme 0 and full names; Choix_Couleur_Kundali rewrites it clean
            m_main.numTheme = 0;
            m_main.decalageAbrege = 0;
            m_main.timedMessage(
                QStringLiteral("Fichier CONFIG.CFG endommagé :\r\ncouleurs et noms par défaut rétablis."), 4);
        }
    } else {
        // With no file, the values in memory stand and only the theme is written, "0" for theme 0;
        // writeConfig adds the abbreviation after a comma.
        storeConfig(QString::number(m_main.numTheme) + QStringLiteral("\r\n"));
    }
}

void ThemeSettings::writeConfig()
{
    // Theme 2 with abbreviated names gives "2,9", with full names "2,0".
    storeConfig(QStringLiteral("%1,%2\r\n").arg(m_main.numTheme).arg(m_main.decalageAbrege));
}

void ThemeSettings::storeConfig(const QString &text)
{
    const QString why = m_main.files.writeConfig(text);
    // Said once: start-up and every theme change write the file again.
    if (!why.isEmpty() && !m_configWriteFailed)
        m_main.writeFailed(m_main.files.fichierConfig, why);
    // A success clears the flag, so a later failure is told again: fail, fail, success, fail gives
    // two messages.
    m_configWriteFailed = !why.isEmpty();
}

void ThemeSettings::Choix_Couleur_Kundali()
{
    Form1State &s = m_main;
    writeConfig();
    // Themes 0 and 1 share the azure colours and take the pictures ending in 1; themes 2 and 3
    // share the mauve ones and take those ending in 0. A number outside 0 to 3 gets the mauve
    // colours with no menu entry checked.
    const bool azureTheme = s.numTheme == 0 || s.numTheme == 1;
    const int idx = azureTheme ? 1 : 0;
    s.backColor = palette::fromBgr(azureTheme ? 0xF7E7BD : 0xFCCEE4);
    s.Bouton_seigneurjour.picture = QStringLiteral("Image_heure_%1").arg(idx);
    s.Image_Titre = QStringLiteral("Image_Titre_Mirvane_%1").arg(idx);
    s.Image1 = QStringLiteral("Image_nuage_Bas_%1").arg(idx);
    s.Image2 = QStringLiteral("Image_nuage_haut_%1").arg(idx);
    s.Command_DateNow.picture = QStringLiteral("Image_DateNow_%1").arg(idx);
    const QColor captionBack = palette::fromBgr(azureTheme ? 0xDC8E2C : 0xED4AC3);
    for (LabelState *l : {&s.Label_jourdeSemaine, &s.Label_zodiac, &s.Label_nomNakshatra, &s.Label_dinanka_Purnanka,
                          &s.Label_Lal_Kitab}) {
        l->back = captionBack;
        l->opaque = true;
    }
    s.Text_zodiac.back = s.Text_jourdeSemaine.back = palette::fromBgr(azureTheme ? 0xFCE2CC : 0xF2E0F4);
    s.Text_definition_palais.back = palette::fromBgr(azureTheme ? 0xFCE2CC : 0xFCCEE4);
    s.couleurFond = azureTheme ? QStringLiteral("16567988") : QStringLiteral("16560844");
    // The caption back colours above as decimal text: 14454316 is 0xDC8E2C and 15551171 is
    // 0xED4AC3. Change both places together.
    s.couleurAccent = azureTheme ? QStringLiteral("14454316") : QStringLiteral("15551171");
    s.couleurCalend = palette::fromBgr(azureTheme ? 0xFCE2CC : 0xFDE1EE);
    s.MnuAzur_cycle.checked = s.numTheme == 0;
    s.MnuAzur_Aum.checked = s.numTheme == 1;
    s.MnuMauve_cycle.checked = s.numTheme == 2;
    s.MnuMauve_Aum.checked = s.numTheme == 3;
    s.setChartPicture();
    s.filePanel->setRecordListBack(palette::fromBgr(azureTheme ? 0x400000 : 0x400040));
}

void ThemeSettings::themeMenu(int theme)
{
    Form1State &s = m_main;
    // The position in this array is the theme number, so the order must match the checks set in
    // Choix_Couleur_Kundali. Choosing the entry already checked repaints and writes nothing.
    const ActionState *entries[] = {&s.MnuAzur_cycle, &s.MnuAzur_Aum, &s.MnuMauve_cycle, &s.MnuMauve_Aum};
    if (theme < 0 || theme > 3 || entries[theme]->checked)
        return;
    s.numTheme = theme;
    Choix_Couleur_Kundali();
}

void ThemeSettings::Mnu_abrege_Click()
{
    Form1State &s = m_main;
    s.grandCycle->CyclePartiel_annule();
    // Read before the check is flipped, so it is the size for the new state: an unchecked entry
    // becomes checked, with size 14 and offset 9; a checked one goes back to size 13 and offset 0.
    const double size = s.Mnu_abrege.checked ? 13 : 14;
    s.Mnu_abrege.checked = !s.Mnu_abrege.checked;
    s.decalageAbrege = s.Mnu_abrege.checked ? 9 : 0;
    for (int k = 1; k <= 12; ++k)
        s.Label_Dasha[k].fontSize = s.Label_annee[k].fontSize = s.Label_mois[k].fontSize = size;
    // The colours do not change here, so the file is written without going through
    // Choix_Couleur_Kundali.
    writeConfig();
    // The marks of the age laid before go first, and the lords follow the Generate order (the
    // month lords read the year lord), so that one age's marks only are shown.
    s.resetAgeMarks();
    s.seigneur_annee();
    s.Seigneur_Mois();
    s.grandCycle->Maha_Dasha();
    s.grandCycle->triDeva();
}
