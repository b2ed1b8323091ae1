// The tournament name: the filter of disallowed names, the name window and the rules a chosen name must
// pass. The name is counted in UTF-16 units, as the backend counts display names.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "ui/Sounds.h"
#include "ui/Window.h"

namespace game {
namespace {

// What no tournament name may contain, in any letter case: three offensive words and the database's path
// separator.
constexpr std::array<std::string_view, 4> kNameFilter{"idiot", "moron", "dumbass", "/"};

constexpr std::size_t kMinNameLength = 3;
constexpr std::size_t kMaxNameLength = 16;  // allowed itself
constexpr int kFilteredNameTerm = 767;

constexpr const char* kTooShortMessage = "User name must be at least 3 characters";
constexpr const char* kTooLongMessage = "User name must be less than 16 characters";
constexpr const char* kBannedMessage = "You have been banned from changing your user name";
constexpr const char* kUnderscoreMessage = "Cannot use an underscore in your name, sorry!";
constexpr const char* kNewNameLog = "New user name = ";

// Letter case folded the invariant way: the filter's words are plain ASCII, other characters stay as typed.
std::string FoldCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return folded;
}

}  // namespace

void TournamentManager::Start() {
    NameFilter.assign(kNameFilter.begin(), kNameFilter.end());
}

void TournamentManager::NameChangePanelOpen() {
    if (usernameText != nullptr) {
        usernameText->text = GetPlayerName();
    }
    if (nameChangePanel != nullptr) {
        nameChangePanel->Open();
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void TournamentManager::NameChangePanelClose() {
    if (nameChangePanel != nullptr) {
        nameChangePanel->Close();
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void TournamentManager::NameChange() {
    // The name as typed, untrimmed. Every failing check writes its message over the one before, so the
    // player reads the last.
    const std::string candidate = usernameText != nullptr ? usernameText->text : std::string();
    const std::size_t length = engine::InputField::Utf16Length(candidate);
    std::optional<std::string> message;
    if (length < kMinNameLength) {
        message = kTooShortMessage;
    } else if (length > kMaxNameLength) {
        message = kTooLongMessage;
    } else if (bannedFromChangingName) {
        message = kBannedMessage;
    }
    if (candidate.find('_') != std::string::npos) {
        message = kUnderscoreMessage;
    }
    const std::string folded = FoldCase(candidate);
    for (const std::string& entry : NameFilter) {
        if (!entry.empty() && folded.find(FoldCase(entry)) != std::string::npos) {
            message = GetEngine().GetLocalization().Get(kFilteredNameTerm);
        }
    }

    if (message) {
        if (nameErrorText != nullptr) {
            nameErrorText->text = *message;
            nameErrorText->GetGameObject().SetActive(true);
        }
    } else {
        username = candidate;
        engine::Log::Info(kNewNameLog + candidate);
        if (nameErrorText != nullptr) {
            nameErrorText->GetGameObject().SetActive(false);
        }
        NameChangePanelClose();
        if (startTournamentPanelUserNameText != nullptr) {
            startTournamentPanelUserNameText->text = kUserNamePrefix + GetPlayerName();
        }
        nameChangedFirstTimeBool = true;
        if (backendMisc != nullptr) {
            backendMisc->OnUpdatePlayerName();
        }
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

}  // namespace game
