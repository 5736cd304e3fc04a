#pragma once
#include "app/form1state.h"

#include <QLabel>
#include <optional>

// A caption of the main window: renders its LabelState (caption, tooltip, colours, frame, bold,
// size, place, visibility), changing only what changed since the last rendering, and reports
// the clicks it takes.
class CaptionLabel : public QLabel
{
    Q_OBJECT
public:
    enum class Takes { Nothing, Clicks, DoubleClicks };
    CaptionLabel(const LabelState &state, QWidget *parent, Takes takes = Takes::Nothing);
    void render();

signals:
    void clicked();
    void doubleClicked();

protected:
    bool event(QEvent *e) override;

private:
    const LabelState &m_state;
    std::optional<LabelState> m_applied;
    Takes m_takes;
};

// The design's label: its name, place, font and alignment, on one line.
void setUpLabel(QLabel *l, const QString &name, const QRect &r, const QFont &f, Qt::Alignment align);
