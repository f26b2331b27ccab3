/*
 * Turns label markup into lines of styled runs in a single pass, and escapes text so that it
 * survives that pass. Each Parse call makes a Parser whose Run loop picks out breaks, tags and
 * entities and hands visible text to Put, which writes to the last line. Tag changes the stacks
 * and counters that Put reads, so an open style carries on across line breaks until it is closed.
 * A Parser serves one Run, since the lines are moved out at the end.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/ColorUtility.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Quotes come off only as a matching pair, so a lone quote stays in the value; spaces inside the
// quotes are kept.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The whole text must be a number, so "12px" and an empty value give nullopt. std::from_chars
// accepts no leading '+', so Length takes the sign off first.
std::optional<float> Number(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

class Parser {
public:
    Parser(Color color, float size, bool rich) : baseColor_(color), baseSize_(size), rich_(rich) {
        // A last line exists from the start, so Put, Break and Sprite can rely on lines_.back(),
        // and empty text gives one empty line.
        lines_.emplace_back();
    }

    std::vector<TextLine> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n') {
                Break();
                ++i;
            } else if (c == '\r') {
                // Dropped, so "\r\n" counts as one break.
                ++i;
            } else if (rich_ && c == '<') {
                std::size_t close = text.find('>', i + 1);
                // When a tag is refused only its '<' is shown and scanning goes on right behind
                // it. In "a < <b>x" the first candidate body is " <b", which fails, yet the real
                // <b> is still found.
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                } else {
                    Put("<");
                    ++i;
                }
            } else if (rich_ && c == '&') {
                i += Entity(text.substr(i));
            } else {
                std::size_t j = i;
                while (j < text.size() && text[j] != '\n' && text[j] != '\r' &&
                       !(rich_ && (text[j] == '<' || text[j] == '&')))
                    ++j;
                Put(text.substr(i, j - i));
                i = j;
            }
        }
        // The last line never passes through Break, so it gets its line height here. Either way a
        // line takes the value in force at its end.
        lines_.back().lineHeight = lineHeight_.empty() ? 100 : lineHeight_.back();
        return std::move(lines_);
    }

private:
    Color color() const { return colors_.empty() ? baseColor_ : colors_.back(); }
    float size() const { return sizes_.empty() ? baseSize_ : sizes_.back(); }

    void Put(std::string_view visible) {
        if (visible.empty()) return;
        auto& runs = lines_.back().runs;
        TextRun style{{}, color(), size(), bold_ > 0, italic_ > 0, {}};
        // Text of an unchanged style joins the previous run, so "a&lt;b" ends as the single run
        // "a<b". A sprite run must not be joined, as its text has to stay empty.
        if (!runs.empty() && runs.back().sprite.empty() && runs.back().color == style.color &&
            runs.back().size == style.size && runs.back().bold == style.bold &&
            runs.back().italic == style.italic) {
            runs.back().text += visible;
            return;
        }
        style.text = visible;
        runs.push_back(std::move(style));
    }

    void Break() {
        lines_.back().lineHeight = lineHeight_.empty() ? 100 : lineHeight_.back();
        lines_.emplace_back();
    }

    // Returns how many characters were consumed. The decoded character is not scanned again, so
    // "&amp;lt;" shows as "&lt;"; an unknown entity shows its '&' and the rest follows as plain
    // text.
    std::size_t Entity(std::string_view s) {
        for (auto [name, value] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
            std::string_view n(name);
            if (s.substr(0, n.size()) == n) {
                Put(value);
                return n.size();
            }
        }
        Put("&");
        return 1;
    }

    // True when `body` (between '<' and '>') is a tag we apply.
    bool Tag(std::string_view body) {
        std::string_view name = body, value;
        if (auto eq = body.find('='); eq != std::string_view::npos) {
            name = Trim(body.substr(0, eq));
            value = Unquote(body.substr(eq + 1));
        }
        // Tags without a value are matched against the whole body, so case and spaces count: "<b
        // >" is shown as written.
        if (body == "/color") return Pop(colors_);
        if (body == "/size") return Pop(sizes_);
        if (body == "/line-height") return Pop(lineHeight_);
        if (body == "b") return ++bold_, true;
        if (body == "i") return ++italic_, true;
        // Bold and italic are depths, so nested tags need as many closings. A closing tag with
        // nothing open is swallowed, and the depth stays at 0.
        if (body == "/b") return bold_ > 0 ? (--bold_, true) : true;
        if (body == "/i") return italic_ > 0 ? (--italic_, true) : true;
        if (body == "br") return Break(), true;
        if (name == "color") {
            auto c = ColorUtility::ParseHtmlString(value);
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (name == "size") {
            // Relative sizes build on the size in force: inside size 30, "50%" gives 15 and "+4"
            // gives 34. Results of 0 or less refuse the tag.
            auto v = Length(value, size());
            if (!v || *v <= 0) return false;
            sizes_.push_back(*v);
            return true;
        }
        if (name == "line-height") {
            std::optional<float> v;
            if (!value.empty() && value.back() == '%') v = Number(value.substr(0, value.size() - 1));
            else if (auto px = Number(value); px && size() > 0) v = *px / size() * 100.0f;
            if (!v || *v < 0) return false;
            lineHeight_.push_back(*v);
            return true;
        }
        // This form must be tested on the body, because splitting at '=' has made the name "sprite
        // name".
        if (body.substr(0, 7) == "sprite ") {
            std::string_view rest = Trim(body.substr(7));
            if (rest.substr(0, 5) != "name=") return false;
            return Sprite(Unquote(rest.substr(5)));
        }
        if (name == "sprite") return Sprite(value);
        return false;
    }

    bool Sprite(std::string_view name) {
        // An empty name would make a run that Put takes for text, so the tag is refused.
        if (name.empty()) return false;
        lines_.back().runs.push_back(TextRun{{}, color(), size(), false, false, std::string(name)});
        return true;
    }

    static std::optional<float> Length(std::string_view v, float current) {
        if (v.empty()) return std::nullopt;
        if (v.back() == '%') {
            auto p = Number(v.substr(0, v.size() - 1));
            return p ? std::optional<float>(current * *p / 100.0f) : std::nullopt;
        }
        // A sign means a step from the current size, not a signed size: "-5" is five smaller.
        if (v.front() == '+' || v.front() == '-') {
            auto d = Number(v.substr(1));
            if (!d) return std::nullopt;
            return v.front() == '+' ? current + *d : current - *d;
        }
        return Number(v);
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    Color baseColor_;
    float baseSize_;
    bool rich_;
    std::vector<TextLine> lines_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<float> lineHeight_;
    int bold_ = 0;
    int italic_ = 0;
};

}  // namespace

std::vector<TextLine> RichText::Parse(std::string_view text, Color baseColor, float baseSize, bool richText) {
    return Parser(baseColor, baseSize, richText).Run(text);
}

// '>' can stay, since it means nothing without a '<' before it: "<b>" becomes "&lt;b>". The result
// suits rich labels only; with rich text off the entities would be shown as written.
std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string RichText::PlainText(std::string_view text, bool richText) {
    std::string out;
    bool first = true;
    // Sprite runs add nothing here because their text is empty. A <br> has already become a
    // separate line, so it comes out as '\n' too.
    for (const TextLine& line : Parse(text, Color::white(), 1, richText)) {
        if (!first) out += '\n';
        first = false;
        for (const TextRun& run : line.runs) out += run.text;
    }
    return out;
}

}  // namespace engine
