#pragma once
// Unicode general categories of single UTF-16 code units, from a table generated off the Unicode
// character database (tools/letter_digit_table.py). A surrogate half is in no category asked here.

class UnicodeCategory {
public:
    // A letter of any script (Lu, Ll, Lt, Lm, Lo) or a decimal digit (Nd).
    static bool IsLetterOrDigit(char16_t unit);
};
