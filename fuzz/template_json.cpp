// Fuzz target: the fast JSON reader of templates (which may arrive in downloaded bundles) must
// give exactly the general parser's value, or refuse exactly when it refuses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/JsonText.h"

namespace {

bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a.is_discarded() || a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json fast = engine::ParseJsonText(text);
    const nlohmann::json general = nlohmann::json::parse(text, nullptr, false);
    if (!Same(fast, general)) __builtin_trap();
    return 0;
}
