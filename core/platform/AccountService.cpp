/*
 * Reads the account credentials from the "settings" resource and holds the process-wide choice of
 * account service. Missing or malformed settings are logged and leave empty strings, so loading
 * continues. Current falls back to the local service until another is set.
 */
#include "core/platform/AccountService.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/platform/LocalAccountService.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace catcast {
using engine::Log;

namespace {
// Not owned: a registered service must outlive its use here, and setting null brings back the
// local default.
AccountService* gCurrent = nullptr;

bool Matches(const std::string& text, size_t length, bool upperToo) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [upperToo](char ch) {
               const auto c = static_cast<unsigned char>(ch);
               // The cast matters because these functions are undefined for negative char values.
               return std::isdigit(c) || std::islower(c) || (upperToo && std::isupper(c));
           });
}
}  // namespace

AccountSettings AccountSettings::Load() {
    AccountSettings s;
    auto text = engine::Resources::LoadText("settings");
    // With exceptions off, bad JSON gives a discarded value, which fails is_object below like a
    // missing resource.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto account = doc.is_object() ? doc.find("account") : doc.end();
    if (!doc.is_object() || account == doc.end() || !account->is_object()) {
        Log::Error("settings: no \"account\" object; the account service starts without a client id");
        return s;
    }
    auto read = [&](const char* key, size_t length, bool upperToo) {
        auto it = account->find(key);
        std::string value = it != account->end() && it->is_string() ? it->get<std::string>() : std::string();
        // Each field is judged alone, so one bad value does not discard the other; the log names
        // the key, not the value.
        if (!Matches(value, length, upperToo)) {
            Log::Errorf("settings: account.{} is missing or not {} letters and digits", key, length);
            return std::string();
        }
        return value;
    };
    s.clientId = read("clientId", 18, false);
    s.clientToken = read("clientToken", 40, true);
    return s;
}

AccountService& AccountService::Current() { return gCurrent ? *gCurrent : LocalAccountService::Default(); }
void AccountService::SetCurrent(AccountService* service) { gCurrent = service; }

}  // namespace catcast
