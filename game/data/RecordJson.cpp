#include "data/RecordJson.h"

#include "data/Utf8.h"

#include <limits>

std::string RecordJson::Write(const DB_Data& form) {
    std::string out;
    out.reserve(160 * 1024);          // a full record's text is about this size
    out += '{';
    Writer writer(out);
    VisitRecordFields(form, writer);
    out += '}';
    return out;
}

ReadResult<DB_Data> RecordJson::Read(std::string_view json) {
    auto parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded()) return ReadResult<DB_Data>::Fail("the record is not JSON");
    if (!parsed.is_object()) return ReadResult<DB_Data>::Fail("the record is not a JSON object");
    DB_Data form;
    Reader reader(parsed, "", &form.missingKeys, true);
    VisitRecordFields(form, reader);
    if (!reader.ok()) return ReadResult<DB_Data>::Fail(reader.error());
    // A form without a currency block still converts its plain gold.
    if (form.Lacks("gemData")) {
        std::string why;
        form.gemData.OnAfterDeserialize(&why);
    }
    return form;
}

void RecordJson::AppendString(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8::SequenceLength(text.substr(i));
            if (n == 0) {
                out += "\xEF\xBF\xBD";        // U+FFFD for a byte that starts no valid sequence
                ++i;
            } else {
                out.append(text.data() + i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void RecordJson::AppendReal(std::string& out, double value) {
    if (value != value) {
        out += "null";
        return;
    }
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void RecordJson::AppendFloat(std::string& out, float value) {
    if (value != value) {
        out += "null";
        return;
    }
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}
