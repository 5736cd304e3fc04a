#!/usr/bin/env python3
"""Writes the Gregorian Easter Sundays of 1583..2199 as "yyyy dd/mm" lines.

Reckoned by the epact (golden number, solar and lunar equations, paschal full moon and the
Sunday letter, after Lilius and Clavius), independently of the program's own formula; the tests
compare the program against this table.

    python3 tools/gen_easter.py > tests/data/easter_1583_2199.txt
"""


def easter(year):
    golden = year % 19 + 1
    century = year // 100 + 1
    solar = 3 * century // 4 - 12          # leap days dropped since the reform
    lunar = (8 * century + 5) // 25 - 5    # correction of the moon's orbit
    sunday = 5 * year // 4 - solar - 10    # March (-sunday) mod 7 is a Sunday
    epact = (11 * golden + 20 + lunar - solar) % 30
    if epact == 24 or (epact == 25 and golden > 11):
        epact += 1
    full_moon = 44 - epact                 # day of March of the paschal full moon
    if full_moon < 21:
        full_moon += 30
    day = full_moon + 7 - (sunday + full_moon) % 7
    return (day - 31, 4) if day > 31 else (day, 3)


def main():
    for year in range(1583, 2200):
        day, month = easter(year)
        print(f"{year} {day:02d}/{month:02d}")


if __name__ == "__main__":
    main()
