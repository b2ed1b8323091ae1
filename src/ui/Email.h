// Email: the inbox: the Mail and News lists (at most 10 messages each, News newest first) and the three
// "viewed" flags that drive the notification dots on the settings button, the inbox button and the News
// tab. One scene instance, reached through the `email` field of Main. No clock.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "ui/Message_Class.h"

namespace engine {
class GameObject;
}

namespace game {

class Email : public engine::ComponentOf<Email> {
public:
    static constexpr std::size_t kMaxMessages = 10;
    static constexpr std::string_view kReleaseNewsTitle = "Update 2.1.74 available!";

    // Saved.
    std::vector<Message_Class> MailList_MessageClass;
    std::vector<Message_Class> NewsList_MessageClass;
    bool SettingsViewed = false;
    bool EmailsViewed = false;
    bool NewsAbaViewed = false;

    // The settings button's notification dot (scene).
    engine::GameObject* SettingsButtonNotification_Image = nullptr;

    // At start: puts this release's news first in the News list unless it already is, dropping the oldest
    // of a full list, and clears the three viewed flags so that the dots show again.
    void AddEmailsList();
};

}  // namespace game
