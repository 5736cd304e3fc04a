#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

// The part of each control that the procedures write and read back. The widgets render it.

struct LabelState
{
    QString caption;
    QString toolTip;
    QColor fore = Qt::black;
    QColor back = Qt::transparent;
    bool bold = false;
    bool visible = true;
    bool opaque = false;     // back style: opaque fill
    bool framed = false;     // single border
    double fontSize = 0;     // 0: the design size
    int left = -1, top = -1; // twips; -1: the design place
    QString tag;
};

using LabelArray = std::array<LabelState, 13>; // index 1..12, 0 unused

// The captions of the twelve boxes, index 1..12, 0 empty.
inline std::array<QString, 13> captionsOf(const LabelArray &labels)
{
    std::array<QString, 13> out;
    for (size_t k = 1; k <= 12; ++k)
        out[k] = labels[k].caption;
    return out;
}

struct ActionState
{
    bool checked = false;
    bool enabled = true;
};

struct ButtonState
{
    QString picture; // key in the picture store
    QString toolTip;
    bool visible = true;
    bool enabled = true;
    QColor back;
};

struct ScrollState
{
    int value = 1;
    int minimum = 1;
    int maximum = 350;
    QString tag;
};

struct ComboState
{
    QString text;
    QStringList items;
};

struct WindowState
{
    bool loaded = false;
    bool visible = false;
};

struct ListBoxState : LabelState
{
    QStringList List;   // the entries, in the order shown
    int ListIndex = -1; // the selected entry, -1 for none
    int generation = 0; // grows each time List is filled again
};

struct FileListBoxState : ListBoxState
{
    QString Path;        // folder listed, with its trailing '/'
    QStringList Pattern; // name filters
};
