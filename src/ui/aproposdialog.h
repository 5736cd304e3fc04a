#pragma once
#include <QDialog>

class Launcher;
class MainWindow;
class QLabel;
class QPushButton;

// a_propos: the About box. OK (Enter or Esc) closes it; the link opens the program's web site.
class AProposDialog : public QDialog
{
public:
    explicit AProposDialog(Launcher *launcher, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Launcher *m_launcher = nullptr;
    QLabel *m_link = nullptr;
};

// Shows the About box modally over the main window.
void showAPropos(MainWindow &w);
