#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/AccountService.h"

namespace catcast {

// The account service a desktop player meets: the account is a local profile,
// "<data dir>/account.json", whose union id is made at the first sign-in and kept. Sign-in with
// "public_profile" succeeds; compliance start is logged and reports code 500 ("allowed"), which
// the game ignores.
class LocalAccountService : public AccountService {
public:
    static LocalAccountService& Default();

    void Init(const AccountSettings& settings) override;
    void SetComplianceCallback(ComplianceCallback callback) override { callback_ = std::move(callback); }
    engine::Task<std::optional<Account>> GetCurrentAccount() override;
    engine::Task<Account> Login(std::vector<std::string> scopes) override;
    void StartCompliance(const std::string& unionId) override;

    bool initialised() const { return initialised_; }
    const AccountSettings& settings() const { return settings_; }
    const std::string& complianceStartedFor() const { return complianceFor_; }

    static std::filesystem::path ProfilePath();
    // 32 lowercase hex digits from the system's random device.
    static std::string NewUnionId();

private:
    std::optional<Account> ReadProfile() const;
    AccountSettings settings_;
    bool initialised_ = false;
    ComplianceCallback callback_;
    std::string complianceFor_;
};

}  // namespace catcast
