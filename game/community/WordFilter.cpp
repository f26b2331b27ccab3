/*
 * Reads the word list afresh on each call and keeps no copy, so the caller owns the result; words
 * stay exactly as Intro::SplitLines returns them.
 */
#include "community/WordFilter.h"

#include "startup/Intro.h"

#include "engine/Log.h"
#include "engine/World.h"

std::vector<std::string> WordFilter::Load() {
    std::vector<std::string> words;
    if (auto text = engine::World::Current().Assets().LoadText("_words_filter")) {
        for (std::string& word : Intro::SplitLines(*text))
            if (!word.empty()) words.push_back(std::move(word));
    } else {
        engine::Debug::LogWarning("the banned-word list _words_filter is missing");
    }
    return words;
}
