/*
 * Converts gold between its big-number value and upload text, falling back to the plain number
 * when the text is empty.
 */
#include "data/DB_GemData.h"

void DB_GemData::OnBeforeSerialize() { gold_str = goldBD.ToString(); }

bool DB_GemData::OnAfterDeserialize(std::string* error) {
    if (gold_str.empty()) {
        goldBD = BigValue(gold);
        return true;
    }
    auto read = BigValue::Parse(gold_str, error);
    if (!read) return false;
    goldBD = *read;
    return true;
}
