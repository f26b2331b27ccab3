/*
 * Turns records into JSON text and reads an upload form back from such text. The write overloads
 * all end in WriteRecord, where a Writer visits the fields and puts each value through an Out
 * cursor, with the string and number helpers below producing the harder values. Read parses
 * without exceptions, lets a Reader fill a DB_Data and returns either the form or the reason it
 * was refused.
 */
#include "data/RecordJson.h"

#include "data/Utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Out enlarges the text ahead of the writing and its destructor trims it to the bytes written, so
// the text has its true length only once this function has returned.
template <class R>
void RecordJson::WriteRecord(const R& record, std::string& text, std::size_t from, std::size_t expected) {
    Out out(text, expected, from);
    out.Put('{');
    Writer writer(out);
    VisitRecordFields(record, writer);
    out.Put('}');
}

namespace {
constexpr std::size_t kRecordSize = 512 * 1024;   // a full record's text is a few hundred KB
}

std::string RecordJson::Write(const DB_Data& form) {
    std::string text;
    WriteRecord(form, text, 0, kRecordSize);
    return text;
}
std::string RecordJson::Write(const PlayerData& record) {
    std::string text;
    WriteRecord(record, text, 0, kRecordSize);
    return text;
}
// Bytes before `from` are kept and everything after is overwritten or cut. `expected` is only an
// estimate, since Out grows when it is too small.
void RecordJson::Write(const PlayerData& record, std::string& text, std::size_t from, std::size_t expected) {
    WriteRecord(record, text, from, expected);
}

// resize may move the buffer, so the position is saved as an offset and both pointers are rebuilt;
// a cursor taken from an earlier Room call is then invalid. With 250 of 256 bytes used, asking for
// 12 gives 512, and asking for 2000 gives 2250.
void RecordJson::Out::Grow(std::size_t n) {
    const std::size_t used = static_cast<std::size_t>(at_ - text_.data());
    text_.resize(std::max(text_.size() * 2, used + n));
    at_ = text_.data() + used;
    end_ = text_.data() + text_.size();
}

ReadResult<DB_Data> RecordJson::Read(std::string_view json) {
    auto parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded()) return ReadResult<DB_Data>::Fail("the record is not JSON");
    if (!parsed.is_object()) return ReadResult<DB_Data>::Fail("the record is not a JSON object");
    DB_Data form;
    // The last argument makes missing plain fields read as zero, false or empty, and the keys not
    // found are collected in the form itself.
    Reader reader(parsed, "", &form.missingKeys, true);
    VisitRecordFields(form, reader);
    if (!reader.ok()) return ReadResult<DB_Data>::Fail(reader.error());
    // A form without a currency block still converts its plain gold.
    if (form.Lacks("gemData")) {
        // The reader runs this hook only when it finds the block, so the missing case needs its
        // own call.
        std::string why;
        form.gemData.OnAfterDeserialize(&why);
    }
    return form;
}

void RecordJson::AppendString(Out& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    // At most six bytes for one (a control character as \u00XX, a stray byte as U+FFFD).
    char* to = out.Room(text.size() * 6 + 2);
    *to++ = '"';
    // The room taken above covers the worst case, so the loop writes without further checks.
    const char* s = text.data();
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8::SequenceLength(text.substr(i));
            if (n == 0) {
                std::memcpy(to, "\xEF\xBF\xBD", 3);   // U+FFFD for a byte that starts no valid sequence
                to += 3;
                // Only one byte is skipped, so valid text right after a stray byte is still kept.
                ++i;
            } else {
                std::memcpy(to, s + i, n);
                to += n;
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': *to++ = '\\', *to++ = '"'; break;
            case '\\': *to++ = '\\', *to++ = '\\'; break;
            case '\n': *to++ = '\\', *to++ = 'n'; break;
            case '\r': *to++ = '\\', *to++ = 'r'; break;
            case '\t': *to++ = '\\', *to++ = 't'; break;
            case '\b': *to++ = '\\', *to++ = 'b'; break;
            case '\f': *to++ = '\\', *to++ = 'f'; break;
            default:
                if (c < 0x20) {
                    std::memcpy(to, "\\u00", 4);
                    to[4] = kHex[c >> 4];
                    to[5] = kHex[c & 15];
                    to += 6;
                } else {
                    *to++ = static_cast<char>(c);
                }
        }
        ++i;
    }
    *to++ = '"';
    out.Done(to);
}

void RecordJson::AppendReal(Out& out, double value) {
    // Only NaN differs from itself. JSON has no number for it, and the reader turns null back into
    // NaN.
    if (value != value) {
        out.Put("null");
        return;
    }
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    // The shortest form of a double takes at most 24 characters, so 32 always suffice.
    char* to = out.Room(32);
    out.Done(std::to_chars(to, to + 32, value).ptr);
}

void RecordJson::AppendFloat(Out& out, float value) {
    if (value != value) {
        out.Put("null");
        return;
    }
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    char* to = out.Room(32);
    out.Done(std::to_chars(to, to + 32, value).ptr);
}
