#pragma once
#include <QString>
#include <array>

class Form1State;

// Palais_du_destin, the palace-of-destiny window: five captions computed when it is loaded.
class PalaisDuDestinState
{
public:
    explicit PalaisDuDestinState(const Form1State &main); // loads it (hidden)

    bool visible = false;
    std::array<QString, 5> Label_Palais_du_destin;

    // The load handling: the captions of the palace of the viewed age.
    void palaisDudestin();

    // The five captions the window computes for the main window as it stands (box 0 read as 12);
    // the printed sheet takes its palace of destiny from here too.
    static std::array<QString, 5> captionsFor(const Form1State &main);

private:
    const Form1State &m_main;
};
