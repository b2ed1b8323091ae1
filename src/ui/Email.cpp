/*
 * Adds the current release's news message to the inbox once, recognising it by its title.
 */
#include "ui/Email.h"

#include <string>
#include <utility>

namespace game {

namespace {

constexpr std::string_view kReleaseFixes =
    "- Fixed the cash label counting from a wrong value after a reload.\n"
    "- Fixed rare stalls when many mini scatter balls split at once.\n"
    "- Small fixes and improvements.";

}  // namespace

void Email::AddEmailsList() {
    // Returning here also leaves the viewed flags as they are, so news already read does not light
    // the dots again at the next start.
    if (!NewsList_MessageClass.empty() &&
        NewsList_MessageClass.front().MessageTitle_Text == kReleaseNewsTitle) {
        return;
    }
    Message_Class news;
    news.MessageTitle_Text = std::string(kReleaseNewsTitle);
    news.BugsFixed_Text = std::string(kReleaseFixes);
    if (NewsList_MessageClass.size() >= kMaxMessages) {
        // A full list of 10 is cut to 9 from the back, where the oldest news is, so the insert
        // below brings it to 10 again.
        NewsList_MessageClass.resize(kMaxMessages - 1);
    }
    NewsList_MessageClass.insert(NewsList_MessageClass.begin(), std::move(news));
    SettingsViewed = false;
    EmailsViewed = false;
    NewsAbaViewed = false;
}

}  // namespace game
