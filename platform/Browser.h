#pragma once
// Opens a web page or a mail draft in the desktop's own program: "xdg-open" with the address as
// its one argument (no shell), or, where there is no such program, a log line naming the
// address. Only http, https and mailto addresses are opened.
//
//   platform::Browser::Open("https://example.org/help");

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Browser {
public:
    // False when the address is refused or nothing could be started.
    static bool Open(const std::string& url);

    // Whether the address has a scheme we hand out (http, https, mailto) and no control bytes.
    static bool Allowed(std::string_view url);

    // Replaces the launcher (tests and headless runs record instead of starting a program);
    // an empty function puts the desktop launcher back.
    using Launcher = std::function<bool(const std::string& url)>;
    static void SetLauncher(Launcher launcher);

private:
    static bool Launch(const std::string& url);
};

}  // namespace platform
