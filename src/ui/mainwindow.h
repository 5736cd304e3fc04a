#pragma once
#include "app/form1state.h"
#include "ui/captionlabel.h"
#include "ui/colours.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;
class QToolButton;
class QFrame;
class ChartWidget;
class FlecheWindow;
class FrmCalend;
class AfficheCycle;
class ChoixAge;
class PalaisDuDestin;
class OptionImpression;
class FrmSeigneurJour;

// Form1: renders the state and forwards the practitioner's own actions to it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Form1State &state, QWidget *parent = nullptr);
    ~MainWindow() override;

    Form1State &state() { return m_state; }
    // Runs an action of the practitioner on the state, then renders.
    void act(const std::function<void()> &fn);
    void render();

    ChartWidget *chart() const { return m_chart; }
    QAction *action(const QString &name) const { return m_actions.value(name); }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls (mainwindow_controls.cpp).
    struct Control;
    void buildControls();
    std::vector<Control> controlsTable();
    void addChartControls(std::vector<Control> &t);
    void makeControl(const Control &c, QWidget *central);
    void dressControls();
    void connectEntry();
    void watchTyping(QWidget *box, int which);
    void buildAgeBar(QWidget *central);
    void buildOverlays(QWidget *central);
    void buildMenus();
    void registerActionStates();
    QLabel *makeLabel(const QString &name, const QRect &r, const QFont &f, QWidget *parent,
                      Qt::Alignment align = Qt::AlignCenter);
    CaptionLabel *makeCaption(const QString &name, const QRect &r, const QFont &f, QWidget *parent,
                              const LabelState &st, CaptionLabel::Takes takes = CaptionLabel::Takes::Nothing);
    QToolButton *makeButton(const QString &name, const QRect &r, QWidget *parent);
    QAction *makeAction(const QString &name, const QString &text, QMenu *menu, bool checkable = false);
    static void setColors(QWidget *w, const QColor &fore, const QColor &back, bool opaque)
    {
        colours::setForeBack(w, fore, back, opaque);
    }
    void applyButton(QToolButton *w, const ButtonState &s);
    void renderPictures();
    void renderEntry();
    void renderTexts();
    void connectChartAndAbout();
    void syncSecondaryWindows();
    void syncFlecheWindow();
    void syncChoixAge();
    void syncPrintWindows();
    void renderPreview();
    void renderArrows();
    void applyKeepInFront();
    // The file-list and link panels, the photograph box (mainwindow_records.cpp).
    void buildRecordPanels(QWidget *central);
    void buildFilePanel(); // made when first opened
    void buildLinkPanel();
    void renderRecordPanels();
    bool recordPanelEvent(QObject *watched, QEvent *event); // true: the event was taken
    void startRecordMove();
    bool recordMoveEvent(QObject *watched, QEvent *event); // while a record is being moved
    void endRecordMove();

    Form1State &m_state;
    bool m_rendering = false;
    bool m_closing = false; // widgets are being destroyed: no more actions or renders
    ChartWidget *m_chart = nullptr;
    // A name box takes this many characters typed; a longer name that a record holds is shown whole.
    static constexpr int kTypedNameLength = 25;
    std::array<QLabel *, 6> m_triDeva{};
    std::vector<CaptionLabel *> m_captions; // every caption with a state of its own
    QHash<QToolButton *, const ButtonState *> m_buttons;
    QHash<QString, QAction *> m_actions;
    QHash<QAction *, const ActionState *> m_actionStates;
    std::array<QComboBox *, 4> m_combos{};
    QLineEdit *m_firstName = nullptr, *m_lastName = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QString m_noteCaption;     // the note as last passed between the box and the state
    bool m_noteEdited = false; // the note's text changed outside rendering, not yet taken by the state
    QPlainTextEdit *m_zodiacText = nullptr, *m_weekdayText = nullptr, *m_definition = nullptr;
    // The palace definition, hidden at start, takes its font when first shown: laying out its text
    // in a font of its own costs the start a font of the system.
    std::optional<QFont> m_definitionFont;
    QScrollBar *m_age = nullptr;
    QFrame *m_message = nullptr;
    QLabel *m_messageLabel = nullptr;
    QLabel *m_photo = nullptr, *m_titleImage = nullptr, *m_image1 = nullptr, *m_image2 = nullptr;
    QLabel *m_julianImage = nullptr;
    QLabel *m_preview = nullptr;
    int m_previewGeneration = -1; // drawing of the state the preview shows
    QFrame *m_fileFrame = nullptr;
    QListWidget *m_fileList = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QFrame *m_linkFrame = nullptr;
    QListWidget *m_links = nullptr;
    QLineEdit *m_newUrl = nullptr;
    QString m_photoKey;
    int m_photoGeneration = -1, m_fileGeneration = -1, m_linkGeneration = -1;
    QObject *m_moveFilter = nullptr; // set while a record is being moved: the next click drops it
    QPointer<FlecheWindow> m_fleche;
    QPointer<AfficheCycle> m_afficheCycle;
    QPointer<ChoixAge> m_choixAge;
    QPointer<PalaisDuDestin> m_palaisDuDestin;
    QPointer<FrmCalend> m_frmCalend;
    QPointer<OptionImpression> m_options;
    QPointer<FrmSeigneurJour> m_frmSeigneurJour;
    int m_paintedGeneration = -1; // chart picture the painted arrows belong to
    size_t m_paintedCount = 0;    // arrows painted into the chart's layer
    bool m_keptInFront = false;   // keep-in-front applied
};
