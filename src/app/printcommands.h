#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class Form1State;
class FrmSeigneurJourState;
class OptionImpressionState;
namespace print {
class Page;
class PreviewCache;
struct SheetInput;
} // namespace print

// The print preview on Picture2, the print and preview commands, the print options window, the
// printing steps and the lord-of-the-day window.
class PrintCommands
{
public:
    // Uses the main window's consultant and chart (the sheet is drawn from them), its print flags
    // and period lines, its print menu entry, its clock and printer, and its arrows (erased first).
    explicit PrintCommands(Form1State &main);
    ~PrintCommands();

    bool Picture2 = false; // preview visible
    struct PreviewPicture
    {
        static constexpr int left = 6960, top = 0, width = 5100, border = 30; // twips
        int height = 7180;  // twips, outer; fitted to the page's proportions
        QSizeF page;        // inches of the printer's full page
        double ratio = 0;   // miniature inches per page inch
        QImage image;       // the drawing, inside the border
        int generation = 0; // grows with each drawing
    };
    const PreviewPicture &previewPicture() const { return m_box; }
    // Device pixels per pixel of the screen the preview shows on.
    void setScreenPixelRatio(double ratio) { m_screenPixelRatio = ratio; }

    void MnuApercu_Impression_Click(); // opens or closes the preview with the options window
    void MnuImprime_Click();
    void apercu_impression_Invisible(); // closes the print preview
    void unloadOptionImpression();
    // Fits Picture2 to the proportions of the printer's page (A4 without a printer), clears it and
    // returns the ratio of the miniature to the page.
    double ScalePicPreviewToPrinterInches();
    void redrawPreview(); // the sheet drawn on Picture2, visible or not
    // The printer dialog, then the drawing on the printer chosen and the end of the document.
    // Cancel or a failure of the dialog ends it silently; a printer that refuses to begin is told.
    void printingSteps(const QString &documentName, const std::function<void(print::Page &)> &drawing);
    print::SheetInput sheetInput() const; // the sheet as the window shows it now

    // the print options window: none while unloaded
    const std::unique_ptr<OptionImpressionState> &Option_impression() const { return m_options; }
    void loadOptionImpression(); // loaded hidden when it is not
    void choix_periode();
    void sectionBoxClick(int box, bool ticked); // a box set by the practitioner or the program
    void yearRangeFocus();                      // HScroll_annee or Btn_remise1 takes the focus: "Période" is cleared
    void Image_Impression_Click();
    void Option_impression_Unload(); // any unloading: the preview closes

    // the lord-of-the-day window: none while unloaded
    const std::unique_ptr<FrmSeigneurJourState> &FrmSeigneurJour() const { return m_lords; }
    const QString &dateSeigneurJour() const { return m_dateSeigneurJour; }
    void Bouton_seigneurjour_Click(); // opens the window, or brings it forward
    void Btn_Imprime_Click();
    void Btn_Fermez_Click();
    void unloadSeigneurJour(); // its close box: the list goes

private:
    Form1State &m_main;
    PreviewPicture m_box;
    std::unique_ptr<print::PreviewCache> m_kept; // what each drawing of the preview leaves for the next
    double m_screenPixelRatio = 1.0;
    std::unique_ptr<OptionImpressionState> m_options;
    std::unique_ptr<FrmSeigneurJourState> m_lords;
    QString m_dateSeigneurJour;
};
