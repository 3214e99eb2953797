#include "core/platform/LocalAccountService.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace catcast {
using engine::Log;

namespace {
constexpr const char* kPublicProfile = "public_profile";
constexpr int kComplianceAllowed = 500;
}  // namespace

LocalAccountService& LocalAccountService::Default() {
    static LocalAccountService service;
    return service;
}

std::filesystem::path LocalAccountService::ProfilePath() {
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "account.json";
}

std::string LocalAccountService::NewUnionId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<uint32_t>(device()));
    return id;
}

void LocalAccountService::Init(const AccountSettings& settings) {
    settings_ = settings;
    initialised_ = true;
}

std::optional<Account> LocalAccountService::ReadProfile() const {
    auto text = engine::ReadFile(ProfilePath());
    if (!text) return std::nullopt;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    auto it = doc.is_object() ? doc.find("unionId") : doc.end();
    if (!doc.is_object() || it == doc.end() || !it->is_string() || it->get<std::string>().empty()) {
        // A profile that cannot be read is no account: the next sign-in makes a new one.
        Log::Warningf("account: {} cannot be read; signing in again", ProfilePath().string());
        return std::nullopt;
    }
    return Account{it->get<std::string>()};
}

engine::Task<std::optional<Account>> LocalAccountService::GetCurrentAccount() { co_return ReadProfile(); }

engine::Task<Account> LocalAccountService::Login(std::vector<std::string> scopes) {
    if (!initialised_) throw std::runtime_error("the account service is not initialised");
    if (std::find(scopes.begin(), scopes.end(), kPublicProfile) == scopes.end())
        throw std::runtime_error("scope \"public_profile\" is required");
    if (auto existing = ReadProfile()) co_return *existing;
    Account account{NewUnionId()};
    nlohmann::ordered_json j;
    j["unionId"] = account.unionId;
    if (!engine::WriteFileAtomic(ProfilePath(), j.dump(2)))
        throw std::runtime_error("the local profile cannot be written to " + ProfilePath().string());
    co_return account;
}

void LocalAccountService::StartCompliance(const std::string& unionId) {
    complianceFor_ = unionId;
    Log::Infof("account: compliance check started for {}", unionId);
    if (callback_) callback_(kComplianceAllowed, "");
}

}  // namespace catcast
