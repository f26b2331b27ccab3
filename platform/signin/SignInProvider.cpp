/*
 * Tests ids byte by byte against explicit ASCII ranges, so the locale plays no part and multi-byte
 * characters are refused.
 */
#include "platform/signin/SignInProvider.h"

namespace platform {

bool IsValidAccountId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace platform
