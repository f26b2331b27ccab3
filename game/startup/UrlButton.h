#pragma once
// A button that opens one of two web pages: the test page on the test build, else the live one.

#include "engine/Component.h"

#include <string>

class UrlButton : public engine::Component {
public:
    UrlButton() = default;
    UrlButton(std::string test, std::string live) : testUrl(std::move(test)), LiveUrl(std::move(live)) {}

    void WithdrawButton();

    std::string testUrl;
    std::string LiveUrl;
};
