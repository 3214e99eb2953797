#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Task.h"

namespace catcast {

// What the account service is started with; "account" in resources/settings.json holds the
// client id and token, the rest is fixed by the game.
struct AccountSettings {
    std::string clientId;     // 18 lowercase letters and digits
    std::string clientToken;  // 40 letters and digits
    bool debugLog = false;
    int region = 0;           // China
    std::string language = "zh-Hans";  // of the service's own screens
    bool showSwitchAccount = false;    // compliance options
    bool useAgeRange = false;

    // Missing or malformed ids are logged once and left empty.
    static AccountSettings Load();
};

// The account record as the game reads it: its union id alone.
struct Account {
    std::string unionId;
};

// The game-store account and age-compliance service. Login ends with the account; a player who
// cancels ends it with engine::TaskCanceledException, any other failure with a std::exception.
class AccountService {
public:
    using ComplianceCallback = std::function<void(int code, const std::string& text)>;

    virtual ~AccountService() = default;

    virtual void Init(const AccountSettings& settings) = 0;
    virtual void SetComplianceCallback(ComplianceCallback callback) = 0;
    // The account already signed in on this device, if any.
    virtual engine::Task<std::optional<Account>> GetCurrentAccount() = 0;
    virtual engine::Task<Account> Login(std::vector<std::string> scopes) = 0;
    virtual void StartCompliance(const std::string& unionId) = 0;

    // The service the game talks to: the local stand-in unless another was installed.
    static AccountService& Current();
    // Null returns to the local stand-in. The caller keeps ownership.
    static void SetCurrent(AccountService* service);
};

}  // namespace catcast
