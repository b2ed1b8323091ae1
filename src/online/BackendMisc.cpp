#include "online/BackendMisc.h"

#include <array>
#include <cassert>
#include <string_view>
#include <utility>

#include "core/Main.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "sdk/BackendClient.h"

namespace game {

void BackendMisc::Login(std::function<void()> afterLogin) {
    assert(main != nullptr && "BackendMisc needs its main reference");
    if (backendClient == nullptr) {
        engine::Log::Error("Backend login skipped: no backend client");
        if (afterLogin) {
            afterLogin();
        }
        return;
    }
    const engine::Ref<BackendMisc> self(this);
    backendClient->LoginWithDeviceId(
        main->devideIdentifier, true,
        [self, afterLogin = std::move(afterLogin)](const sdk::LoginResult& result) {
            BackendMisc* backend = self.Get();
            if (backend == nullptr) {
                return;
            }
            if (result.success) {
                engine::Log::Info("Logged in to the backend");
                backend->loggedIn_ = true;
                backend->GetStatistics();
                backend->GetAccountInfo();
            } else {
                engine::Log::Error(result.errorText);
            }
            if (afterLogin) {
                afterLogin();
            }
        });
}

void BackendMisc::GetAccountInfo() {
    const engine::Ref<BackendMisc> self(this);
    backendClient->GetAccountInfo([self](const sdk::AccountInfoResult& result) {
        BackendMisc* backend = self.Get();
        if (backend == nullptr) {
            return;
        }
        if (!result.success) {
            engine::Log::Error(result.errorText);
            return;
        }
        backend->MyBackendID = result.accountId;
    });
}

void BackendMisc::GetStatistics() {
    const engine::Ref<BackendMisc> self(this);
    backendClient->GetPlayerStatistics([self](const sdk::StatisticsResult& result) {
        if (BackendMisc* backend = self.Get()) {
            backend->OnGetStatistics(result);
        }
    });
}

void BackendMisc::OnGetStatistics(const sdk::StatisticsResult& result) {
    if (!result.success) {
        engine::Log::Error(result.errorText);
        return;
    }
    const std::array<std::pair<std::string_view, int*>, 8> readBack{{
        {"gemsChange", &gemsChange},
        {"prestigeTokensChange", &prestigeTokensChange},
        {"skillPointsChange", &skillPointsChange},
        {"ballBadgesChange", &ballBadgesChange},
        {"ticketsChange", &ticketsChange},
        {"powerMapPointsChange", &powerMapPointsChange},
        {"cheaterBool", &cheaterBool},
        {"cheaterBoolChange", &cheaterBoolChange},
    }};
    for (const auto& [name, field] : readBack) {
        if (const auto found = result.statistics.find(std::string(name)); found != result.statistics.end()) {
            *field = found->second;
        }
    }
}

}  // namespace game
