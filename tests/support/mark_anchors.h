#pragma once
#include <QPointF>

#include <array>

// Top-left corner, in page inches, of the tri-deva marker of each chart box on the printed sheet
// (index = box, 1..12).
inline constexpr std::array<QPointF, 13> kMarkAnchors = {{{0, 0},
                                                          {1.97, 3.178},
                                                          {3.2281, 3.18},
                                                          {4.486, 3.178},
                                                          {4.486, 4.408},
                                                          {4.486, 5.631},
                                                          {4.486, 6.852},
                                                          {3.2281, 6.852},
                                                          {1.97, 6.852},
                                                          {0.71, 6.852},
                                                          {0.71146, 5.63},
                                                          {0.71146, 4.4079},
                                                          {0.71, 3.178}}};
