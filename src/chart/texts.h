#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Fixed French interpretation texts of the personality report: nakshatra traits, birth numbers
// (dinanka, purnanka) and the initials of the consultant's names. Lines end with CR LF.
namespace texts {

inline constexpr int NakshatraCount = 27;

// Favourable ("(^_^)" ...) and unfavourable ("(>_<)" ...) traits of nakshatra 1..27; empty outside.
QString nakshatraFavourable(int numNakshatra);
QString nakshatraUnfavourable(int numNakshatra);

// `texteNakshatra`: favourable traits, an empty line, unfavourable traits, no final line break.
// Nothing outside 1..27: the caller then keeps the text it had.
std::optional<QString> texteNakshatra(int numNakshatra);

// `texteDinanka` ("DINANKA:n", keyword, the two texts, a rule of 19 underscores, final CR LF) and
// `textePurnanka` ("PURNANKA:n", kind of life, qualities to develop, no final line break).
// Nothing outside 1..9: the caller then keeps the text it had.
std::optional<QString> texteDinanka(int numDinanka);
std::optional<QString> textePurnanka(int numPurnanka);

// Text of one initial, looked up exactly among the capitals "A".."Z"; empty for anything else
// (an accented capital, a digit, a sign, an empty initial).
QString letterText(const QString &initial);

// The message shown in the weekday box when both names are empty.
QString noNameMessage(); // "Aucun prénom ou nom !"

struct Initials
{
    bool bothNamesEmpty = false; // both names empty: nothing composed, show noNameMessage()
    QStringList letters;         // the initials in order, upper-cased; an empty name gives ""
    QString texteInitiales;      // each initial's text followed by CR LF CR LF; empty if bothNamesEmpty
    QString texteLettreInitiale; // text of the last initial; empty if bothNamesEmpty (the caller keeps
                                 // its previous value then)
};

// Initials of a first and a last name: the first character of the first name, the character
// after its first separator (blank, hyphen or period, whichever comes first) when there is one,
// and the first character of the last name.
Initials initialsOf(const QString &firstName, const QString &lastName);

} // namespace texts
