#pragma once
#include "print/sheet.h"

#include <QDate>
#include <QString>
#include <functional>

class Form1State;

// Renders a picture of the picture store by its key ("Picture_NoirBlanc", "Image_AUM",
// "ImageTriDeva_NB_1", ...); a null picture for an unknown key.
using PictureSource = std::function<print::PagePicture(const QString &key)>;

// A picture of the picture store as a vector drawing, its own size its design size at 96 dpi;
// a null picture for an unknown key.
print::PagePicture storePicture(const QString &key);

// The consultation sheet's input as the main window shows it now, printed on `today`. The periods
// column is recomputed for the current consultant, the palace-of-destiny captions come from the
// window's own rule, and the lord of the year is read in its box NumeroZodiac.
print::SheetInput sheetInputFrom(const Form1State &s, const QDate &today, const PictureSource &pictures);
