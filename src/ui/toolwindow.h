#pragma once
#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

// How a secondary window is dressed: its name, title, fixed size and place in twips, and its
// background (filled in the back colour when given, in the palette's own otherwise).
struct WindowLook
{
    const char *name;
    QString title;           // none when null: set later from the state
    int width, height;       // twips
    QPoint place = {-1, -1}; // twips from the screen's corner; none when negative
    bool filled = false;
    QColor back = QColor();
};

// The title bar of the secondary windows: title and close box, above the other windows.
constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

void dressWindow(QWidget &w, const WindowLook &look);

// A secondary window of the main window: a tool window that reports its close box.
class ToolWindow : public QWidget
{
    Q_OBJECT
public:
    enum class CloseBox { Closes, Stays }; // Stays: the owner unloads the window itself
    ToolWindow(QWidget *owner, const WindowLook &look, Qt::WindowFlags flags = kToolWindowFlags,
               CloseBox box = CloseBox::Closes);

signals:
    void closed(); // the close box

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    CloseBox m_box;
};
