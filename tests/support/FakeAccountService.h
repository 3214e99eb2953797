#pragma once
// A scriptable account service: an account present or not, a login that succeeds, is
// cancelled or fails, each after a delay of game time; it records every call.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/platform/AccountService.h"
#include "engine/Task.h"

namespace catcast::testing_support {

class FakeAccountService : public AccountService {
public:
    enum class Login { Ok, Cancelled, Fails };

    std::optional<Account> current;        // what GetCurrentAccount yields
    bool currentFails = false;             // GetCurrentAccount ends with an error
    Login login = Login::Ok;
    std::string loginUnionId = "u-login";
    int delayMs = 0;                       // of each async call

    int initCalls = 0, currentCalls = 0, loginCalls = 0;
    AccountSettings initSettings;
    std::vector<std::string> lastScopes;
    std::vector<std::string> complianceStarted;
    ComplianceCallback callback;

    FakeAccountService() { AccountService::SetCurrent(this); }
    ~FakeAccountService() override { AccountService::SetCurrent(nullptr); }

    void Init(const AccountSettings& settings) override {
        ++initCalls;
        initSettings = settings;
    }
    void SetComplianceCallback(ComplianceCallback cb) override { callback = std::move(cb); }
    engine::Task<std::optional<Account>> GetCurrentAccount() override {
        ++currentCalls;
        if (delayMs > 0) co_await engine::Delay(delayMs);
        if (currentFails) throw std::runtime_error("no answer from the store");
        co_return current;
    }
    engine::Task<Account> Login(std::vector<std::string> scopes) override {
        ++loginCalls;
        lastScopes = scopes;
        if (delayMs > 0) co_await engine::Delay(delayMs);
        if (login == Login::Cancelled) throw engine::TaskCanceledException();
        if (login == Login::Fails) throw std::runtime_error("server said no");
        co_return Account{loginUnionId};
    }
    void StartCompliance(const std::string& unionId) override {
        complianceStarted.push_back(unionId);
        if (callback) callback(1030, "needs a real-name check");
    }
};

}  // namespace catcast::testing_support
