#pragma once
// The banned words of typed texts: the text resource "_words_filter", one word a line.

#include <string>
#include <vector>

class WordFilter {
public:
    // Empty lines are dropped (an empty word would be found in every text); a missing resource
    // gives no words and a warning.
    static std::vector<std::string> Load();
};
